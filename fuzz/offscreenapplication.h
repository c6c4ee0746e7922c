#pragma once

#include <QByteArray>
#include <QGuiApplication>

// The image plug-ins and the window shapes need a QGuiApplication, without a
// display. It is given the fuzzer's name alone: the fuzzer's flags are not Qt's.
inline void startOffscreenApplication(char *programName)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char *argv[] = {programName, nullptr};
    static QGuiApplication application(argc, argv);
}
