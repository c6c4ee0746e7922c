#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Caracter"));
    window.resize(310, 175);
    window.show();
    return app.exec();
}
