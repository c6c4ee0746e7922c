#pragma once

#include "forms/programlifetime.h"

#include <QObject>

#include <functional>

class Character;
class OpenChar;

// The program's windows joined together: each window says what the user asked
// for, and this one place does it, showing the other windows. While it lives,
// every window is connected whenever it is loaded; when it goes, the windows
// still open go with it.
class ProgramWindows : public QObject
{
    Q_OBJECT

public:
    // end is what ending the program means; by default the event loops are left.
    explicit ProgramWindows(std::function<void()> end = {});
    ~ProgramWindows() override;

    // The program's first window: the figure window with the instruction card.
    void showFigureWindow();

    // Puts the figure in folder on the figure window (see ApplyFigure); throws
    // the Failure of a figure that cannot be shown.
    void applyFigure(const QString &folder);

private:
    void wireCharacter(Character *window);
    void wireOpenChar(OpenChar *dialog);

    void openFigure(OpenChar *dialog, const QString &folder);

    ProgramLifetime m_lifetime;
};
