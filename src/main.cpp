#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    // The figure is cut to its outline and dragged by moving the window; a Wayland
    // compositor does neither for a client, so go through XWayland when it is there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");

    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Caracter"));
    window.resize(310, 175);
    window.show();
    return app.exec();
}
