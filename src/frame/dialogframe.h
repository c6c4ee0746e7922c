#pragma once

#include "runtime/checked.h"

#include <QImage>
#include <QWidget>

#include <functional>

class DriveList;
class FolderList;
class QLabel;

// The frameless dialog look and behaviour shared by the open dialog and the
// creator: the title band on the button-face colour, persistent drawing with
// the bevel border, the title label that drags the window, the close image,
// and the drive list feeding the folder list.
//
// A form derives from it and passes its own Fields, which extend DragFields:
//
//     class OpenChar : public DialogFrame {
//     public:
//         struct Fields : DialogFrame::DragFields {};
//         explicit OpenChar(Fields &fields) : DialogFrame(fields, Qt::Tool) { ... }
//     };
//
// In its constructor the form sets the window text and Label1's caption, places
// Image1, Drive1 and Dir1 with placeTwips() (the lists may be reparented into a
// frame of the form first), sizes itself with resizeTwips(), and ends with its
// load handler, which calls DrawBorder(). The window deletes itself on close,
// which is the form's unload.
class DialogFrame : public QWidget
{
    Q_OBJECT

public:
    // The title drag's state. It lives in the form instance, so it survives
    // the window being unloaded.
    struct DragFields
    {
        Checked::Int16 Dragging = Checked::False;
        float StartX = 0; // twips, within the title label
        float StartY = 0;
    };

    // type: Qt::Tool for a dialog without a task-bar button, Qt::Window for one with.
    DialogFrame(DragFields &fields, Qt::WindowType type);

    // The raised one-pixel border around the window's edge, drawn into the
    // persistent drawing; clearFirst wipes earlier drawing (an old border at
    // another size) first.
    void DrawBorder(bool clearFirst);

    // What has been drawn on the form, over the background; transparent elsewhere.
    const QImage &drawing() const { return m_drawing; }

    // Places a control from its layout in twips; the pixel geometry is derived.
    static void placeTwips(QWidget *control, int left, int top, int width, int height);
    // Sizes the window from twips.
    void resizeTwips(int width, int height);

    static constexpr int TwipsPerPixel = 15;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Hands a press (a double click counts as one), move or release on one of the
    // form's controls to its handlers, with the position in twips from the
    // control's top-left corner. Returns whether the event was one of those.
    static bool forwardPointer(QWidget *control, QEvent *event, const std::function<void(float x, float y)> &press,
                               const std::function<void(float x, float y)> &move,
                               const std::function<void()> &release);

    // Title label handlers; x and y in twips from the label's top-left corner.
    void Label1_MouseDown(float x, float y);
    void Label1_MouseMove(float x, float y);
    void Label1_MouseUp();
    // Points the drive and folder lists at the folder the program was started in,
    // as every load does.
    void openStartFolder();
    // Close image click: unloads the form.
    void Image1_Click();
    // Drive list change: the folder list shows the chosen volume. A volume
    // that cannot be read is named in the error box and the drive list goes
    // back to the volume it had.
    void Drive1_Change();

    QLabel *Label1 = nullptr;
    QLabel *Image1 = nullptr;
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;

private:
    void ensureDrawingCovers(QSize size);

    DragFields &m_drag;
    QImage m_drawing;
};
