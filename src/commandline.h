#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class ProgramWindows;

// What the program was asked for on its command line: a figure folder to open at
// start, or a text to print instead of starting. Reading needs no application
// object, so --help and --version answer without a display.
class CommandLine
{
public:
    // arguments: the program's name first, as in argv.
    explicit CommandLine(const QStringList &arguments);

    static QStringList arguments(int argc, char *argv[]);

    // Prints the help, the version or what is wrong with the arguments, when one of
    // them was asked for or needed, and returns the status to end with. Returns
    // nothing when the program should start its windows.
    std::optional<int> answerWithoutWindows() const;

    // Once the figure window shows the card: opens the figure folder given, if any,
    // as "Abrir" does; a folder that fails shows its error box over the card.
    void openFigure(ProgramWindows &windows) const;

private:
    enum class Request { Start, Help, Version, UsageError };

    Request m_request = Request::Start;
    QString m_usageError;
    QString m_figureFolder;
};
