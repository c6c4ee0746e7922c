#pragma once

#include <QImage>
#include <QPolygon>

// What the creator asks of outline detection, and what it answers. Detection
// (src/detect, with OpenCV) runs in a helper program of its own that the
// creator starts through DetectionHelper; the two exchange these values
// through DetectionProtocol.
namespace OutlineDetection {

enum class Source {
    Nothing,      // no picture, or nothing to tell apart
    Transparency, // the opaque part: alpha of at least half
    RoughOutline, // told apart by colour: outside the traced points is background
    WholePicture, // told apart by colour: all but a strip along the sides may be figure
    Network,      // marked by the salient-object network, within the traced points if any
};

struct Request
{
    // What is looked at: the canvas's stored image, the picture "Guardar"
    // writes. Every point found lies on it (or just past its right or
    // bottom edge, where the figure reaches it).
    QImage stored;
    // The picture on the canvas, its top-left at the stored image's; it may
    // reach past it. Only its transparency is read, and only within the
    // stored image: the stored image has none of its own.
    QImage picture;
    // Points traced on the picture, in pixels; fewer than three are none.
    QPolygon rough;
};

struct Result
{
    Source source = Source::Nothing;
    QPolygon outline; // pixels; empty when nothing was found
    int grabCutRounds = 0; // where GrabCut told the figure apart, how many rounds it took
};

} // namespace OutlineDetection
