#pragma once

#include <QString>
#include <QStringList>

// A figure folder opened and locked, with every file operation that reading it,
// saving into it and putting right a save cut off there make. Each works on the
// folder's descriptor (the *at() calls), so all of them reach the one folder that
// was locked even if its path is renamed or replaced meanwhile. Opening it
// changes nothing in the folder: whoever uses it asks FolderRecovery to put right
// a save cut off there.
//
// The operations return false or -1 and leave errno set on failure.
class FolderHandle
{
public:
    enum class Use {
        // Does not wait: while another instance of the program saves into the
        // folder, the handle holds the folder without the lock, and the folder
        // is read as it stands.
        Reading,
        // Waits for a save by another instance to end.
        Saving,
    };

    // Until the handle is gone, other instances of the program wait to save
    // into the folder. A folder that cannot be opened leaves the handle closed
    // (openError() says why); nothing here throws.
    FolderHandle(const QString &folder, Use use);
    ~FolderHandle();
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;

    bool isOpen() const { return m_folder >= 0; }
    // The lock is held by another instance, saving into the folder: only a
    // handle for Reading, which does not wait for it, finds it so.
    bool anotherInstanceIsSaving() const { return m_anotherInstanceIsSaving; }
    int openError() const { return m_openError; }
    // The path of a file in the folder, to name it in a failure.
    QString filePath(const QString &name) const;

    bool exists(const QString &name) const;
    bool isFolder(const QString &name) const;
    // The size of a plain file, -1 if there is none by that name.
    qint64 fileSize(const QString &name) const;
    // A descriptor for writing a file that did not exist before.
    int createNew(const QString &name) const;
    enum class Links {
        // A link planted under the name fails (ELOOP) rather than lead out of
        // the folder.
        Refused,
        Followed,
    };
    // A descriptor for reading, opened as OpenedFile opens a file: never
    // blocking on a pipe.
    int openToRead(const QString &name, Links links) const;
    // Replaces a file already called `to`.
    bool rename(const QString &from, const QString &to) const;
    // Fails with EEXIST where a file is already called `to`.
    bool renameNew(const QString &from, const QString &to) const;
    bool remove(const QString &name) const;
    // Puts the folder's entries (renames, new and removed files) on the disk.
    bool flush() const;
    QStringList entryNames() const;

private:
    QString m_path;
    int m_folder = -1;
    int m_openError = 0;
    bool m_anotherInstanceIsSaving = false;
};
