#include "figuresaver.h"

#include "figure/figurefolder.h"
#include "figure/folderrecovery.h"
#include "figure/outlinefile.h"
#include "figure/savejournal.h"
#include "runtime/failure.h"

#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace FigureSaver {

namespace {

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

quint32 freshTag()
{
    return QRandomGenerator::global()->generate();
}

// A file in the folder with a fresh hidden name standing for `target`, removed
// again unless released. Writing goes straight to the descriptor so that errno
// says exactly what failed (a full disk, a vanished folder).
class SideFile
{
public:
    SideFile(const QString &folder, const char *target)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_name = SaveJournal::sideFileName("new", freshTag(), target);
            m_path = FigureFolder::withSeparator(folder) + m_name;
            m_fd = ::open(nativePath(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0 || errno != EEXIST)
                break;
        }
        if (m_fd < 0)
            throw Failure::fromErrno(errno, FigureFolder::withSeparator(folder) + QLatin1String(target),
                                     Failure::Kind::WriteFailed);
    }
    SideFile(const SideFile &) = delete;
    SideFile &operator=(const SideFile &) = delete;

    ~SideFile()
    {
        closeQuietly();
        if (!m_released)
            ::unlink(nativePath(m_path).constData());
    }

    const QString &name() const { return m_name; }
    const QString &path() const { return m_path; }
    qint64 size() const { return m_size; }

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
            m_size += written;
        }
        return 0;
    }

    // `target` names the file in a failure.
    void writeAndClose(const QByteArray &data, const QString &target, bool flush)
    {
        if (const int error = write(data.constData(), data.size()))
            throw Failure::fromErrno(error, target, Failure::Kind::WriteFailed);
        close(target, flush);
    }

    // Flushing puts the bytes on the disk before the file is renamed in: a
    // rename that outlives a power cut must not bring in an empty file.
    void close(const QString &target, bool flush)
    {
        if (flush && ::fdatasync(m_fd) != 0)
            throw Failure::fromErrno(errno, target, Failure::Kind::WriteFailed);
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

    QString m_name;
    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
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

// Renames without replacing a file that is already there; a file system that
// cannot promise that gets the check and the rename apart (the folder is
// locked against other saves meanwhile).
bool renameNew(const QString &from, const QString &to)
{
    if (::renameat2(AT_FDCWD, nativePath(from).constData(), AT_FDCWD, nativePath(to).constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return renameFile(from, to);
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

void writePicture(SideFile &file, const QImage &picture, const QString &target, bool flush)
{
    SideFileDevice device(file);
    QImageWriter writer(&device, "bmp");
    if (!writer.write(picture)) {
        if (device.error())
            throw Failure::fromErrno(device.error(), target, Failure::Kind::WriteFailed);
        throw Failure(Failure::Kind::WriteFailed, target, reasonFor(writer.error()));
    }
    file.close(target, flush);
}

// The previous file of one name, moved aside while the new pair goes in.
struct Previous
{
    QString target;
    QString asideName; // empty when there is no previous file
    QString asidePath;
    bool moved = false;

    Previous(const QString &folder, const char *name)
        : target(FigureFolder::withSeparator(folder) + QLatin1String(name))
    {
        if (!exists(target))
            return;
        do {
            asideName = SaveJournal::sideFileName("old", freshTag(), name);
            asidePath = FigureFolder::withSeparator(folder) + asideName;
        } while (exists(asidePath));
    }

    void moveAside()
    {
        if (asideName.isEmpty())
            return;
        if (!renameNew(target, asidePath))
            throw Failure::fromErrno(errno, target, Failure::Kind::WriteFailed);
        moved = true;
    }

    // Whether the previous file is back (or never left).
    bool restore()
    {
        if (moved && renameFile(asidePath, target))
            moved = false;
        return !moved;
    }

    // Success: the previous file is no longer needed.
    void discard()
    {
        if (moved)
            ::unlink(nativePath(asidePath).constData());
    }
};

// The journal in the folder, removed with the object unless kept for the
// folder's next use to finish the work.
class JournalFile
{
public:
    JournalFile(const QString &folder, const SaveJournal &journal, bool flush)
        : m_path(FigureFolder::withSeparator(folder) + QLatin1String(SaveJournal::FileName))
    {
        const int fd = ::open(nativePath(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            throw Failure::fromErrno(errno, m_path, Failure::Kind::WriteFailed);
        const QByteArray bytes = journal.bytes();
        const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size()
            && (!flush || ::fsync(fd) == 0);
        const int error = errno;
        if (::close(fd) != 0 || !written) {
            const Failure failure = Failure::fromErrno(written ? errno : error, m_path, Failure::Kind::WriteFailed);
            ::unlink(nativePath(m_path).constData());
            throw failure;
        }
    }
    JournalFile(const JournalFile &) = delete;
    JournalFile &operator=(const JournalFile &) = delete;

    ~JournalFile()
    {
        if (!m_kept)
            ::unlink(nativePath(m_path).constData());
    }

    void keep() { m_kept = true; }

private:
    QString m_path;
    bool m_kept = false;
};

} // namespace

void save(const QString &folder, const QImage &picture, const QStringList &lines, const Options &options)
{
    struct stat info {};
    if (::stat(nativePath(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw Failure(Failure::Kind::FolderNotFound, folder);
    const FolderRecovery recovered(folder, FolderRecovery::Use::Saving);
    if (recovered.descriptor() < 0)
        throw Failure::fromErrno(recovered.openError(), folder, Failure::Kind::WriteFailed);
    const auto reached = [&](Step step) {
        if (options.afterStep)
            options.afterStep(step);
    };
    const auto flushFolder = [&] {
        if (options.flush && ::fsync(recovered.descriptor()) != 0)
            throw Failure::fromErrno(errno, folder, Failure::Kind::WriteFailed);
    };

    const QString picturePath = FigureFolder::picturePath(folder);
    const QString outlinePath = FigureFolder::outlinePath(folder);
    refuseNonFile(picturePath);
    refuseNonFile(outlinePath);

    SideFile newPicture(folder, FigureFolder::PictureFileName);
    writePicture(newPicture, picture, picturePath, options.flush);
    reached(Step::PictureWritten);
    SideFile newOutline(folder, FigureFolder::OutlineFileName);
    newOutline.writeAndClose(OutlineFile::bytes(lines), outlinePath, options.flush);
    reached(Step::OutlineWritten);

    Previous oldPicture(folder, FigureFolder::PictureFileName);
    Previous oldOutline(folder, FigureFolder::OutlineFileName);
    const SaveJournal journal{{newPicture.name(), newPicture.size(), oldPicture.asideName},
                              {newOutline.name(), newOutline.size(), oldOutline.asideName}};
    JournalFile journalFile(folder, journal, options.flush);
    flushFolder();
    reached(Step::JournalWritten);

    bool pictureIn = false;
    try {
        oldPicture.moveAside();
        reached(Step::PictureAside);
        oldOutline.moveAside();
        reached(Step::OutlineAside);
        if (!renameFile(newPicture.path(), picturePath))
            throw Failure::fromErrno(errno, picturePath, Failure::Kind::WriteFailed);
        newPicture.release();
        pictureIn = true;
        reached(Step::PictureIn);
        if (!renameFile(newOutline.path(), outlinePath))
            throw Failure::fromErrno(errno, outlinePath, Failure::Kind::WriteFailed);
        newOutline.release();
        reached(Step::OutlineIn);
        flushFolder();
        reached(Step::FolderFlushed);
    } catch (const Failure &) {
        if (pictureIn)
            ::unlink(nativePath(picturePath).constData());
        const bool outlineBack = oldOutline.restore();
        if (!oldPicture.restore() || !outlineBack)
            journalFile.keep(); // the previous pair is still aside: the next use brings it back
        throw;
    }
    oldPicture.discard();
    oldOutline.discard();
    reached(Step::PreviousRemoved);
}

} // namespace FigureSaver
