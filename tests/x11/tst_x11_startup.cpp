#include "x11support.h"

#include <QTest>

// The real program starts on a real X server and shows its figure window, which
// drags with the left and middle buttons and offers its menu on the right one.
class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheFigureWindow()
    {
        X11::Program program;
        const unsigned long window = X11::waitForWindow(QStringLiteral("Caracter"));
        QVERIFY(window != 0);
        X11::screenshot(QStringLiteral("startup"));
        QCOMPARE(X11::windowGeometry(window).size(), QSize(310, 175));
        // A plain top-level window, which desktops give a task-bar button.
        QCOMPARE(X11::windowTypes(window), QStringList{"_NET_WM_WINDOW_TYPE_NORMAL"});
        QCOMPARE(X11::transientFor(window), 0ul);
        // The card's top-left pixel: the gradient's first colour.
        QTRY_COMPARE_WITH_TIMEOUT(X11::pixelAt(X11::windowGeometry(window).x(), X11::windowGeometry(window).y()),
                                  0x002a69u, X11::PatienceMs);
    }

    void dragsFollowThePointer_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << 1;
        QTest::newRow("middle") << 2;
    }
    void dragsFollowThePointer()
    {
        QFETCH(int, button);
        X11::Program program;
        const unsigned long window = X11::waitForWindow(QStringLiteral("Caracter"));
        QVERIFY(window != 0);
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(window).topLeft(), QPoint(0, 0), X11::PatienceMs);

        // Away from (0,0) first, then a second drag measured from there.
        X11::drag(button, {100, 80}, {337, 251});
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(window).topLeft(), QPoint(237, 171), X11::PatienceMs);
        X11::drag(button, {300, 200}, {251, 303});
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(window).topLeft(), QPoint(188, 274), X11::PatienceMs);
        QCOMPARE(X11::windowGeometry(window).size(), QSize(310, 175));
    }

    // The menu pops up at the pointer; its last item, "Salir", ends the program.
    void rightPressShowsTheMenuAndSalirEnds()
    {
        X11::Program program;
        const unsigned long window = X11::waitForWindow(QStringLiteral("Caracter"));
        QVERIFY(window != 0);
        X11::drag(1, {100, 80}, {300, 280});
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(window).topLeft(), QPoint(200, 200), X11::PatienceMs);

        const QPoint pointer(480, 350);
        const QPoint belowMenu = pointer + QPoint(40, 60);
        QCOMPARE(X11::pixelAt(belowMenu.x(), belowMenu.y()), 0u);
        X11::click(pointer, 3);
        QTRY_VERIFY_WITH_TIMEOUT(X11::pixelAt(belowMenu.x(), belowMenu.y()) != 0u, X11::PatienceMs);
        X11::screenshot(QStringLiteral("context-menu"));
        // A right press starts no drag: the window has not moved.
        X11::movePointer(QPoint(700, 700));
        QCOMPARE(X11::windowGeometry(window).topLeft(), QPoint(200, 200));

        X11::keys(QStringLiteral("Up Return"));
        QTRY_COMPARE_WITH_TIMEOUT(program.process().state(), QProcess::NotRunning, X11::PatienceMs);
        QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process().exitCode(), 0);
    }

    void salirEndsEvenWithTheOpenDialogOpen()
    {
        X11::Program program;
        const unsigned long window = X11::waitForWindow(QStringLiteral("Caracter"));
        QVERIFY(window != 0);
        X11::drag(1, {100, 80}, {600, 480});
        QTRY_COMPARE_WITH_TIMEOUT(X11::windowGeometry(window).topLeft(), QPoint(500, 400), X11::PatienceMs);

        QVERIFY(X11::chooseMenuItem(QPoint(550, 450), QStringLiteral("Abrir caracter")));
        QVERIFY(X11::waitForWindow(QStringLiteral("Seleccionar caracter")) != 0);

        QVERIFY(X11::chooseMenuItem(QPoint(550, 450), QStringLiteral("Salir")));
        QTRY_COMPARE_WITH_TIMEOUT(program.process().state(), QProcess::NotRunning, X11::PatienceMs);
        QCOMPARE(program.process().exitCode(), 0);
    }

    // Closing its only window ends the program cleanly, which in the sanitizer
    // build also means nothing leaked.
    void closingTheWindowEndsCleanly()
    {
        X11::Program program;
        const unsigned long window = X11::waitForWindow(QStringLiteral("Caracter"));
        QVERIFY(window != 0);
        X11::closeWindow(window);
        QCOMPARE(program.waitForExit(), 0);
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_x11_startup.moc"
