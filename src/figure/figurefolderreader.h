#pragma once

#include "figure/folderhandle.h"
#include "figure/outlinefile.h"

#include <QImage>
#include <QString>

// A figure folder ready to read: a save into it that was cut off is put right
// first, and while the reader lives another instance of the program that saves
// into the folder waits, so that a whole pair is read. A folder that another
// instance is saving into already, or that the program may not write into, is
// read as it stands.
class FigureFolderReader
{
public:
    explicit FigureFolderReader(const QString &folder);

    QString outlinePath() const;
    QString picturePath() const;

    // OutlineFile::read of "area.dat". Throws Failure.
    Outline readOutline() const;
    // PictureFile::load of "image.bmp". Throws Failure.
    QImage readPicture() const;

private:
    QString m_folder;
    FolderHandle m_handle;
};
