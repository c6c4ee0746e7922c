#include "failure.h"

#include <cerrno>

Failure::Failure(Kind kind, QString subject, QString detail)
    : m_kind(kind)
    , m_subject(std::move(subject))
    , m_detail(std::move(detail))
    , m_what(userText().toUtf8())
{
}

Failure Failure::fromErrno(int errorNumber, const QString &path, Kind fallback)
{
    switch (errorNumber) {
    case ENOENT:
        return Failure(Kind::FileNotFound, path);
    case ENOTDIR:
        return Failure(Kind::FolderNotFound, path);
    case EACCES:
    case EPERM:
    case EROFS:
        return Failure(Kind::PermissionDenied, path);
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // a file size limit: no room for this file either
        return Failure(Kind::DiskFull, path);
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return Failure(Kind::DeviceUnavailable, path);
    case ENOMEM:
        return Failure(Kind::OutOfMemory, path);
    default:
        return Failure(fallback, path);
    }
}

QString Failure::kindText(Kind kind)
{
    switch (kind) {
    case Kind::FileNotFound:
        return QStringLiteral("No se encontró el archivo.");
    case Kind::FolderNotFound:
        return QStringLiteral("No se encontró la carpeta.");
    case Kind::NotANumber:
        return QStringLiteral("El valor no es un número.");
    case Kind::ReadPastEnd:
        return QStringLiteral("Se intentó leer más allá del final del archivo.");
    case Kind::BadCount:
        return QStringLiteral("El número de puntos del contorno no es válido.");
    case Kind::TooManyPoints:
        return QStringLiteral("El archivo tiene más puntos de los que indica su primera línea.");
    case Kind::OutlineTooLong:
        return QStringLiteral("El contorno tiene demasiados puntos.");
    case Kind::OutlineTooComplex:
        return QStringLiteral("El contorno es demasiado complejo para recortar la ventana.");
    case Kind::FileTooLarge:
        return QStringLiteral("El archivo es demasiado grande.");
    case Kind::Overflow:
        return QStringLiteral("Desbordamiento: el valor está fuera del rango permitido.");
    case Kind::DivisionByZero:
        return QStringLiteral("División por cero.");
    case Kind::BadPicture:
        return QStringLiteral("La imagen no se puede leer o no es válida.");
    case Kind::NoFileDropped:
        return QStringLiteral("Lo que se soltó no contiene ninguna imagen ni ningún archivo.");
    case Kind::ListFull:
        return QStringLiteral("La lista está llena: no admite más de 32767 líneas.");
    case Kind::OutOfMemory:
        return QStringLiteral("No hay memoria suficiente.");
    case Kind::DiskFull:
        return QStringLiteral("No queda espacio en el disco.");
    case Kind::DeviceUnavailable:
        return QStringLiteral("El dispositivo no está disponible.");
    case Kind::PermissionDenied:
        return QStringLiteral("Permiso denegado.");
    case Kind::ReadFailed:
        return QStringLiteral("No se pudo leer el archivo.");
    case Kind::WriteFailed:
        return QStringLiteral("No se pudo escribir el archivo.");
    case Kind::CannotStartProgram:
        return QStringLiteral("No se pudo iniciar el programa.");
    case Kind::NoSuchMember:
        return QStringLiteral("El objeto no admite esta propiedad o método.");
    case Kind::InvalidArgument:
        return QStringLiteral("Argumento no válido.");
    }
    return {};
}

QString Failure::userText() const
{
    QString text = kindText(m_kind);
    if (!m_subject.isEmpty())
        text += QLatin1Char('\n') + m_subject;
    if (!m_detail.isEmpty())
        text += QLatin1Char('\n') + m_detail;
    return text;
}
