#include "forms/programlifetime.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

// The program ends when its last window of any kind closes, and only then.
class ProgramLifetimeTest : public QObject
{
    Q_OBJECT

private slots:
    void endsWithTheLastWindowOfAnyKind_data()
    {
        QTest::addColumn<Qt::WindowType>("firstKind");
        QTest::addColumn<Qt::WindowType>("lastKind");
        QTest::newRow("tool window left last") << Qt::Window << Qt::Tool;
        QTest::newRow("plain window left last") << Qt::Tool << Qt::Window;
        QTest::newRow("dialog left last") << Qt::Window << Qt::Dialog;
    }
    void endsWithTheLastWindowOfAnyKind()
    {
        QFETCH(Qt::WindowType, firstKind);
        QFETCH(Qt::WindowType, lastKind);
        int ended = 0;
        ProgramLifetime lifetime([&] { ++ended; });
        QPointer<QWidget> first = new QWidget(nullptr, firstKind);
        QPointer<QWidget> last = new QWidget(nullptr, lastKind);
        first->setAttribute(Qt::WA_DeleteOnClose);
        first->show();
        last->show();

        first->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(ended, 0);

        last->hide();
        QCoreApplication::processEvents();
        QCOMPARE(ended, 1);
        delete last;
    }

    // New window flags hide a window and show it again at once.
    void windowShownAgainAtOnceKeepsTheProgram()
    {
        int ended = 0;
        ProgramLifetime lifetime([&] { ++ended; });
        QWidget window;
        window.show();
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.show();
        QCoreApplication::processEvents();
        QCOMPARE(ended, 0);
    }

    void windowsStillOpenAtTheEndAreDeleted()
    {
        QPointer<QWidget> window = new QWidget;
        window->show();
        {
            ProgramLifetime lifetime([] {});
        }
        QVERIFY(window.isNull());
    }
};

QTEST_MAIN(ProgramLifetimeTest)
#include "tst_programlifetime.moc"
