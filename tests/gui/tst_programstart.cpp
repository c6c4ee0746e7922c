#include "forms/programstart.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// The program as it starts: the checks run once the figure window shows, inside
// the program's own application.
class ProgramStartTest : public QObject
{
    Q_OBJECT

private slots:
    // The save's confirmation and every other box of Qt's own buttons.
    void qtsStandardButtonsSpeakSpanish()
    {
        QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("Caracter guardado satisfactoriamente."),
                        QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("Aceptar"));
    }
};

int main(int argc, char *argv[])
{
    // Whatever the user's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int status = 1;
    runProgram(argc, argv, [&](ProgramWindows &) {
        ProgramStartTest test;
        status = QTest::qExec(&test, argc, argv);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    return status;
}

#include "tst_programstart.moc"
