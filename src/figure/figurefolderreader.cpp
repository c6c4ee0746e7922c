#include "figurefolderreader.h"

#include "figure/figurefolder.h"
#include "figure/folderrecovery.h"
#include "figure/picturefile.h"

#include <cerrno>

FigureFolderReader::FigureFolderReader(const QString &folder)
    : m_folder(folder)
    , m_handle(folder, FolderHandle::Use::Reading)
{
}

void FigureFolderReader::finishOrUndoCutOffSave() const
{
    FolderRecovery::finishOrUndoCutOffSave(m_handle);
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
    return OutlineFile::readOpened(openToRead(FigureFolder::OutlineFileName), outlinePath());
}

QImage FigureFolderReader::readPicture() const
{
    return PictureFile::loadOpened(openToRead(FigureFolder::PictureFileName), picturePath());
}

// A file in a folder that is not there, or is not a folder, is not found.
int FigureFolderReader::openToRead(const char *name) const
{
    if (m_handle.isOpen())
        return m_handle.openToRead(QLatin1String(name), FolderHandle::Links::Followed);
    errno = m_handle.openError() == ENOTDIR ? ENOENT : m_handle.openError();
    return -1;
}
