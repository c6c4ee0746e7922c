#pragma once

#include <QString>

class SaveJournal;

// A save into a figure folder that was cut off (a crash, a power cut, the
// program killed) leaves its journal and side files there; whoever uses the
// folder next puts it right first. With a journal whose two new files are whole
// the save is finished, else the previous pair is put back; then the journal
// and every side file go. Side files with no journal come from a save cut off
// before it renamed anything, and simply go. Only side files as a save names
// them are ever renamed or removed, whatever the journal says.
//
// Nothing here fails: a folder the program may not write into, or cannot open,
// is left as it stands for the reader to read.
class FolderRecovery
{
public:
    enum class Use {
        // Does not wait: while another instance of the program saves into the
        // folder, it is read as it stands.
        Reading,
        // Waits for a save by another instance to end.
        Saving,
    };

    // Locks the folder and puts it right. Until the object is gone, other
    // instances of the program wait to save into it.
    FolderRecovery(const QString &folder, Use use);
    ~FolderRecovery();
    FolderRecovery(const FolderRecovery &) = delete;
    FolderRecovery &operator=(const FolderRecovery &) = delete;

    // The folder, open for flushing; -1 if it could not be opened (openError()
    // says why) or, for Reading, another instance is saving into it.
    int descriptor() const { return m_folder; }
    int openError() const { return m_openError; }

private:
    void recover();
    bool isWhole(const QString &side, const char *target, qint64 size) const;
    bool finish(const SaveJournal &journal);
    bool undo(const SaveJournal &journal);
    void removeSideFiles();

    QString m_path;
    int m_folder = -1;
    int m_openError = 0;
};
