#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where the drive list and the folder list get the volumes and folders they
// show. The real source asks the system; tests put their own in place to make
// a volume or a folder unreadable, which file permissions cannot do for root.
class FolderSource
{
public:
    struct Volume
    {
        QString root;  // absolute, no trailing separator except "/"
        QString label; // may be empty
    };

    virtual ~FolderSource() = default;

    // The volumes a user would pick from, sorted by root path.
    virtual QList<Volume> volumes() const;

    // The names of the visible subfolders of an absolute folder path, in no
    // particular order; throws a Failure naming the folder if it cannot be listed.
    virtual QStringList subfolders(const QString &folder) const;

    // The root of the listed volume that holds path: the longest root that is
    // the path itself or one of its ancestors; "/" when none is.
    QString volumeOf(const QString &path) const;

    static const FolderSource &current();
    // Returns the source used before; nullptr brings back the system's.
    static const FolderSource *setCurrent(const FolderSource *source);
};
