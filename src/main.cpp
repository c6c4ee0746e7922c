#include "forms/character.h"
#include "forms/form.h"
#include "forms/programlifetime.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    // The figure is cut to its outline and dragged by moving the window; a Wayland
    // compositor does neither for a client, so go through XWayland when it is there.
    const bool waylandSession = qgetenv("XDG_SESSION_TYPE") == "wayland" || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && waylandSession)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");

    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    ProgramLifetime lifetime;
    form<Character>().show();
    return app.exec();
}
