#include "detectionservice.h"

#include "detect/outlinedetector.h"
#include "detect/salientnetwork.h"

#include <QDebug>

DetectionService::DetectionService() = default;
DetectionService::~DetectionService() = default;

DetectionProtocol::Answer DetectionService::answer(const OutlineDetection::Request &request)
{
    // The model is looked for only when the detector asks for it: a cut-out's
    // own transparency is exact and instant.
    bool networkAsked = false;
    DetectionProtocol::Answer answer;
    answer.result = OutlineDetector::detect(request, [&]() -> SalientNetwork * {
        networkAsked = true;
        return network();
    }, m_networkMemory);
    if (networkAsked)
        answer.notice = m_modelNotice;
    return answer;
}

SalientNetwork *DetectionService::network()
{
    if (m_modelLookedFor)
        return m_network.get();
    m_modelLookedFor = true;
    const QString path = SalientNetwork::installedModel();
    if (path.isEmpty()) {
        m_modelNotice = DetectionProtocol::Notice::ModelMissing;
        return nullptr;
    }
    auto network = std::make_unique<SalientNetwork>(path);
    if (!network->isReady()) {
        qWarning().noquote() << network->errorString();
        m_modelNotice = DetectionProtocol::Notice::ModelUnreadable;
        return nullptr;
    }
    m_network = std::move(network);
    return m_network.get();
}
