#include "windowdrag.h"

#include "platform/platformwindow.h"
#include "runtime/twips.h"

#include <QWidget>

WindowDrag::WindowDrag(QWidget *window, Fields &fields, Order order)
    : m_window(window)
    , m_fields(fields)
    , m_order(order)
{
}

void WindowDrag::press(float x, float y)
{
    m_fields.Dragging = Checked::True;
    m_fields.StartX = x;
    m_fields.StartY = y;
    if (PlatformWindow::startSystemMove(m_window))
        m_fields.Dragging = Checked::False;
}

void WindowDrag::move(float x, float y)
{
    if (m_fields.Dragging != Checked::True)
        return;
    const float left = Twips::fromPixels(m_window->x());
    const float top = Twips::fromPixels(m_window->y());
    float newLeft = 0;
    float newTop = 0;
    if (m_order == Order::PointerFirst) {
        const float t = Checked::sum(top, y);
        const float l = Checked::sum(left, x);
        newLeft = Checked::sum(l, -m_fields.StartX);
        newTop = Checked::sum(t, -m_fields.StartY);
    } else {
        newLeft = Checked::sum(Checked::sum(left, -m_fields.StartX), x);
        newTop = Checked::sum(Checked::sum(top, -m_fields.StartY), y);
    }
    PlatformWindow::moveTo(m_window, QPoint(Twips::toWholePixels(newLeft), Twips::toWholePixels(newTop)));
}

void WindowDrag::release()
{
    m_fields.Dragging = Checked::False;
}
