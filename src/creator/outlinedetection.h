#pragma once

#include <QImage>
#include <QObject>
#include <QPolygon>

#include <functional>

// What the creator asks of the outline detection module, and what it answers.
// The module (src/detect, with OpenCV) is a plugin that DetectionModule loads
// when "Detectar" is first pressed, so the program starts without OpenCV; this
// header is all the program knows of it.
class OutlineDetection
{
public:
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

    // Asked between the steps of the work: true ends it at once, with nothing found.
    using StopRequested = std::function<bool()>;

    virtual ~OutlineDetection() = default;

    // May run on any thread. Where the salient-object model is installed, the
    // first detection that needs it reads it; it is kept for the next ones.
    virtual Result detect(const Request &request, const StopRequested &stopRequested) = 0;
    // Frees what detect() keeps between calls (the network, most of a gigabyte
    // at work); a detection still running keeps it until it ends.
    virtual void release() = 0;
};

#define OutlineDetection_iid "es.quelvarino.OutlineDetection/2"
Q_DECLARE_INTERFACE(OutlineDetection, OutlineDetection_iid)
