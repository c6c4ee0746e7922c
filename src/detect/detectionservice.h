#pragma once

#include "creator/detectionprotocol.h"

#include <memory>

class SalientNetwork;

// What the detection helper does with each request: finds the outline with
// OutlineDetector, reading the installed salient-object model the first time a
// picture needs it and keeping it for the helper's life, and tells the creator
// where the model was missing or could not be read.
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
    DetectionProtocol::Notice m_modelNotice = DetectionProtocol::Notice::None;
};
