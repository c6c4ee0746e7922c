#pragma once

#include <QImage>
#include <QPolygon>

// Finds a figure's outline in a picture, so that the user need not click it point
// by point: the opaque part of a picture with real transparency, or else the
// figure told apart from its background by its colours (OpenCV's GrabCut). The
// outline is the outer edge of the largest figure region, holes ignored,
// simplified to within a pixel and never longer than the creator can save.
class OutlineDetector
{
public:
    enum class Source {
        Nothing,      // no picture, or nothing to tell apart
        Transparency, // the opaque part: alpha of at least half
        RoughOutline, // GrabCut: outside the traced points is background
        WholePicture, // GrabCut: all but a twentieth of each side may be figure
    };

    struct Result
    {
        Source source = Source::Nothing;
        QPolygon outline; // pixels of the picture; empty when nothing was found
    };

    // As many points as the creator's list holds with their count line.
    static constexpr int MaxPoints = 16383;
    // GrabCut runs on a copy of about this many pixels, so that its time does not
    // grow with the picture: a quarter of a megapixel keeps a photo under a
    // second, where half a megapixel takes GrabCut alone nearly two.
    static constexpr qint64 WorkingPixels = 250'000;
    static constexpr int GrabCutRounds = 2;

    // rough: points traced on the picture, in pixels; fewer than three are none.
    static Result detect(const QImage &picture, const QPolygon &rough);

    // The size of GrabCut's working copy of a picture of this size.
    static QSize workingSize(QSize picture);
};
