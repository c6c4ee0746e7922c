#include "folderhandle.h"

#include "figure/figurefolder.h"
#include "figure/openedfile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativeName(const QString &name)
{
    return QFile::encodeName(name);
}

} // namespace

FolderHandle::FolderHandle(const QString &folder, Use use)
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
    m_anotherInstanceIsSaving = locked != 0 && use == Use::Reading && errno == EWOULDBLOCK;
}

FolderHandle::~FolderHandle()
{
    if (m_folder >= 0)
        ::close(m_folder); // and with it the lock
}

QString FolderHandle::filePath(const QString &name) const
{
    return FigureFolder::withSeparator(m_path) + name;
}

bool FolderHandle::exists(const QString &name) const
{
    struct stat info {};
    return ::fstatat(m_folder, nativeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool FolderHandle::isFolder(const QString &name) const
{
    struct stat info {};
    return ::fstatat(m_folder, nativeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISDIR(info.st_mode);
}

qint64 FolderHandle::fileSize(const QString &name) const
{
    struct stat info {};
    if (::fstatat(m_folder, nativeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(info.st_mode))
        return -1;
    return info.st_size;
}

int FolderHandle::createNew(const QString &name) const
{
    return ::openat(m_folder, nativeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
}

int FolderHandle::openToRead(const QString &name, Links links) const
{
    return ::openat(m_folder, nativeName(name).constData(),
                    OpenedFile::ReadFlags | (links == Links::Refused ? O_NOFOLLOW : 0));
}

bool FolderHandle::rename(const QString &from, const QString &to) const
{
    return ::renameat(m_folder, nativeName(from).constData(), m_folder, nativeName(to).constData()) == 0;
}

// A file system that cannot promise not to replace gets the check and the
// rename apart: the folder is locked against other saves meanwhile.
bool FolderHandle::renameNew(const QString &from, const QString &to) const
{
    if (::renameat2(m_folder, nativeName(from).constData(), m_folder, nativeName(to).constData(), RENAME_NOREPLACE)
        == 0)
        return true;
    if (errno != EINVAL)
        return false;
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return rename(from, to);
}

bool FolderHandle::remove(const QString &name) const
{
    return ::unlinkat(m_folder, nativeName(name).constData(), 0) == 0;
}

bool FolderHandle::flush() const
{
    return ::fsync(m_folder) == 0;
}

QStringList FolderHandle::entryNames() const
{
    // A directory stream of its own: reading one moves its descriptor's position.
    const int listed = ::openat(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return {};
    DIR *entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return {};
    }
    QStringList names;
    while (const dirent *entry = ::readdir(entries))
        names.append(QFile::decodeName(entry->d_name));
    ::closedir(entries);
    return names;
}
