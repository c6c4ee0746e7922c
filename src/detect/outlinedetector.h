// Finds a figure's outline in the canvas's stored image: which source answers, in what order.
#pragma once

#include "creator/outlinedetection.h"
#include "detect/grabcutrounds.h"
#include "detect/networkmemory.h"

#include <QSize>

#include <functional>

class SalientNetwork;

// Finds a figure's outline in the canvas's stored image, so that the user need
// not click it point by point: the opaque part of a picture with real
// transparency, or else the figure a salient-object network marks, or where
// there is no network, it sees no figure or it lost a part the traced points go
// round, the figure told apart from its background by its colours (OpenCV's
// GrabCut, run until its labels settle). Strokes painted over the picture fix
// their pixels to their side and correct that figure by their colours.
// The outline goes round the figure's pieces and holes (specks left out) along
// the sides of its pixels, joined by zero-width bridges into one list that the
// figure window cuts exactly, and is simplified only where it would be longer
// than the creator can save.
class OutlineDetector
{
public:
    using Source = OutlineDetection::Source;
    using Request = OutlineDetection::Request;
    using Result = OutlineDetection::Result;
    // Gives the network the first time detect() needs it, for a picture that
    // is no cut-out, or nullptr where there is none; asked at most once.
    using NetworkAccess = std::function<SalientNetwork *()>;

    // GrabCut's working size and its most rounds (see detect/grabcutrounds.h).
    static constexpr qint64 WorkingPixels = GrabCutRounds::WorkingPixels;
    static constexpr int MostGrabCutRounds = GrabCutRounds::MostRounds;

    // With a network, it marks the figure of a picture without transparency in
    // place of GrabCut, which answers only where the network sees no figure or,
    // with traced points, leaves one of them clearly farther outside its
    // outline than GrabCut's; the network is used from this thread alone while
    // this runs.
    static Result detect(const Request &request, SalientNetwork *network = nullptr);
    // The same, for a caller that reads the network only where it is needed.
    static Result detect(const Request &request, const NetworkAccess &network);
    // The same, the network's mask kept in memory for the next request with
    // the same picture and view, as strokes bring one after another.
    static Result detect(const Request &request, const NetworkAccess &network, NetworkMemory &memory);
    // Whether detect() would look at the picture's colours, the network's or
    // GrabCut's work: a picture shown on the stored image, not a cut-out (one
    // with a shown pixel less than half opaque, found by its transparency).
    static bool looksAtColours(const Request &request);

    // The size of GrabCut's working copy of a picture of this size.
    static QSize workingSize(QSize picture);
};
