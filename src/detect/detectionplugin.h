#pragma once

#include "creator/outlinedetection.h"

#include <QObject>

#include <memory>
#include <mutex>

class SalientNetwork;

// The detection module's one entry: what DetectionModule finds when it loads
// the module. It reads the installed salient-object model when a picture first
// needs it and keeps it until released, so that each press of "Detectar" costs
// one pass of the network, not the reading of its weights.
class DetectionPlugin : public QObject, public OutlineDetection
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OutlineDetection_iid)
    Q_INTERFACES(OutlineDetection)

public:
    DetectionPlugin();
    ~DetectionPlugin() override;

    Result detect(const Request &request, const StopRequested &stopRequested) override;
    void release() override;

private:
    struct SharedNetwork;

    // The installed model, read on the first call; nullptr where none is installed or it cannot be read.
    std::shared_ptr<SharedNetwork> network();

    std::mutex m_reading; // one reading of the model at a time
    std::mutex m_kept;    // guards the two below
    std::shared_ptr<SharedNetwork> m_network;
    // Counted so that a model still being read when released is not kept.
    int m_releases = 0;
};
