// Whether the caller asked the detection to stop: each stage asks between its steps.
#pragma once

#include "creator/outlinedetection.h"

inline bool stopped(const OutlineDetection::StopRequested &stopRequested)
{
    return stopRequested && stopRequested();
}
