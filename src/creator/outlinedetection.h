#pragma once

#include <QImage>
#include <QList>
#include <QPolygon>
#include <QPolygonF>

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

// A stroke the user painted over the picture to correct a detection: the
// brush's centre dragged along path, both in picture pixels.
struct Stroke
{
    enum class Side : quint8 {
        Figure,     // "this is figure" (Shift + drag)
        Background, // "this is background" (Ctrl + drag)
    };
    Side side = Side::Figure;
    QPolygonF path; // the brush's centre, in picture pixels; one point for a dab
    qreal width = 0; // the brush's diameter, in picture pixels

    friend bool operator==(const Stroke &, const Stroke &) = default;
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
    // Strokes painted over the picture, in the order they were painted: each
    // fixes the pixels under it to its side.
    QList<Stroke> strokes;
};

struct Result
{
    Source source = Source::Nothing;
    QPolygon outline; // pixels; empty when nothing was found
    int grabCutRounds = 0; // where GrabCut told the figure apart, how many rounds it took
};

} // namespace OutlineDetection
