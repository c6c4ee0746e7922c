#pragma once

#include "runtime/checked.h"

class QWidget;

// Dragging a window by one of its controls. A press notes where in the control
// the pointer went down; each move puts the window where that point is back
// under the pointer, so the window follows the pointer one to one. Positions
// are in twips within the control, which moves with the window. Where only the
// window system can move a window (Wayland), the press hands the drag to it.
class WindowDrag
{
public:
    // The drag's state. It lives in the form instance, so it survives the
    // window being unloaded.
    struct Fields
    {
        Checked::Int16 Dragging = Checked::False;
        float StartX = 0; // twips within the control at the press
        float StartY = 0;
    };

    // The new position is the window's position plus the pointer less the press
    // position, in single precision. The figure window adds the pointer first,
    // the dialogs take the press position away first; far from the origin single
    // precision can tell the two orders apart, so each keeps its own.
    enum class Order { PointerFirst, StartFirst };

    WindowDrag(QWidget *window, Fields &fields, Order order);

    void press(float x, float y);
    // Does nothing unless a drag is on; the buttons held do not matter.
    void move(float x, float y);
    void release();

private:
    QWidget *m_window;
    Fields &m_fields;
    Order m_order;
};
