#pragma once

#include "creator/detectionprotocol.h"
#include "detect/networkmemory.h"

#include <memory>

class SalientNetwork;

// What the detection helper does with each request: finds the outline with
// OutlineDetector, reading the installed salient-object model the first time a
// picture needs it and keeping it for the helper's life, and tells the creator
// where the model was missing or could not be read. The network's last mask is
// kept too: a stroke brings the same picture again.
class DetectionService
{
public:
    DetectionService();
    ~DetectionService();

    DetectionProtocol::Answer answer(const OutlineDetection::Request &request);

private:
    // The network, read on the first call; nullptr where there is none to use.
    SalientNetwork *network();

    bool m_modelLookedFor = false;
    std::unique_ptr<SalientNetwork> m_network;
    NetworkMemory m_networkMemory;
    DetectionProtocol::Notice m_modelNotice = DetectionProtocol::Notice::None;
};
