#pragma once

#include "figure/folderhandle.h"
#include "figure/outlinefile.h"

#include <QImage>
#include <QString>

// A figure folder open to read its files through the folder's descriptor. While
// the reader lives another instance of the program that saves into the folder
// waits, so that a whole pair is read; a folder that another instance is saving
// into already is read as it stands. Opening it changes nothing in the folder.
class FigureFolderReader
{
public:
    explicit FigureFolderReader(const QString &folder);

    // Has FolderRecovery finish or undo a save cut off in the folder, so that
    // the pair read next is whole. A folder that the program may not write
    // into is left as it stands.
    void finishOrUndoCutOffSave() const;

    QString outlinePath() const;
    QString picturePath() const;

    // OutlineFile's reading of "area.dat". Throws Failure.
    Outline readOutline() const;
    // PictureFile's loading of "image.bmp". Throws Failure.
    QImage readPicture() const;

private:
    // A descriptor for the file `name` in the folder, or -1 with errno set.
    int openToRead(const char *name) const;

    QString m_folder;
    FolderHandle m_handle;
};
