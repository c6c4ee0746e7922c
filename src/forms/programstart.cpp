#include "programstart.h"

#include "forms/character.h"
#include "forms/form.h"
#include "forms/programlifetime.h"
#include "platform/platformwindow.h"
#include "platform/qtspanishtexts.h"

#include <QApplication>

int runProgram(int &argc, char **argv, const std::function<void()> &started)
{
    PlatformWindow::preferXWayland();
    QApplication app(argc, argv);
    QtSpanishTexts::install(&app);
    ProgramLifetime lifetime;
    form<Character>().show();
    if (started)
        started();
    return app.exec();
}
