#include "qtspanishtexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool QtSpanishTexts::install(QCoreApplication *app)
{
    auto *translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
