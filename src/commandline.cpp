#include "commandline.h"

#include "figure/figurefolder.h"
#include "forms/programwindows.h"
#include "platform/errorbox.h"
#include "runtime/failure.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString Usage = QStringLiteral("Uso: quelvarino [CARPETA]\n");

QString helpText()
{
    return Usage
        + QStringLiteral("\n"
                         "Muestra una figura en el escritorio: un dibujo en una ventana recortada a su\n"
                         "contorno, que se arrastra con el ratón. Sin CARPETA empieza con la tarjeta de\n"
                         "instrucciones; el menú del botón derecho abre figuras y el creador.\n"
                         "\n"
                         "  CARPETA        carpeta de una figura (image.bmp y area.dat), que se abre al\n"
                         "                 empezar como con «Abrir caracter...»\n"
                         "  -h, --help     muestra esta ayuda y termina\n"
                         "  -v, --version  muestra la versión y termina\n"
                         "\n"
                         "Figura de muestra: ")
        + QStringLiteral(QUELVARINO_SAMPLE_FIGURE) + QLatin1Char('\n');
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

CommandLine::CommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({help, version});
    if (!parser.parse(arguments)) {
        m_request = Request::UsageError;
        const QStringList unknown = parser.unknownOptionNames();
        // The only other error is a value given to an option, as in --help=x.
        m_usageError = unknown.isEmpty()
            ? QStringLiteral("las opciones no llevan valor")
            : QStringLiteral("opción desconocida: %1%2")
                  .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), unknown.first());
        return;
    }
    if (parser.isSet(help)) {
        m_request = Request::Help;
        return;
    }
    if (parser.isSet(version)) {
        m_request = Request::Version;
        return;
    }
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1) {
        m_request = Request::UsageError;
        m_usageError = QStringLiteral("se abre una sola carpeta; sobra «%1»").arg(folders.at(1));
    } else if (folders.size() == 1 && folders.first().isEmpty()) {
        m_request = Request::UsageError;
        m_usageError = QStringLiteral("el nombre de la carpeta está vacío");
    } else if (folders.size() == 1) {
        m_figureFolder = folders.first();
    }
}

QStringList CommandLine::arguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::optional<int> CommandLine::answerWithoutWindows() const
{
    if (m_request == Request::Start)
        return std::nullopt;
    if (m_request == Request::Help) {
        print(stdout, helpText());
        return 0;
    }
    if (m_request == Request::Version) {
        print(stdout, QStringLiteral("Quelvarino " QUELVARINO_VERSION "\n"));
        return 0;
    }
    print(stderr, QStringLiteral("quelvarino: ") + m_usageError + QLatin1Char('\n') + Usage
                      + QStringLiteral("Más información: quelvarino --help\n"));
    return 2;
}

void CommandLine::openFigure(ProgramWindows &windows) const
{
    if (m_figureFolder.isEmpty())
        return;
    runHandler([&] {
        // The open dialog offers only folders that exist; a name typed on the
        // command line (or left in an autostart entry) may not, and saying so
        // is clearer than naming the "area.dat" missing in it.
        if (!QFileInfo(m_figureFolder).isDir())
            throw Failure(Failure::Kind::FolderNotFound, m_figureFolder);
        windows.applyFigure(FigureFolder::withSeparator(m_figureFolder));
    });
}
