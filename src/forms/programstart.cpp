#include "programstart.h"

#include "platform/platformwindow.h"
#include "platform/qtspanishtexts.h"

#include <QApplication>

int runProgram(int &argc, char **argv, const std::function<void(ProgramWindows &)> &started)
{
    PlatformWindow::preferXWayland();
    QApplication app(argc, argv);
    QtSpanishTexts::install(&app);
    ProgramWindows windows;
    windows.showFigureWindow();
    if (started)
        started(windows);
    return app.exec();
}
