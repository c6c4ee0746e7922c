#include "x11support.h"

#include <QTest>

// The real program starts on a real X server and shows its figure window.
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
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_x11_startup.moc"
