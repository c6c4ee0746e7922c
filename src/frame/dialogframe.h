#pragma once

#include "drag/windowdrag.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

// The frameless dialog look and behaviour shared by the open dialog and the
// creator: the title band on the button-face colour, persistent drawing with
// the bevel border, the title label that drags the window, and the close image.
//
// A form derives from it, passes its own Fields (which extend the drag's) and
// the frame's layout, and places its own controls; the frame is complete when
// its constructor returns, so the form's load handler may draw the border at
// any point of the form's constructor. The window deletes itself on close,
// which is the form's unload.
class DialogFrame : public QWidget
{
    Q_OBJECT

public:
    using DragFields = WindowDrag::Fields;

    // What each form sets of the frame; positions and sizes in twips.
    struct Layout
    {
        QString caption;    // the title label's text
        QPoint closeImage;  // the close image's top-left corner
        QSize size;         // the window's size at load
    };

    // type: Qt::Tool for a dialog without a task-bar button, Qt::Window for one with.
    DialogFrame(DragFields &fields, Qt::WindowType type, const Layout &layout);

    // The raised one-pixel border around the window's edge, drawn into the
    // persistent drawing; clearFirst wipes earlier drawing (an old border at
    // another size) first.
    void DrawBorder(bool clearFirst);

    // What has been drawn on the form, over the background; transparent elsewhere.
    const QImage &drawing() const { return m_drawing; }

    // The title label, and the close image's size; twips.
    static constexpr QRect Label1Twips{120, 120, 5535, 255};
    static constexpr QSize Image1Twips{480, 480};

    // Places a control from its layout in twips; the pixel geometry is derived.
    static void placeTwips(QWidget *control, int left, int top, int width, int height);
    static void placeTwips(QWidget *control, const QRect &twips);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QLabel *Label1 = nullptr;
    QLabel *Image1 = nullptr;

private:
    // Title label handlers; x and y in twips from the label's top-left corner.
    void Label1_MouseDown(float x, float y);
    void Label1_MouseMove(float x, float y);
    void Label1_MouseUp();
    // Close image click: unloads the form.
    void Image1_Click();

    void ensureDrawingCovers(QSize size);

    WindowDrag m_titleDrag;
    QImage m_drawing;
};
