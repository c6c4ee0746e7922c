#include "commandline.h"
#include "forms/programstart.h"

#include <algorithm>

int main(int argc, char *argv[])
{
    const CommandLine commandLine(CommandLine::arguments(argc, argv));
    if (const std::optional<int> status = commandLine.answerWithoutWindows())
        return *status;
    // Every argument is the program's own: Qt is given none, so a folder named
    // like one of Qt's options stays a folder.
    int qtArgc = std::min(argc, 1);
    return runProgram(qtArgc, argv, [&](ProgramWindows &windows) { commandLine.openFigure(windows); });
}
