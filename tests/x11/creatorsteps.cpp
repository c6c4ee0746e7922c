#include "creatorsteps.h"

#include "controls.h"

namespace X11::CreatorSteps {

unsigned long open()
{
    const unsigned long figure = waitForWindow(QStringLiteral("Caracter"));
    if (!figure)
        return 0;
    drag(1, QPoint(100, 100), QPoint(1000, 100));
    if (!waitUntil([&] { return windowGeometry(figure).topLeft() == QPoint(900, 0); })
        || !chooseMenuItem(QPoint(1050, 150), QStringLiteral("Creador de caracteres")))
        return 0;
    return waitForWindow(QStringLiteral("Creador de caracteres"));
}

// The drag has begun once the source owns the drag-and-drop selection, and the
// canvas takes it once the source's title says the drop would be accepted.
std::unique_ptr<Program> dropOnto(const QString &dragSource, const QString &folder, const QString &file,
                                  QPoint canvas)
{
    auto source = std::make_unique<Program>(folder, dragSource, QStringList{file});
    if (!waitForWindow(QStringLiteral("Origen")))
        return {};
    movePointer(QPoint(60, 40));
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    if (!waitUntil([] { return selectionOwned("XdndSelection"); }))
        return {};
    for (const QPoint &step : {QPoint(80, 60), QPoint(200, 200), canvas + QPoint(90, 90), canvas + QPoint(100, 100)})
        movePointer(step);
    if (!waitForWindow(QStringLiteral("Origen: aceptado")))
        return {};
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    return source;
}

void paintStroke(const QString &key, const QList<QPoint> &points)
{
    movePointer(points.first());
    xdotool({QStringLiteral("keydown"), key});
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (const QPoint &point : points.sliced(1))
        movePointer(point);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    xdotool({QStringLiteral("keyup"), key});
}

bool pressGuardarInLastFolder(unsigned long creator)
{
    const QPoint window = windowGeometry(creator).topLeft();
    click(window + Controls::creatorFirstFolder());
    if (!waitForFocus(creator))
        return false;
    keys(QStringLiteral("End Return"));
    click(window + Controls::guardar());
    return true;
}

bool confirmSaved(unsigned long box, const QString &shot)
{
    screenshot(shot);
    const QRect boxArea = windowGeometry(box);
    click(boxArea.topLeft() + Controls::savedBoxAceptar(boxArea.size()));
    return waitUntil([] { return untitledWindow(0) == 0; });
}

bool saveIntoLastFolder(unsigned long creator, const QString &shot)
{
    if (!pressGuardarInLastFolder(creator))
        return false;
    const unsigned long box = untitledWindow();
    if (!box) {
        screenshot(shot);
        return false;
    }
    return confirmSaved(box, shot);
}

} // namespace X11::CreatorSteps
