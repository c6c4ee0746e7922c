// The network's last mask, kept so that a request with the same picture and view does not run the network again.
#pragma once

#include <QImage>
#include <QPolygon>
#include <QRect>

#include <opencv2/core.hpp>

#include <functional>
#include <optional>

class SalientNetwork;

// The network's figure for the last picture and view it was asked about. A
// stroke asks again for the same picture: its mask is the start GrabCut
// corrects, and a pass of the network is the longest step of a request. Keys
// are the stored image's pixels (not its cache key, which a picture sent
// anew does not keep), the shown area and the traced points.
class NetworkMemory
{
public:
    using NetworkAccess = std::function<SalientNetwork *()>;

    // NetworkView::figure() for this request: remembered where the last one
    // was asked for the same pixels, area and points, without asking for the
    // network at all; else from the network that network gives, where it is
    // ready (nothing where it is not, and nothing remembered then).
    cv::Mat figure(const QImage &stored, const QRect &shown, const QPolygon &rough, const NetworkAccess &network);

private:
    struct Key
    {
        QImage stored;
        QRect shown;
        QPolygon rough;

        friend bool operator==(const Key &, const Key &) = default;
    };
    std::optional<Key> m_key;
    cv::Mat m_figure;
};
