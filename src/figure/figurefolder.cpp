#include "figurefolder.h"

namespace FigureFolder {

QString withSeparator(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString picturePath(const QString &folder)
{
    return withSeparator(folder) + QLatin1String(PictureFileName);
}

QString outlinePath(const QString &folder)
{
    return withSeparator(folder) + QLatin1String(OutlineFileName);
}

} // namespace FigureFolder
