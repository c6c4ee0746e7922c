#include "foldersource.h"

#include "runtime/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Filesystems that hold no user files, in case the system's list still has them.
bool isPseudoFileSystem(const QByteArray &type)
{
    static const QByteArrayList pseudo = {
        "proc",       "sysfs",   "devtmpfs", "devpts",    "cgroup",   "cgroup2",  "mqueue",
        "debugfs",    "tracefs", "securityfs", "pstore",  "bpf",      "configfs", "fusectl",
        "hugetlbfs",  "autofs",  "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "squashfs",
        "fuse.gvfsd-fuse", "fuse.portal",
    };
    return pseudo.contains(type);
}

// Runtime and kernel trees; removable media mounted under /run/media stay.
bool isSystemTree(const QString &root)
{
    const auto under = [&root](const QLatin1String &tree) {
        return root == tree || root.startsWith(tree + QLatin1Char('/'));
    };
    if (under(QLatin1String("/run/media")))
        return false;
    return under(QLatin1String("/proc")) || under(QLatin1String("/sys")) || under(QLatin1String("/dev"))
        || under(QLatin1String("/run"));
}

bool contains(const QString &root, const QString &path)
{
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || (path.startsWith(root) && path.at(root.size()) == QLatin1Char('/'));
}

const FolderSource *&installed()
{
    static const FolderSource *source = nullptr;
    return source;
}

} // namespace

QList<FolderSource::Volume> FolderSource::volumes() const
{
    QList<Volume> result;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        if (!storage.isValid() || !storage.isReady() || isPseudoFileSystem(storage.fileSystemType())
            || isSystemTree(root))
            continue;
        // Containers bind single files such as /etc/hosts; only folders are volumes.
        if (!QFileInfo(root).isDir())
            continue;
        if (std::any_of(result.cbegin(), result.cend(), [&](const Volume &v) { return v.root == root; }))
            continue;
        result.append({root, storage.name()});
    }
    // Every path lies under "/", even where no mount is listed for it (a chroot,
    // some containers); without it the current folder would belong to no volume.
    if (std::none_of(result.cbegin(), result.cend(), [](const Volume &v) { return v.root == QLatin1String("/"); }))
        result.append({QStringLiteral("/"), {}});
    std::sort(result.begin(), result.end(), [](const Volume &a, const Volume &b) { return a.root < b.root; });
    return result;
}

QStringList FolderSource::subfolders(const QString &folder) const
{
    const QByteArray encoded = QFile::encodeName(folder);
    std::unique_ptr<DIR, int (*)(DIR *)> directory(opendir(encoded.constData()), closedir);
    if (!directory) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw Failure(Failure::Kind::FolderNotFound, folder);
        throw Failure::fromErrno(errno, folder, Failure::Kind::ReadFailed);
    }

    QStringList names;
    const int descriptor = dirfd(directory.get());
    errno = 0;
    while (const dirent *entry = readdir(directory.get())) {
        if (entry->d_name[0] == '.')
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // Links to folders count as folders, as in any file chooser.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            isFolder = fstatat(descriptor, entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
        }
        if (isFolder)
            names.append(QFile::decodeName(entry->d_name));
        errno = 0;
    }
    if (errno != 0)
        throw Failure::fromErrno(errno, folder, Failure::Kind::ReadFailed);
    return names;
}

QString FolderSource::volumeOf(const QString &path) const
{
    QString best = QStringLiteral("/");
    for (const Volume &volume : volumes()) {
        if (volume.root.size() > best.size() && contains(volume.root, path))
            best = volume.root;
    }
    return best;
}

const FolderSource &FolderSource::current()
{
    static const FolderSource system;
    return installed() ? *installed() : system;
}

const FolderSource *FolderSource::setCurrent(const FolderSource *source)
{
    return std::exchange(installed(), source);
}
