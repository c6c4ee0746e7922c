#pragma once

#include "runtime/twips.h"

#include <QRect>
#include <QSize>

// The creator window's resizable geometry, kept exact. The window's own size is in
// twips; its direct children (the status line, the canvas frame, the grip) in
// pixels; the canvas, a child of a frame, in twips. Values are stored as the rules
// compute them (a status line 439.2 px wide is read back as 439.2); only the
// geometry handed to Qt is rounded to whole pixels.
//
// The re-layout and the grip move run with skip-on-error: a statement whose value
// the platform would refuse (a negative size, a value that is not finite) leaves
// the old value and the next statement still runs.
class CreatorLayout
{
public:
    // The controls that keep their place, in twips within the window or within
    // the frame named.
    static constexpr QRect Frame1Twips{120, 600, 4215, 5295};
    static constexpr QRect Picture1Twips{240, 360, 3735, 4695}; // in Frame1
    static constexpr QRect Frame2Twips{4440, 600, 2295, 2535};
    static constexpr QRect List1Twips{120, 240, 2055, 1815};    // in Frame2
    static constexpr QRect Command1Twips{120, 2160, 855, 255};  // in Frame2
    static constexpr QRect DetectButtonTwips{1095, 2160, 1080, 255}; // in Frame2: "Detectar", beside "Borrar"
    static constexpr QRect Frame3Twips{4440, 3240, 2295, 2655};
    static constexpr QRect PickerTwips{120, 240, 2055, 1800};   // in Frame3
    static constexpr QRect Command2Twips{120, 2160, 855, 375};  // in Frame3

    // The load layout.
    double windowWidth = 7485;  // twips
    double windowHeight = 6885; // twips
    double estadoTop = 6120.0 / Twips::PerPixel;
    double estadoWidth = 7455.0 / Twips::PerPixel;
    double estadoHeight = 255.0 / Twips::PerPixel;
    double frame1Height = 5295.0 / Twips::PerPixel;
    double picture1Height = 4695; // twips
    double gripLeft = 7320.0 / Twips::PerPixel;
    double gripTop = 6720.0 / Twips::PerPixel;
    double gripWidth = 135.0 / Twips::PerPixel;
    double gripHeight = 135.0 / Twips::PerPixel;

    // Runs on every change of the window's size.
    void relayout();

    // The window was given this size from outside (first display, the desktop).
    void windowResized(double widthTwips, double heightTwips);

    // Sets the window's size in twips as the platform would: a refused value is
    // ignored. Returns whether the size changed, in which case relayout() has run.
    bool setWindowWidth(double twips);
    bool setWindowHeight(double twips);

    // The grip drag. The press position is in pixels within the grip; pointer
    // positions during the move are in twips within the grip, as reported to it.
    void gripMove(double x, double y, double startX, double startY);

    // Whether the platform takes this as a size (in any unit) or a position.
    static bool acceptsSize(double value);
    static bool acceptsPosition(double value);

    static int toPixels(double pixels);
    QSize windowPixels() const;
    QRect estadoPixels(double left) const;
    QRect gripPixels() const;
    int frame1HeightPixels() const;
    int picture1HeightPixels() const;
    // The canvas with its border, as placed in its frame.
    QSize picture1Pixels() const;
};
