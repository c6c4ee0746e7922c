#include "controls.h"
#include "x11support.h"

#include <QTest>
#include <QThread>


namespace {

const QString AboutTitle = QStringLiteral("Acerca de...");

bool withinALevel(unsigned int pixel, unsigned int expected)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((pixel >> shift) & 0xff) - int((expected >> shift) & 0xff)) > 1)
            return false;
    return true;
}

// The band colours at the window's edges (0xRRGGBB): row 0 lies under the first
// bands, row 280 under the last but two; both carry their end's colour.
constexpr unsigned int TopColor = 0x008A5C;    // &H005C8A00
constexpr unsigned int BottomColor = 0x5774AE; // &H00AE7457

QString edgeRowsFault(QRect about)
{
    for (int x = 0; x < about.width(); x += 4) {
        for (auto [y, expected] : {std::pair{0, TopColor}, std::pair{about.height() - 1, BottomColor}}) {
            const unsigned int pixel = X11::pixelAt(about.x() + x, about.y() + y);
            if (!withinALevel(pixel, expected))
                return QStringLiteral("pixel (%1, %2) is #%3").arg(x).arg(y).arg(pixel, 6, 16, QLatin1Char('0'));
        }
    }
    return {};
}

} // namespace

// "Acerca de..." from the figure window's menu, on a real X server.
class AboutX11Test : public QObject
{
    Q_OBJECT

private slots:
    void showsModallyClosesAndPaintsAgain()
    {
        X11::Program program;
        const unsigned long figure = X11::waitForWindow(QStringLiteral("Caracter"));
        QVERIFY(figure);
        // The about box opens at (0, 0) too: move the figure clear of it.
        X11::drag(1, QPoint(100, 100), QPoint(600, 500));
        QVERIFY(X11::waitUntil([&] { return X11::windowGeometry(figure).topLeft() == QPoint(500, 400); }));

        const unsigned long about = openAbout();
        QVERIFY(about);
        const QRect box = X11::windowGeometry(about);
        QCOMPARE(box.size(), QSize(377, 281));
        X11::screenshot(QStringLiteral("about-shown"));
        QString fault;
        QVERIFY2(X11::waitUntil([&] { return (fault = edgeRowsFault(box)).isEmpty(); }), qPrintable(fault));

        // Modal: the figure does not follow a drag while the box is open.
        X11::drag(1, QPoint(650, 450), QPoint(700, 300));
        // A move that does not come has no moment to wait for: a bounded pause
        // gives a wrong one the time to show.
        QThread::msleep(300);
        QCOMPARE(X11::windowGeometry(figure).topLeft(), QPoint(500, 400));

        clickAceptar(box);
        QVERIFY(X11::waitUntil([] { return !X11::isShown(AboutTitle); }));
        X11::screenshot(QStringLiteral("about-closed"));
        X11::drag(1, QPoint(650, 450), QPoint(700, 400));
        QVERIFY(X11::waitUntil([&] { return X11::windowGeometry(figure).topLeft() == QPoint(550, 350); }));

        const unsigned long again = openAbout(QPoint(700, 400));
        QVERIFY(again);
        QVERIFY2(X11::waitUntil([&] { return (fault = edgeRowsFault(X11::windowGeometry(again))).isEmpty(); }),
                 qPrintable(fault));
        X11::screenshot(QStringLiteral("about-reopened"));
        clickAceptar(X11::windowGeometry(again));
        QVERIFY(X11::waitUntil([] { return !X11::isShown(AboutTitle); }));
        QCOMPARE(program.process().state(), QProcess::Running);
    }

private:
    static unsigned long openAbout(QPoint at = QPoint(650, 450))
    {
        if (!X11::chooseMenuItem(at, AboutTitle))
            return 0;
        X11::screenshot(QStringLiteral("about-chosen"));
        return X11::waitForWindow(AboutTitle);
    }

    static void clickAceptar(QRect about)
    {
        X11::click(about.topLeft() + X11::Controls::aceptar());
    }
};

QTEST_GUILESS_MAIN(AboutX11Test)
#include "tst_x11_about.moc"
