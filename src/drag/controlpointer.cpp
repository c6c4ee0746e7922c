#include "controlpointer.h"

#include "platform/errorbox.h"
#include "platform/platformwindow.h"
#include "runtime/twips.h"

#include <QMouseEvent>

namespace ControlPointer {

bool forward(QWidget *control, QEvent *event, const Press &press, const Move &move, const Release &release)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF at = PlatformWindow::pointerWithin(control, *mouse);
        runHandler([&] {
            const float x = Twips::fromPixels(at.x());
            const float y = Twips::fromPixels(at.y());
            if (event->type() == QEvent::MouseMove)
                move(x, y);
            else
                press(mouse->button(), x, y);
        });
        return true;
    }
    case QEvent::MouseButtonRelease:
        runHandler(release);
        return true;
    default:
        return false;
    }
}

} // namespace ControlPointer
