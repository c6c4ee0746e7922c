#include "programstart.h"

#include "platform/platformwindow.h"
#include "platform/qtspanishtexts.h"

#include <QApplication>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>

int runProgram(int &argc, char **argv, const std::function<void(ProgramWindows &)> &started)
{
    PlatformWindow::preferXWayland();
    QApplication app(argc, argv);
    QtSpanishTexts::install(&app);
    int status = 0;
    {
        ProgramWindows windows;
        windows.showFigureWindow();
        if (started)
            started(windows);
        status = app.exec();
    }
    // The windows are gone, and with them whatever waited for work in the
    // thread pool. A pass of the figure-finding network cannot be stopped, and
    // QApplication would wait for it as it goes (half a minute on a busy
    // machine): the program ends here instead, its own files long closed.
    if (QThreadPool::globalInstance()->activeThreadCount() > 0) {
        std::fflush(nullptr);
        std::quick_exit(status);
    }
    return status;
}
