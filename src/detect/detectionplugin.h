#pragma once

#include "creator/outlinedetection.h"

#include <QObject>

// The detection module's one entry: what DetectionModule finds when it loads
// the module.
class DetectionPlugin : public QObject, public OutlineDetection
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OutlineDetection_iid)
    Q_INTERFACES(OutlineDetection)

public:
    Result detect(const Request &request, const StopRequested &stopRequested) const override;
};
