#include "launcher.h"

#include "runtime/failure.h"

#include <QProcess>

QString Launcher::opener()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("explorer.exe");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("open");
#else
    return QStringLiteral("xdg-open");
#endif
}

void Launcher::open(const QString &text)
{
    if (!QProcess::startDetached(opener(), {text}))
        throw Failure(Failure::Kind::CannotStartProgram, opener());
}
