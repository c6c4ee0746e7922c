#include "detectionplugin.h"

#include "detect/outlinedetector.h"

OutlineDetection::Result DetectionPlugin::detect(const Request &request, const StopRequested &stopRequested) const
{
    return OutlineDetector::detect(request, stopRequested);
}
