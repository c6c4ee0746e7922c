#include "folderrecovery.h"

#include "figure/figurefolder.h"
#include "figure/savejournal.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QByteArray nativeName(const QString &name)
{
    return QFile::encodeName(name);
}

// The size of a plain file in the folder, -1 if there is none by that name.
qint64 fileSize(int folder, const QString &name)
{
    struct stat info {};
    if (::fstatat(folder, nativeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return info.st_size;
}

bool exists(int folder, const QString &name)
{
    struct stat info {};
    return ::fstatat(folder, nativeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool renameIn(int folder, const QString &from, const char *to)
{
    return ::renameat(folder, nativeName(from).constData(), folder, to) == 0;
}

// The journal's bytes, or nothing if it is missing, not a plain file, or too
// long to be one. A journal that cannot be read is left for a later use.
enum class JournalState { Missing, Unreadable, Read };
JournalState readJournal(int folder, QByteArray &text)
{
    // No blocking on a pipe and no following a link planted under the name.
    const int fd = ::openat(folder, SaveJournal::FileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return JournalState::Missing;
    if (fd < 0) // a link or a device in its place is no journal; anything else may pass
        return errno == ELOOP || errno == ENXIO ? JournalState::Read : JournalState::Unreadable;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= SaveJournal::MaxBytes) {
        text.resize(SaveJournal::MaxBytes + 1);
        qsizetype got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, size_t(text.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ::close(fd);
                return JournalState::Unreadable;
            }
            if (n == 0)
                break;
            got += n;
        }
        text.truncate(got);
    }
    ::close(fd);
    return JournalState::Read;
}

} // namespace

FolderRecovery::FolderRecovery(const QString &folder, Use use)
    : m_path(folder)
{
    m_folder = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        m_openError = errno;
        return;
    }
    // flock() is dropped by the kernel when its holder dies, so a save that was
    // killed never keeps the folder locked.
    int locked;
    do
        locked = ::flock(m_folder, use == Use::Saving ? LOCK_EX : LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0 && use == Use::Reading && errno == EWOULDBLOCK) {
        ::close(std::exchange(m_folder, -1));
        return;
    }
    recover();
}

FolderRecovery::~FolderRecovery()
{
    if (m_folder >= 0)
        ::close(m_folder); // and with it the lock
}

void FolderRecovery::recover()
{
    QByteArray text;
    switch (readJournal(m_folder, text)) {
    case JournalState::Unreadable:
        return;
    case JournalState::Missing:
        break;
    case JournalState::Read:
        if (const auto journal = SaveJournal::parse(text)) {
            const bool whole = isWhole(journal->picture.newSide, FigureFolder::PictureFileName, journal->picture.newSize)
                && isWhole(journal->outline.newSide, FigureFolder::OutlineFileName, journal->outline.newSize);
            if (!(whole ? finish(*journal) : undo(*journal)))
                return; // the journal stays for a use that may write here
            // The renames reach the disk before the journal that explains them goes.
            ::fsync(m_folder);
        }
        // A journal that is not one of ours (cut short before the first
        // rename, or not written by a save) says nothing: the side files go.
        // A folder under its name is no journal and stays.
        if (::unlinkat(m_folder, SaveJournal::FileName, 0) != 0 && errno != ENOENT && errno != EISDIR)
            return;
        break;
    }
    removeSideFiles();
}

// A new file is whole at its side name or, once renamed in, under its own name;
// it was flushed before the journal was written, so its size tells.
bool FolderRecovery::isWhole(const QString &side, const char *target, qint64 size) const
{
    if (exists(m_folder, side))
        return fileSize(m_folder, side) == size;
    return fileSize(m_folder, QString::fromLatin1(target)) == size;
}

bool FolderRecovery::finish(const SaveJournal &journal)
{
    for (const auto &[entry, target] : {std::pair{&journal.picture, FigureFolder::PictureFileName},
                                        std::pair{&journal.outline, FigureFolder::OutlineFileName}}) {
        if (exists(m_folder, entry->newSide) && !renameIn(m_folder, entry->newSide, target))
            return false;
    }
    return true;
}

// Only what the save moved aside comes back. A new file already renamed in
// where there was none before stays: removing a file by its own name is more
// than a journal may ask.
bool FolderRecovery::undo(const SaveJournal &journal)
{
    for (const auto &[entry, target] : {std::pair{&journal.picture, FigureFolder::PictureFileName},
                                        std::pair{&journal.outline, FigureFolder::OutlineFileName}}) {
        if (!entry->oldSide.isEmpty() && exists(m_folder, entry->oldSide)
            && !renameIn(m_folder, entry->oldSide, target))
            return false;
    }
    return true;
}

void FolderRecovery::removeSideFiles()
{
    const QStringList names = QDir(m_path).entryList({QStringLiteral(".new-*"), QStringLiteral(".old-*")},
                                                    QDir::AllEntries | QDir::Hidden | QDir::System);
    bool removed = false;
    for (const QString &name : names) {
        if (SaveJournal::isSideFileName(name))
            removed |= ::unlinkat(m_folder, nativeName(name).constData(), 0) == 0;
    }
    if (removed)
        ::fsync(m_folder);
}
