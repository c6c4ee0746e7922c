#include "folderrecovery.h"

#include "figure/figurefolder.h"
#include "figure/folderhandle.h"
#include "figure/savejournal.h"

#include <QByteArray>

#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderRecovery {

namespace {

// One file of the pair as the journal tells it, with the name it goes in under.
struct JournalFile
{
    const SaveJournal::Entry &entry;
    QString target;
};
using JournalFiles = std::array<JournalFile, 2>;

JournalFiles filesOf(const SaveJournal &journal)
{
    return {JournalFile{journal.picture, QString::fromLatin1(FigureFolder::PictureFileName)},
            JournalFile{journal.outline, QString::fromLatin1(FigureFolder::OutlineFileName)}};
}

// The journal's bytes, or nothing if it is missing, not a plain file, or too
// long to be one. A journal that cannot be read is left for a later use.
enum class JournalState { Missing, Unreadable, Read };
JournalState readJournal(const FolderHandle &folder, QByteArray &text)
{
    const int fd = folder.openToRead(QString::fromLatin1(SaveJournal::FileName), FolderHandle::Links::Refused);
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

// A new file is whole at its side name or, once renamed in, under its own name;
// it was flushed before the journal was written, so its size tells.
bool isWhole(const FolderHandle &folder, const JournalFile &file)
{
    if (folder.exists(file.entry.newSide))
        return folder.fileSize(file.entry.newSide) == file.entry.newSize;
    return folder.fileSize(file.target) == file.entry.newSize;
}

// The save's remaining steps: what it had still to move aside goes aside, so
// that undoing a finish cut short still finds the previous pair, and the new
// files go in.
bool finish(const FolderHandle &folder, const JournalFiles &files)
{
    for (const JournalFile &file : files) {
        if (!folder.exists(file.entry.newSide))
            continue;
        if (!file.entry.oldSide.isEmpty() && !folder.exists(file.entry.oldSide) && folder.exists(file.target)
            && !folder.renameNew(file.target, file.entry.oldSide))
            return false;
        if (!folder.rename(file.entry.newSide, file.target))
            return false;
    }
    return true;
}

// Only what the save moved aside comes back. A new file already renamed in
// where there was none before stays: removing a file by its own name is more
// than a journal may ask.
bool undo(const FolderHandle &folder, const JournalFiles &files)
{
    for (const JournalFile &file : files) {
        if (!file.entry.oldSide.isEmpty() && folder.exists(file.entry.oldSide)
            && !folder.rename(file.entry.oldSide, file.target))
            return false;
    }
    return true;
}

void removeSideFiles(const FolderHandle &folder)
{
    bool removed = false;
    for (const QString &name : folder.entryNames()) {
        if (SaveJournal::isSideFileName(name))
            removed |= folder.remove(name);
    }
    if (removed)
        folder.flush();
}

} // namespace

void finishOrUndoCutOffSave(const FolderHandle &folder)
{
    if (!folder.isOpen() || folder.anotherInstanceIsSaving())
        return;
    const QString journalName = QString::fromLatin1(SaveJournal::FileName);
    QByteArray text;
    switch (readJournal(folder, text)) {
    case JournalState::Unreadable:
        return;
    case JournalState::Missing:
        break;
    case JournalState::Read:
        if (const auto journal = SaveJournal::parse(text)) {
            const JournalFiles files = filesOf(*journal);
            const bool whole = isWhole(folder, files[0]) && isWhole(folder, files[1]);
            if (!(whole && finish(folder, files)) && !undo(folder, files))
                return; // the journal stays for a use that may write here
            // The renames reach the disk before the journal that explains them goes.
            folder.flush();
        }
        // A journal that is not one of ours (cut short before the first
        // rename, or not written by a save) says nothing: the side files go.
        // A folder under its name is no journal and stays.
        if (!folder.remove(journalName) && errno != ENOENT && errno != EISDIR)
            return;
        break;
    }
    removeSideFiles(folder);
}

} // namespace FolderRecovery
