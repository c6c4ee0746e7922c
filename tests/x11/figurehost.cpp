// Shows the figure window over a plain green backdrop and applies each folder
// path read from standard input, answering "applied" or "failed: ..." on standard
// output. Lets the real-X-server tests apply a figure without the open dialog.
#include "forms/applyfigure.h"
#include "forms/character.h"
#include "forms/form.h"
#include "forms/programlifetime.h"
#include "platform/errorbox.h"
#include "platform/platformwindow.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    PlatformWindow::preferXWayland();
    QApplication app(argc, argv);
    ProgramLifetime lifetime;
    ErrorBox::setPresenter([](const Failure &failure) {
        std::printf("failed: %s\n", failure.what());
        std::fflush(stdout);
    });

    QWidget backdrop;
    backdrop.setWindowTitle(QStringLiteral("Fondo"));
    QPalette green = backdrop.palette();
    green.setColor(QPalette::Window, QColor(0, 255, 0));
    backdrop.setPalette(green);
    backdrop.setAutoFillBackground(true);
    backdrop.setGeometry(200, 150, 700, 600);
    backdrop.show();

    // "Salir" ends the host as it ends the program.
    QObject::connect(form<Character>().show(), &Character::exitRequested, &app, &QCoreApplication::quit);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[4096];
        const ssize_t got = read(STDIN_FILENO, line, sizeof line - 1);
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        const QString folder = QString::fromLocal8Bit(line, got).trimmed();
        if (runHandler([&] { ApplyFigure(form<Character>(), folder); })) {
            std::printf("applied\n");
            std::fflush(stdout);
        }
    });
    return app.exec();
}
