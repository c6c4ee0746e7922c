// Edge settling: a figure mask's edge moved to where the colours blend half way from figure to background.
#pragma once

#include <opencv2/core.hpp>

namespace EdgeSettling {

// A photo's edge is seldom sharp: across it the colours blend from the
// figure's into the background's over a pixel or two, and GrabCut, whose model
// of the figure's colours has learnt those blends too, takes them all for
// figure; a network's mask, cut where it is half sure, can lie a pixel or two
// either side. The figure ends where the blend is half way: a pixel at the edge
// is figure when its colour is nearer the figure's close by than the
// background's. A step moves the edge by a pixel at most, and a blend wider
// than that, as a JPEG's colours leave around a thin part, takes another step
// from where the last one ended, until the edge stays. colours: as
// Colours::compared() gives them; figure: 255 where the figure is, written in
// place.
void settleHalfway(const cv::Mat &colours, cv::Mat &figure);

} // namespace EdgeSettling
