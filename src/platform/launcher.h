#pragma once

#include <QString>

// Hands a web or e-mail address to the desktop, which opens it with the user's
// own program. The opener is started detached and given the text as one
// argument, never through a shell, so the text cannot run anything itself.
class Launcher
{
public:
    // The desktop's opener on this platform.
    static QString opener();

    // Throws Failure (CannotStartProgram, naming the opener) when it cannot start.
    static void open(const QString &text);
};
