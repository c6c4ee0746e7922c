#include "figuresaver.h"

#include "figure/figurefolder.h"
#include "figure/outlinefile.h"
#include "runtime/failure.h"

#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace FigureSaver {

namespace {

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// A file in the folder with a fresh hidden name next to `target`, removed again
// unless released. Writing goes straight to the descriptor so that errno says
// exactly what failed (a full disk, a vanished folder).
class SideFile
{
public:
    SideFile(const QString &folder, const QString &target, const char *purpose)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_path = FigureFolder::withSeparator(folder) + QLatin1Char('.') + QString::fromLatin1(purpose)
                + QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 36) + QLatin1Char('-')
                + target;
            m_fd = ::open(nativePath(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0 || errno != EEXIST)
                break;
        }
        if (m_fd < 0)
            throw Failure::fromErrno(errno, FigureFolder::withSeparator(folder) + target, Failure::Kind::WriteFailed);
    }
    SideFile(const SideFile &) = delete;
    SideFile &operator=(const SideFile &) = delete;

    ~SideFile()
    {
        closeQuietly();
        if (!m_released)
            ::unlink(nativePath(m_path).constData());
    }

    const QString &path() const { return m_path; }

    // Writes all of data; returns 0, or the errno that stopped it.
    int write(const char *data, qint64 size)
    {
        while (size > 0) {
            const ssize_t written = ::write(m_fd, data, size_t(size));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            data += written;
            size -= written;
        }
        return 0;
    }

    // `target` names the file in a failure.
    void writeAndClose(const QByteArray &data, const QString &target)
    {
        if (const int error = write(data.constData(), data.size()))
            throw Failure::fromErrno(error, target, Failure::Kind::WriteFailed);
        close(target);
    }

    void close(const QString &target)
    {
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            throw Failure::fromErrno(errno, target, Failure::Kind::WriteFailed);
    }

    // The file now lives on under another name; keep it.
    void release() { m_released = true; }

private:
    void closeQuietly()
    {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }

    QString m_path;
    int m_fd = -1;
    bool m_released = false;
};

bool exists(const QString &path)
{
    struct stat info {};
    return ::lstat(nativePath(path).constData(), &info) == 0;
}

void refuseNonFile(const QString &path)
{
    struct stat info {};
    if (::lstat(nativePath(path).constData(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode))
        throw Failure(Failure::Kind::WriteFailed, path, QStringLiteral("En su lugar hay una carpeta."));
}

bool renameFile(const QString &from, const QString &to)
{
    return std::rename(nativePath(from).constData(), nativePath(to).constData()) == 0;
}

// Hands the picture writer's output straight to the side file, keeping the errno
// of a failed write, which the writer itself does not report.
class SideFileDevice : public QIODevice
{
public:
    explicit SideFileDevice(SideFile &file)
        : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    int error() const { return m_error; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        m_error = m_file.write(data, size);
        return m_error ? -1 : size;
    }

private:
    SideFile &m_file;
    int m_error = 0;
};

// Qt's reasons are English; ours say the same in Spanish.
QString reasonFor(QImageWriter::ImageWriterError error)
{
    switch (error) {
    case QImageWriter::InvalidImageError:
        return QStringLiteral("No hay imagen que guardar.");
    case QImageWriter::UnsupportedFormatError:
        return QStringLiteral("La imagen no se puede guardar en formato BMP.");
    case QImageWriter::DeviceError:
    case QImageWriter::UnknownError:
        break;
    }
    return {};
}

void writePicture(SideFile &file, const QImage &picture, const QString &target)
{
    SideFileDevice device(file);
    QImageWriter writer(&device, "bmp");
    if (!writer.write(picture)) {
        if (device.error())
            throw Failure::fromErrno(device.error(), target, Failure::Kind::WriteFailed);
        throw Failure(Failure::Kind::WriteFailed, target, reasonFor(writer.error()));
    }
    file.close(target);
}

// The previous file of one name, moved aside while the new pair goes in.
struct Previous
{
    QString target;
    std::unique_ptr<SideFile> aside; // a placeholder that the old file is renamed over
    bool moved = false;

    void moveAside(const QString &folder, const char *name)
    {
        if (!exists(target))
            return;
        aside = std::make_unique<SideFile>(folder, QString::fromLatin1(name), "old");
        if (!renameFile(target, aside->path()))
            throw Failure::fromErrno(errno, target, Failure::Kind::WriteFailed);
        moved = true;
    }

    void restore()
    {
        if (!moved)
            return;
        if (renameFile(aside->path(), target))
            moved = false;
        else
            aside->release(); // better kept under its side name than lost
    }

    // Success: the old file is no longer needed.
    void discard() { aside.reset(); }
};

} // namespace

void save(const QString &folder, const QImage &picture, const QStringList &lines)
{
    struct stat info {};
    if (::stat(nativePath(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw Failure(Failure::Kind::FolderNotFound, folder);

    const QString picturePath = FigureFolder::picturePath(folder);
    const QString outlinePath = FigureFolder::outlinePath(folder);
    refuseNonFile(picturePath);
    refuseNonFile(outlinePath);

    SideFile newPicture(folder, QString::fromLatin1(FigureFolder::PictureFileName), "new");
    writePicture(newPicture, picture, picturePath);
    SideFile newOutline(folder, QString::fromLatin1(FigureFolder::OutlineFileName), "new");
    newOutline.writeAndClose(OutlineFile::bytes(lines), outlinePath);

    Previous oldPicture{picturePath, {}, false};
    Previous oldOutline{outlinePath, {}, false};
    auto rollBack = [&] {
        oldOutline.restore();
        oldPicture.restore();
    };
    try {
        oldPicture.moveAside(folder, FigureFolder::PictureFileName);
        oldOutline.moveAside(folder, FigureFolder::OutlineFileName);
        if (!renameFile(newPicture.path(), picturePath))
            throw Failure::fromErrno(errno, picturePath, Failure::Kind::WriteFailed);
        newPicture.release();
        if (!renameFile(newOutline.path(), outlinePath)) {
            const Failure failure = Failure::fromErrno(errno, outlinePath, Failure::Kind::WriteFailed);
            ::unlink(nativePath(picturePath).constData());
            throw failure;
        }
        newOutline.release();
    } catch (const Failure &) {
        rollBack();
        throw;
    }
    oldPicture.discard();
    oldOutline.discard();
}

} // namespace FigureSaver
