#include "controls.h"

#include "creator/creatorlayout.h"
#include "folders/folderpicker.h"
#include "forms/about.h"
#include "forms/openchar.h"
#include "frame/dialogframe.h"
#include "runtime/twips.h"
#include "widgets/tracingcanvas.h"

#include <QRect>

namespace X11::Controls {

namespace {

// As the program's controls are placed: each side converted on its own.
QRect pixels(const QRect &twips)
{
    return QRect(Twips::toWholePixels(twips.x()), Twips::toWholePixels(twips.y()), Twips::toWholePixels(twips.width()),
                 Twips::toWholePixels(twips.height()));
}

QPoint pixels(const QPoint &twips)
{
    return pixels(QRect(twips, QSize())).topLeft();
}

} // namespace

QPoint abrir()
{
    return pixels(OpenChar::Command1Twips).center();
}

QPoint openCharTitle()
{
    return pixels(DialogFrame::Label1Twips).center();
}

QPoint openCharBand()
{
    const QRect label = pixels(DialogFrame::Label1Twips);
    return QPoint((label.right() + pixels(OpenChar::CloseImageTwips).x()) / 2, label.top() / 2);
}

QPoint openCharClose()
{
    return pixels(QRect(OpenChar::CloseImageTwips, DialogFrame::Image1Twips)).center();
}

QPoint creatorClose()
{
    // Where the creator's frame puts its close image (CreateChar's constructor).
    return pixels(QRect(QPoint(6840, 120), DialogFrame::Image1Twips)).center();
}

QSize creatorSize()
{
    return CreatorLayout().windowPixels();
}

QPoint creatorCanvas()
{
    const int border = TracingCanvas::BorderWidth;
    return pixels(CreatorLayout::Frame1Twips).topLeft() + pixels(CreatorLayout::Picture1Twips).topLeft()
        + QPoint(border, border);
}

QPoint creatorFirstFolder()
{
    const QPoint list = pixels(CreatorLayout::Frame3Twips).topLeft() + pixels(CreatorLayout::PickerTwips).topLeft()
        + QPoint(0, Twips::toWholePixels(FolderPicker::FolderListTop));
    // Well inside the first row, clear of its icon.
    return list + QPoint(40, 9);
}

QPoint guardar()
{
    return pixels(CreatorLayout::Frame3Twips).topLeft() + pixels(CreatorLayout::Command2Twips).center();
}

QPoint detectar()
{
    return pixels(CreatorLayout::Frame2Twips).topLeft() + pixels(CreatorLayout::DetectButtonTwips).center();
}

QPoint aceptar()
{
    return pixels(about::Command1Twips).center();
}

QPoint savedBoxAceptar(QSize box)
{
    // The button's middle, measured from the box's bottom-right corner as Qt
    // lays the box out.
    return QPoint(box.width(), box.height()) - QPoint(52, 24);
}

} // namespace X11::Controls
