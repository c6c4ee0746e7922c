#include "../figurefolder.h"
#include "controls.h"
#include "x11support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// A figure whose outline has a notch, so a plain rectangle would not match it.
const QPolygon Outline({QPoint(10, 5), QPoint(110, 5), QPoint(110, 80), QPoint(60, 40), QPoint(10, 80)});
const QSize PictureSize(120, 90);

void writeFigure(const QString &folder)
{
    QImage picture(PictureSize, QImage::Format_RGB32);
    picture.fill(qRgb(30, 160, 60));
    QPainter painter(&picture);
    painter.setBrush(QColor(250, 200, 0));
    painter.drawPolygon(Outline);
    painter.end();
    QVERIFY(FigureFolder::write(folder, picture, Outline));
}

} // namespace

// From the figure window's menu through the open dialog to a figure on the desktop.
class OpenCharX11Test : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_temp.isValid());
        m_start = m_temp.filePath(QStringLiteral("inicio"));
        writeFigure(m_start + QStringLiteral("/figura"));
        QDir().mkpath(m_start + QStringLiteral("/vacia"));
    }

    void abrirCutsTheFigureWindowToTheOutline()
    {
        X11::Program program(m_start);
        const unsigned long figure = openDialogFromTheMenu();
        QVERIFY(figure);
        const unsigned long dialog = X11::waitForWindow(QStringLiteral("Seleccionar caracter"));
        QVERIFY(dialog);
        QCOMPARE(X11::windowGeometry(dialog).size(), QSize(434, 321));
        X11::screenshot(QStringLiteral("openchar-shown"));

        // Focus starts on the drive list; the folder list opens "figura", its first subfolder.
        QVERIFY(X11::waitForFocus(dialog));
        X11::keys(QStringLiteral("Tab Down Return"));
        X11::screenshot(QStringLiteral("openchar-figura-opened"));
        X11::click(X11::windowGeometry(dialog).topLeft() + X11::Controls::abrir());

        QVERIFY(X11::waitUntil([&] { return X11::windowGeometry(figure).size() == PictureSize; }));
        QVERIFY(X11::waitUntil([] { return !X11::isShown(QStringLiteral("Seleccionar caracter")); }));
        const QRegion expected = QRegion(Outline, Qt::OddEvenFill) & QRegion(QRect(QPoint(0, 0), PictureSize));
        QVERIFY(X11::waitUntil([&] { return X11::boundingShape(figure) == expected; }));
        X11::screenshot(QStringLiteral("openchar-figure-applied"));
    }

    void folderWithoutOutlineShowsTheErrorAndChangesNothing()
    {
        X11::Program program(m_start);
        const unsigned long figure = openDialogFromTheMenu();
        QVERIFY(figure);
        const unsigned long dialog = X11::waitForWindow(QStringLiteral("Seleccionar caracter"));
        QVERIFY(dialog);
        const QRect figureBefore = X11::windowGeometry(figure);
        const QRegion shapeBefore = X11::boundingShape(figure);

        QVERIFY(X11::waitForFocus(dialog));
        X11::keys(QStringLiteral("Tab Down Down Return"));
        X11::click(X11::windowGeometry(dialog).topLeft() + X11::Controls::abrir());
        const unsigned long box = X11::waitForWindow(QStringLiteral("Quelvarino"));
        QVERIFY(box);
        X11::screenshot(QStringLiteral("openchar-error-box"));

        QVERIFY(X11::isShown(QStringLiteral("Seleccionar caracter")));
        QCOMPARE(X11::windowGeometry(figure), figureBefore);
        QCOMPARE(X11::boundingShape(figure), shapeBefore);
        QCOMPARE(program.process().state(), QProcess::Running);
    }

    void titleLabelDragsAndCloseImageCloses()
    {
        X11::Program program(m_start);
        const unsigned long figure = openDialogFromTheMenu();
        QVERIFY(figure);
        const unsigned long dialog = X11::waitForWindow(QStringLiteral("Seleccionar caracter"));
        QVERIFY(dialog);
        const QRect figureBefore = X11::windowGeometry(figure);
        const QPoint start = X11::windowGeometry(dialog).topLeft();

        // Any button drags by the title label, one to one with the pointer.
        const QPoint title = X11::Controls::openCharTitle();
        X11::drag(3, start + title, start + title + QPoint(150, 80));
        QVERIFY(X11::waitUntil([&] { return X11::windowGeometry(dialog).topLeft() == start + QPoint(150, 80); }));
        // The band right of the label is no handle.
        const QPoint moved = X11::windowGeometry(dialog).topLeft();
        X11::drag(1, moved + X11::Controls::openCharBand(), moved + QPoint(300, 200));
        // A move that does not come has no moment to wait for: a bounded pause
        // gives a wrong one the time to show.
        QThread::msleep(200);
        QCOMPARE(X11::windowGeometry(dialog).topLeft(), moved);
        X11::screenshot(QStringLiteral("openchar-dragged"));

        X11::click(moved + X11::Controls::openCharClose());
        QVERIFY(X11::waitUntil([] { return !X11::isShown(QStringLiteral("Seleccionar caracter")); }));
        QCOMPARE(X11::windowGeometry(figure), figureBefore);
        QCOMPARE(program.process().state(), QProcess::Running);
    }

    // A value of four million letters with no line end: the box comes at once,
    // fits the screen, and the program goes on.
    void endlessValueShowsAShortBoxThatFitsTheScreen()
    {
        const QString folder = m_start + QStringLiteral("/zeta");
        writeFigure(folder);
        QFile outline(folder + QStringLiteral("/area.dat"));
        QVERIFY(outline.open(QIODevice::WriteOnly | QIODevice::Truncate));
        outline.write("6\r\n" + QByteArray(4'000'000, 'x'));
        outline.close();

        X11::Program program(m_start);
        const unsigned long figure = openDialogFromTheMenu();
        QVERIFY(figure);
        const unsigned long dialog = X11::waitForWindow(QStringLiteral("Seleccionar caracter"));
        QVERIFY(dialog);
        const QRect figureBefore = X11::windowGeometry(figure);

        QVERIFY(X11::waitForFocus(dialog));
        X11::keys(QStringLiteral("Tab Down Down Down Return"));
        X11::click(X11::windowGeometry(dialog).topLeft() + X11::Controls::abrir());
        const unsigned long box = X11::waitForWindow(QStringLiteral("Quelvarino"));
        QVERIFY(box);
        const QRect screen(QPoint(0, 0), QSize(1280, 1024));
        QVERIFY(X11::waitUntil([&] { return !X11::windowGeometry(box).isEmpty(); }));
        const QRect shown = X11::windowGeometry(box);
        QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
        QVERIFY(shown.height() < 300);
        X11::screenshot(QStringLiteral("openchar-endless-value-box"));

        QVERIFY(X11::waitForFocus(box));
        X11::keys(QStringLiteral("Return"));
        QVERIFY(X11::waitUntil([] { return !X11::isShown(QStringLiteral("Quelvarino")); }));
        QCOMPARE(program.process().state(), QProcess::Running);
        QVERIFY(X11::isShown(QStringLiteral("Seleccionar caracter")));
        QCOMPARE(X11::windowGeometry(figure), figureBefore);
    }

private:
    // Moves the figure window clear of where the dialog opens, then picks
    // "Abrir caracter", the first entry of its context menu. Returns the figure window.
    unsigned long openDialogFromTheMenu()
    {
        const unsigned long figure = X11::waitForWindow(QStringLiteral("Caracter"));
        if (!figure)
            return 0;
        X11::drag(1, QPoint(100, 100), QPoint(600, 500));
        if (!X11::waitUntil([&] { return X11::windowGeometry(figure).topLeft() == QPoint(500, 400); }))
            return 0;
        return X11::chooseMenuItem(QPoint(650, 450), QStringLiteral("Abrir caracter")) ? figure : 0;
    }

    QTemporaryDir m_temp;
    QString m_start;
};

QTEST_GUILESS_MAIN(OpenCharX11Test)
#include "tst_x11_openchar.moc"
