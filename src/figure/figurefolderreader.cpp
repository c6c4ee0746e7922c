#include "figurefolderreader.h"

#include "figure/figurefolder.h"
#include "figure/picturefile.h"

FigureFolderReader::FigureFolderReader(const QString &folder)
    : m_folder(folder)
    , m_handle(folder, FolderHandle::Use::Reading)
{
}

QString FigureFolderReader::outlinePath() const
{
    return FigureFolder::outlinePath(m_folder);
}

QString FigureFolderReader::picturePath() const
{
    return FigureFolder::picturePath(m_folder);
}

Outline FigureFolderReader::readOutline() const
{
    return OutlineFile::read(outlinePath());
}

QImage FigureFolderReader::readPicture() const
{
    return PictureFile::load(picturePath());
}
