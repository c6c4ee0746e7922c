#include "detectionmodule.h"

#include "outlinedetection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

struct Loaded
{
    QString folder;
    OutlineDetection *detector = nullptr;
    QString error;
};

Loaded &loaded()
{
    static Loaded module;
    return module;
}

bool runsFromBuildTree()
{
    const QString build = QFileInfo(QStringLiteral(QUELVARINO_BUILD_DIR)).canonicalFilePath();
    return !build.isEmpty() && QCoreApplication::applicationDirPath().startsWith(build + QLatin1Char('/'));
}

} // namespace

OutlineDetection *DetectionModule::detector()
{
    Loaded &module = loaded();
    if (module.detector)
        return module.detector;
    const QString file = QDir(folder()).filePath(fileName());
    if (!QFileInfo::exists(file)) {
        module.error = QStringLiteral("no se encuentra %1").arg(file);
        return nullptr;
    }
    QPluginLoader loader(file);
    // The instance outlives the loader: the library stays loaded until the program ends.
    QObject *instance = loader.instance();
    module.detector = qobject_cast<OutlineDetection *>(instance);
    if (!instance)
        module.error = loader.errorString();
    else if (!module.detector)
        module.error = QStringLiteral("%1 no es un módulo de detección de esta versión").arg(loader.fileName());
    else
        module.error.clear();
    return module.detector;
}

QString DetectionModule::errorString()
{
    return loaded().error;
}

void DetectionModule::release()
{
    if (OutlineDetection *detector = loaded().detector)
        detector->release();
}

QString DetectionModule::folder()
{
    Loaded &module = loaded();
    if (module.folder.isEmpty())
        module.folder = runsFromBuildTree() ? QStringLiteral(QUELVARINO_BUILD_MODULE_DIR)
                                            : QStringLiteral(QUELVARINO_MODULE_DIR);
    return module.folder;
}

void DetectionModule::setFolder(const QString &folder)
{
    Loaded &module = loaded();
    module.folder = folder;
    module.detector = nullptr;
    module.error.clear();
}

QString DetectionModule::fileName()
{
    return QStringLiteral(QUELVARINO_MODULE_FILE);
}
