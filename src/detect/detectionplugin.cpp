#include "detectionplugin.h"

#include "detect/outlinedetector.h"
#include "detect/salientnetwork.h"

#include <QDebug>

// The network and the right to run it: a network holds its layers' buffers
// for one pass at a time, and a dropped detection may still be running when
// the next one starts.
struct DetectionPlugin::SharedNetwork
{
    explicit SharedNetwork(const QString &path)
        : network(path)
    {
    }

    SalientNetwork network;
    std::mutex inUse;
};

DetectionPlugin::DetectionPlugin() = default;
DetectionPlugin::~DetectionPlugin() = default;

OutlineDetection::Result DetectionPlugin::detect(const Request &request, const StopRequested &stopRequested)
{
    // The model is read only when the detector asks for it: a cut-out's own
    // transparency is exact and instant. Once given, the network stays this
    // detection's until it ends.
    std::shared_ptr<SharedNetwork> shared;
    std::unique_lock<std::mutex> inUse;
    return OutlineDetector::detect(request, stopRequested, [&]() -> SalientNetwork * {
        shared = network();
        if (!shared)
            return nullptr;
        inUse = std::unique_lock(shared->inUse);
        return &shared->network;
    });
}

void DetectionPlugin::release()
{
    const std::lock_guard kept(m_kept);
    m_network.reset();
    ++m_releases;
}

std::shared_ptr<DetectionPlugin::SharedNetwork> DetectionPlugin::network()
{
    const std::lock_guard reading(m_reading);
    int releases = 0;
    {
        const std::lock_guard kept(m_kept);
        if (m_network)
            return m_network;
        releases = m_releases;
    }
    const QString path = SalientNetwork::installedModel();
    if (path.isEmpty())
        return {};
    auto read = std::make_shared<SharedNetwork>(path);
    if (!read->network.isReady()) {
        // Colours alone then, as without the model.
        qWarning().noquote() << read->network.errorString();
        return {};
    }
    const std::lock_guard kept(m_kept);
    if (releases == m_releases)
        m_network = read;
    return read;
}
