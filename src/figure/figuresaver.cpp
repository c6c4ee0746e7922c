#include "figuresaver.h"

#include "figure/figurefolder.h"
#include "figure/folderhandle.h"
#include "figure/folderrecovery.h"
#include "figure/outlinefile.h"
#include "figure/savejournal.h"
#include "runtime/failure.h"

#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>

#include <cerrno>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace FigureSaver {

namespace {

quint32 freshTag()
{
    return QRandomGenerator::global()->generate();
}

// A side file's fresh hidden name in the folder, standing for `target`.
QString freshSideName(const FolderHandle &folder, const char *purpose, const char *target)
{
    QString name;
    do
        name = SaveJournal::sideFileName(purpose, freshTag(), target);
    while (folder.exists(name));
    return name;
}

// A new file in the folder under a fresh hidden name standing for `target`.
// Writing goes straight to the descriptor so that errno says exactly what
// failed (a full disk, a vanished folder). A save that fails leaves it for
// FolderRecovery to remove with the rest.
class SideFile
{
public:
    SideFile(const FolderHandle &folder, const char *target)
        : m_target(folder.filePath(QLatin1String(target)))
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_name = SaveJournal::sideFileName("new", freshTag(), target);
            m_fd = folder.createNew(m_name);
            if (m_fd >= 0 || errno != EEXIST)
                break;
        }
        if (m_fd < 0)
            throw Failure::fromErrno(errno, m_target, Failure::Kind::WriteFailed);
    }
    SideFile(const SideFile &) = delete;
    SideFile &operator=(const SideFile &) = delete;

    ~SideFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    const QString &name() const { return m_name; }
    // The file it stands for, which names it in a failure.
    const QString &target() const { return m_target; }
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

    void writeAndClose(const QByteArray &data, bool flush)
    {
        if (const int error = write(data.constData(), data.size()))
            throw Failure::fromErrno(error, m_target, Failure::Kind::WriteFailed);
        close(flush);
    }

    // Flushing puts the bytes on the disk before the file is renamed in: a
    // rename that outlives a power cut must not bring in an empty file.
    void close(bool flush)
    {
        if (flush && ::fdatasync(m_fd) != 0)
            throw Failure::fromErrno(errno, m_target, Failure::Kind::WriteFailed);
        if (::close(std::exchange(m_fd, -1)) != 0)
            throw Failure::fromErrno(errno, m_target, Failure::Kind::WriteFailed);
    }

private:
    QString m_name;
    QString m_target;
    int m_fd = -1;
    qint64 m_size = 0;
};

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

void writePicture(SideFile &file, const QImage &picture, bool flush)
{
    SideFileDevice device(file);
    QImageWriter writer(&device, "bmp");
    if (!writer.write(picture)) {
        if (device.error())
            throw Failure::fromErrno(device.error(), file.target(), Failure::Kind::WriteFailed);
        throw Failure(Failure::Kind::WriteFailed, file.target(), reasonFor(writer.error()));
    }
    file.close(flush);
}

void refuseFolderAt(const FolderHandle &folder, const char *name)
{
    if (folder.isFolder(QLatin1String(name)))
        throw Failure(Failure::Kind::WriteFailed, folder.filePath(QLatin1String(name)),
                      QStringLiteral("En su lugar hay una carpeta."));
}

// The hidden name the previous file of `target` goes aside to while the new
// pair goes in; empty when there is no previous file.
QString asideName(const FolderHandle &folder, const char *target)
{
    return folder.exists(QLatin1String(target)) ? freshSideName(folder, "old", target) : QString();
}

void writeJournal(const FolderHandle &folder, const SaveJournal &journal, bool flush)
{
    const QString name = QString::fromLatin1(SaveJournal::FileName);
    const int fd = folder.createNew(name);
    if (fd < 0)
        throw Failure::fromErrno(errno, folder.filePath(name), Failure::Kind::WriteFailed);
    const QByteArray bytes = journal.bytes();
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size()
        && (!flush || ::fsync(fd) == 0);
    const int error = errno;
    if (::close(fd) != 0 || !written)
        throw Failure::fromErrno(written ? errno : error, folder.filePath(name), Failure::Kind::WriteFailed);
}

// Moves the previous file of `target` aside, if there is one.
void moveAside(const FolderHandle &folder, const char *target, const QString &aside)
{
    if (!aside.isEmpty() && !folder.renameNew(QLatin1String(target), aside))
        throw Failure::fromErrno(errno, folder.filePath(QLatin1String(target)), Failure::Kind::WriteFailed);
}

void renameIn(const FolderHandle &folder, const SideFile &file, const char *target)
{
    if (!folder.rename(file.name(), QLatin1String(target)))
        throw Failure::fromErrno(errno, file.target(), Failure::Kind::WriteFailed);
}

} // namespace

void save(const QString &folder, const QImage &picture, const QStringList &lines, const Options &options)
{
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw Failure(Failure::Kind::FolderNotFound, folder);
    const FolderHandle handle(folder, FolderHandle::Use::Saving);
    if (!handle.isOpen())
        throw Failure::fromErrno(handle.openError(), folder, Failure::Kind::WriteFailed);
    FolderRecovery::finishOrUndoCutOffSave(handle);
    const auto reached = [&](Step step) {
        if (options.afterStep)
            options.afterStep(step);
    };
    const auto flushFolder = [&] {
        if (options.flush && !handle.flush())
            throw Failure::fromErrno(errno, folder, Failure::Kind::WriteFailed);
    };
    refuseFolderAt(handle, FigureFolder::PictureFileName);
    refuseFolderAt(handle, FigureFolder::OutlineFileName);

    QString oldPicture, oldOutline;
    try {
        SideFile newPicture(handle, FigureFolder::PictureFileName);
        writePicture(newPicture, picture, options.flush);
        reached(Step::PictureWritten);
        SideFile newOutline(handle, FigureFolder::OutlineFileName);
        newOutline.writeAndClose(OutlineFile::bytes(lines), options.flush);
        reached(Step::OutlineWritten);

        oldPicture = asideName(handle, FigureFolder::PictureFileName);
        oldOutline = asideName(handle, FigureFolder::OutlineFileName);
        const SaveJournal journal{{newPicture.name(), newPicture.size(), oldPicture},
                                  {newOutline.name(), newOutline.size(), oldOutline}};
        writeJournal(handle, journal, options.flush);
        flushFolder();
        reached(Step::JournalWritten);

        moveAside(handle, FigureFolder::PictureFileName, oldPicture);
        reached(Step::PictureAside);
        moveAside(handle, FigureFolder::OutlineFileName, oldOutline);
        reached(Step::OutlineAside);
        renameIn(handle, newPicture, FigureFolder::PictureFileName);
        reached(Step::PictureIn);
        renameIn(handle, newOutline, FigureFolder::OutlineFileName);
        reached(Step::OutlineIn);
        flushFolder();
        reached(Step::FolderFlushed);
    } catch (...) {
        // The save stops here as if it had been cut off, and the folder is put
        // right as its next use would: finished if it can be, else undone.
        FolderRecovery::finishOrUndoCutOffSave(handle);
        throw;
    }
    if (!oldPicture.isEmpty())
        handle.remove(oldPicture);
    if (!oldOutline.isEmpty())
        handle.remove(oldOutline);
    reached(Step::PreviousRemoved);
    handle.remove(QString::fromLatin1(SaveJournal::FileName));
}

} // namespace FigureSaver
