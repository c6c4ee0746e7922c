#include "commandline.h"
#include "forms/character.h"
#include "forms/form.h"
#include "forms/programlifetime.h"
#include "region/platformwindow.h"

#include <QApplication>
#include <QFont>

#include <algorithm>

int main(int argc, char *argv[])
{
    const CommandLine commandLine(CommandLine::arguments(argc, argv));
    if (const std::optional<int> status = commandLine.answerWithoutWindows())
        return *status;

    PlatformWindow::preferXWayland();
    // Every argument is the program's own: Qt is given none, so a folder named
    // like one of Qt's options stays a folder.
    int qtArgc = std::min(argc, 1);
    QApplication app(qtArgc, argv);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    ProgramLifetime lifetime;
    form<Character>().show();
    commandLine.openFigure();
    return app.exec();
}
