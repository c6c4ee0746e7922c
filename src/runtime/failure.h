#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The one error type of the program. A failing step throws it; the form that ran
// the step shows it to the user and carries on.
class Failure : public std::exception
{
public:
    enum class Kind {
        FileNotFound,
        FolderNotFound,
        NotANumber,
        ReadPastEnd,
        BadCount,
        TooManyPoints,
        OutlineTooLong,
        OutlineTooComplex,
        FileTooLarge,
        Overflow,
        DivisionByZero,
        BadPicture,
        NoFileDropped,
        ListFull,
        OutOfMemory,
        DiskFull,
        DeviceUnavailable,
        PermissionDenied,
        ReadFailed,
        WriteFailed,
        CannotStartProgram,
        NoSuchMember,
        InvalidArgument,
    };

    // subject: the path or value involved; detail: an optional further line,
    // such as where in a file the problem lies.
    Failure(Kind kind, QString subject, QString detail = {});

    // A failure for a file operation that failed with the C library's errno,
    // falling back to the given kind where errno says nothing more precise.
    static Failure fromErrno(int errorNumber, const QString &path, Kind fallback);

    Kind kind() const { return m_kind; }
    const QString &subject() const { return m_subject; }
    const QString &detail() const { return m_detail; }

    // Spanish, for the error box: what went wrong, then the path or value.
    QString userText() const;
    static QString kindText(Kind kind);

    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_subject;
    QString m_detail;
    QByteArray m_what;
};
