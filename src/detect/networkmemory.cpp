// The network's last mask, kept so that a request with the same picture and view does not run the network again.
#include "networkmemory.h"

#include "detect/networkview.h"
#include "detect/salientnetwork.h"

cv::Mat NetworkMemory::figure(const QImage &stored, const QRect &shown, const QPolygon &rough,
                              const NetworkAccess &network)
{
    Key key{stored, shown, rough};
    if (m_key == key)
        return m_figure.clone();
    SalientNetwork *salient = network ? network() : nullptr;
    if (!salient || !salient->isReady())
        return {};
    m_figure = NetworkView::figure(stored, shown, rough, *salient);
    m_key = std::move(key);
    return m_figure.clone();
}
