#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// A stand-in for the desktop's opener, put first on PATH: it records the
// arguments it was started with, NUL-separated, and does nothing else. The
// previous PATH comes back when the object goes.
class FakeOpener
{
public:
    explicit FakeOpener(const QString &name)
        : m_oldPath(qgetenv("PATH"))
    {
        const QString script = m_dir.filePath(name);
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the fake opener");
        file.write("#!/bin/sh\n"
                   "for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done > \""
                   + recordPath().toLocal8Bit() + ".part\"\n"
                   "mv \"" + recordPath().toLocal8Bit() + ".part\" \"" + recordPath().toLocal8Bit() + "\"\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QDir::toNativeSeparators(m_dir.path()).toLocal8Bit() + ":" + m_oldPath);
    }

    ~FakeOpener() { qputenv("PATH", m_oldPath); }

    QString recordPath() const { return m_dir.filePath(QStringLiteral("arguments")); }

    // The arguments of the one start, waiting for the detached process to write them.
    QStringList arguments() const
    {
        if (!QTest::qWaitFor([this] { return QFile::exists(recordPath()); }, 10000))
            return {QStringLiteral("<the opener was not started>")};
        QFile file(recordPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList result;
        const QList<QByteArray> parts = file.readAll().split('\0');
        for (qsizetype i = 0; i + 1 < parts.size(); ++i)
            result << QString::fromLocal8Bit(parts[i]);
        return result;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};
