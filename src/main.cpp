#include "forms/character.h"
#include "forms/form.h"
#include "forms/programlifetime.h"
#include "region/platformwindow.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    PlatformWindow::preferXWayland();
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    ProgramLifetime lifetime;
    form<Character>().show();
    return app.exec();
}
