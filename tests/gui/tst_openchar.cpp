#include "../figurefolder.h"
#include "figure/outlinefile.h"
#include "figure/picturefile.h"
#include "folders/drivelist.h"
#include "folders/folderlist.h"
#include "folders/foldersource.h"
#include "forms/character.h"
#include "forms/form.h"
#include "forms/openchar.h"
#include "forms/programwindows.h"
#include "platform/errorbox.h"
#include "resources/closeicon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Grey = qRgb(128, 128, 128);
const QRgb Violet = qRgb(156, 120, 255);
const QRgb LightGrey = qRgb(192, 192, 192);

template <typename T>
T *control(const char *name)
{
    return form<OpenChar>().window()->findChild<T *>(QLatin1String(name));
}

// A 40 x 30 picture and a triangle outline.
void writeFigure(const QString &folder)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 30));
    QVERIFY(FigureFolder::write(folder, picture, QPolygon({{0, 0}, {39, 0}, {20, 29}})));
}

struct HostileFolder
{
    QByteArray outline;
    qint64 pictureBytes = 0; // a picture file of this size instead of a good one
};

} // namespace

Q_DECLARE_METATYPE(HostileFolder)
Q_DECLARE_METATYPE(Failure::Kind)

class OpenCharTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_temp.isValid());
        m_start = QDir::cleanPath(m_temp.filePath(QStringLiteral("inicio")));
        QDir().mkpath(m_start + QStringLiteral("/otra"));
        writeFigure(m_start + QStringLiteral("/figura"));
        m_previousDirectory = QDir::currentPath();
        QDir::setCurrent(m_start);
        m_failures.clear();
        m_previousPresenter = ErrorBox::setPresenter([this](const Failure &f) { m_failures.append(f); });
    }

    void cleanup()
    {
        form<OpenChar>().unload();
        form<Character>().unload();
        ErrorBox::setPresenter(m_previousPresenter);
        QDir::setCurrent(m_previousDirectory);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Label1") << "Label1" << QRect(8, 8, 369, 17);
        QTest::newRow("Image1") << "Image1" << QRect(408, 8, 32, 32);
        QTest::newRow("Drive1") << "Drive1" << QRect(24, 40, 385, 21);
        QTest::newRow("Dir1") << "Dir1" << QRect(24, 64, 385, 201);
        QTest::newRow("Command1") << "Command1" << QRect(24, 280, 81, 25);
        QTest::newRow("Command2") << "Command2" << QRect(120, 280, 81, 25);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        form<OpenChar>().load();
        OpenChar *window = form<OpenChar>().window();
        auto *widget = window->findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()), geometry);
    }

    void windowAndControls()
    {
        OpenChar *dialog = form<OpenChar>().show();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Seleccionar caracter"));
        QCOMPARE(dialog->size(), QSize(434, 321));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(dialog->windowType(), Qt::Tool);
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(control<QLabel>("Label1")->text(), QStringLiteral("Abrir caracter de disco"));
        QCOMPARE(control<QPushButton>("Command1")->text(), QStringLiteral("Abrir"));
        QCOMPARE(control<QPushButton>("Command2")->text(), QStringLiteral("Cancelar"));
        for (const char *name : {"Command1", "Command2"}) {
            QVERIFY(!control<QPushButton>(name)->isDefault());
            QVERIFY(!control<QPushButton>(name)->autoDefault());
        }

        QCOMPARE(dialog->focusWidget(), control<QWidget>("Drive1"));
        for (const char *next : {"Dir1", "Command1", "Command2", "Drive1"}) {
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            QCOMPARE(dialog->focusWidget(), control<QWidget>(next));
        }
        QCOMPARE(control<QLabel>("Label1")->focusPolicy(), Qt::NoFocus);

        // Asked for again while open: the same window.
        QCOMPARE(form<OpenChar>().show(), dialog);
    }

    void borderOnTheOutermostPixels()
    {
        const QImage shown = form<OpenChar>().load()->grab().toImage();
        QCOMPARE(shown.size(), QSize(434, 321));
        for (int x = 1; x < 433; ++x) {
            QCOMPARE(shown.pixel(x, 0), White);
            QCOMPARE(shown.pixel(x, 320), Grey);
        }
        for (int y = 1; y < 320; ++y) {
            QCOMPARE(shown.pixel(0, y), White);
            QCOMPARE(shown.pixel(433, y), Grey);
        }
        // Just inside, the background: band on top, button face below.
        QCOMPARE(shown.pixel(300, 1), Violet);
        QCOMPARE(shown.pixel(200, 319), form<OpenChar>().window()->palette().color(QPalette::Button).rgb());
    }

    void bandCutAtTheRightEdge()
    {
        const QImage shown = form<OpenChar>().load()->grab().toImage();
        // Row 0 is under the border; on row 1 the cut has moved left by under a pixel.
        QCOMPARE(shown.pixel(407, 1), Violet);
        QCOMPARE(shown.pixel(409, 1), LightGrey);
        QCOMPARE(shown.pixel(387, 28), Violet);
        QCOMPARE(shown.pixel(388, 28), LightGrey);
        // The grey runs to the last column before the border.
        QCOMPARE(shown.pixel(432, 28), LightGrey);
        QCOMPARE(shown.pixel(432, 29), form<OpenChar>().window()->palette().color(QPalette::Button).rgb());
    }

    void closeButtonOverTheBand()
    {
        OpenChar *dialog = form<OpenChar>().load();
        const QImage shown = dialog->grab().toImage();
        control<QLabel>("Image1")->hide();
        const QImage bare = dialog->grab().toImage();
        const QImage &icon = CloseIcon::image();
        QRect opaque;
        for (int y = 8; y < 40; ++y) {
            for (int x = 408; x < 434; ++x) {
                const QRgb iconPixel = icon.pixel(x - 408, y - 8);
                const QRgb expected = qAlpha(iconPixel) == 255 ? iconPixel : bare.pixel(x, y);
                QCOMPARE(shown.pixel(x, y), expected);
                if (shown.pixel(x, y) != bare.pixel(x, y))
                    opaque |= QRect(x, y, 1, 1);
            }
        }
        QCOMPARE(opaque, QRect(QPoint(408, 8), QPoint(424, 24)));
        QCOMPARE(shown.pixel(416, 8), White);
        QCOMPARE(shown.pixel(424, 16), Grey);
    }

    void closingUnloadsAndReopensFresh_data()
    {
        QTest::addColumn<QString>("closer");
        QTest::newRow("Cancelar") << "Command2";
        QTest::newRow("close image") << "Image1";
    }

    void closingUnloadsAndReopensFresh()
    {
        QFETCH(QString, closer);
        OpenChar *dialog = form<OpenChar>().show();
        const QString volume = FolderSource::current().volumeOf(m_start);
        QCOMPARE(control<FolderList>("Dir1")->path(), m_start);
        QCOMPARE(control<DriveList>("Drive1")->drive(), volume);

        control<FolderList>("Dir1")->setPath(m_start + QStringLiteral("/otra"));
        QPointer<OpenChar> first = dialog;
        QTest::mouseClick(dialog->findChild<QWidget *>(closer), Qt::LeftButton, {}, QPoint(8, 8));
        QTRY_VERIFY(first.isNull());
        QVERIFY(!form<OpenChar>().isLoaded());
        QVERIFY(!form<Character>().isLoaded());
        QVERIFY(m_failures.isEmpty());

        form<OpenChar>().show();
        QCOMPARE(control<FolderList>("Dir1")->path(), m_start);
        QCOMPARE(control<DriveList>("Drive1")->drive(), volume);
        QCOMPARE(form<OpenChar>().window()->grab().toImage().pixel(200, 0), White);
    }

    void abrirUsesTheOpenedFolderNotTheHighlightedOne()
    {
        form<OpenChar>().show();
        auto *folders = control<FolderList>("Dir1");
        const QList<QListWidgetItem *> found = folders->findItems(QStringLiteral("figura"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        folders->setCurrentItem(found.first());

        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(m_failures.size(), 1);
        QCOMPARE(m_failures.first().kind(), Failure::Kind::FileNotFound);
        QCOMPARE(m_failures.first().subject(), m_start + QStringLiteral("/area.dat"));
        QVERIFY(form<OpenChar>().isLoaded());
        QVERIFY(!form<Character>().isLoaded());

        QTest::keyClick(folders, Qt::Key_Return);
        QCOMPARE(folders->path(), m_start + QStringLiteral("/figura"));
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(m_failures.size(), 1);
        QTRY_VERIFY(!form<OpenChar>().isLoaded());
        QVERIFY(form<Character>().isLoaded());
        QCOMPARE(form<Character>().window()->width(), 40);

        // The next showing starts over at the default folder, not at the one used.
        form<OpenChar>().show();
        QCOMPARE(control<FolderList>("Dir1")->path(), m_start);
    }

    // Folders made to hurt: each fails at once with a short Spanish box that fits
    // the screen, and leaves the figure window and the dialog as they were.
    void hostileFolderFailsShortAndSpanish_data()
    {
        QTest::addColumn<HostileFolder>("folder");
        QTest::addColumn<Failure::Kind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("quoted"); // the value quoted, or empty where the path is named alone
        QTest::addColumn<QString>("detail");
        const QString area = QStringLiteral("area.dat"), image = QStringLiteral("image.bmp");
        const QString ellipsis(QChar(0x2026));
        QTest::newRow("endless value") << HostileFolder{"6\r\n" + QByteArray(4'000'000, 'x')}
                                       << Failure::Kind::NotANumber << area
                                       << QString(40, QLatin1Char('x')) + ellipsis << QStringLiteral("Línea 2.");
        QTest::newRow("endless digits") << HostileFolder{"6\r\n" + QByteArray(4'000'000, '7')}
                                        << Failure::Kind::Overflow << area
                                        << QString(40, QLatin1Char('7')) + ellipsis << QStringLiteral("Línea 2.");
        QTest::newRow("zero bytes") << HostileFolder{QByteArray(4'000'000, '\0')} << Failure::Kind::NotANumber
                                    << area << QStringLiteral("\\x00").repeated(10) + ellipsis
                                    << QStringLiteral("Línea 1.");
        QTest::newRow("control characters in a value")
            << HostileFolder{"6\r\n\x1b]0;hola\x07\r\n"} << Failure::Kind::NotANumber << area
            << QStringLiteral("\\x1B]0;hola\\x07") << QStringLiteral("Línea 2.");
        QTest::newRow("over the size limit")
            << HostileFolder{"2\r\n" + QByteArray(OutlineFile::MaxFileBytes, '1')} << Failure::Kind::FileTooLarge
            << area << QString() << QStringLiteral("El máximo es de 4 MiB.");
        QByteArray tooManyPoints = "1000000000\r\n";
        for (qsizetype i = 0; i <= OutlineFile::MaxPointsRead; ++i)
            tooManyPoints += "10\r\n20\r\n";
        QTest::newRow("over the point limit") << HostileFolder{tooManyPoints} << Failure::Kind::OutlineTooLong
                                              << area << QString() << QStringLiteral("El máximo es de 100.000 puntos.");
        QTest::newRow("picture over the size limit")
            << HostileFolder{"6\r\n0\r\n0\r\n9\r\n0\r\n0\r\n9\r\n", PictureFile::MaxFileBytes + 1}
            << Failure::Kind::FileTooLarge << image << QString() << QStringLiteral("El máximo es de 128 MiB.");
        QTest::newRow("picture Qt cannot read")
            << HostileFolder{"6\r\n0\r\n0\r\n9\r\n0\r\n0\r\n9\r\n", 1000} << Failure::Kind::BadPicture
            << image << QString() << QStringLiteral("No es una imagen de un formato conocido.");
    }
    void hostileFolderFailsShortAndSpanish()
    {
        QFETCH(HostileFolder, folder);
        QFETCH(Failure::Kind, kind);
        QFETCH(QString, file);
        QFETCH(QString, quoted);
        QFETCH(QString, detail);
        const QString path = m_start + QStringLiteral("/hostil");
        writeFigure(path);
        QFile outline(path + QStringLiteral("/area.dat"));
        QVERIFY(outline.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(outline.write(folder.outline), folder.outline.size());
        outline.close();
        if (folder.pictureBytes) {
            // Holes, not bytes: the size alone must be enough to refuse it.
            QFile picture(path + QStringLiteral("/image.bmp"));
            QVERIFY(picture.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(picture.resize(folder.pictureBytes));
        }

        Character *figure = form<Character>().show();
        const QSize sizeBefore = figure->size();
        const QRegion maskBefore = figure->mask();
        const qint64 pictureBefore = figure->image()->pixmap().cacheKey();
        bool busyOverTheBox = true;
        ErrorBox::setPresenter([&](const Failure &failure) {
            m_failures.append(failure);
            busyOverTheBox = QGuiApplication::overrideCursor() != nullptr;
        });
        form<OpenChar>().show();
        control<FolderList>("Dir1")->setPath(path);
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);

        QCOMPARE(m_failures.size(), 1);
        const Failure &failure = m_failures.first();
        QCOMPARE(failure.kind(), kind);
        const QString filePath = path + QLatin1Char('/') + file;
        QCOMPARE(failure.subject(), quoted.isEmpty() ? filePath : QStringLiteral("«%1» en %2").arg(quoted, filePath));
        QCOMPARE(failure.detail(), detail);
        QVERIFY(!busyOverTheBox);

        // The box itself: our Spanish sentence first, each line short enough to
        // stay on one line, the whole box inside the screen.
        const std::unique_ptr<QMessageBox> box = ErrorBox::create(failure);
        const QStringList lines = box->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], Failure::kindText(kind));
        QCOMPARE(lines[2], detail);
        QVERIFY(lines[1] == failure.subject() || lines[1].contains(QChar(0x2026)));
        QVERIFY(box->text().size() < 200);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), QStringLiteral("Aceptar"));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY2(box->screen()->availableGeometry().contains(box->frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2").arg(box->width()).arg(box->height())));

        QVERIFY(form<OpenChar>().isLoaded());
        QCOMPARE(figure->size(), sizeBefore);
        QCOMPARE(figure->mask(), maskBefore);
        QCOMPARE(figure->image()->pixmap().cacheKey(), pictureBefore);
        QVERIFY(!figure->windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    void failedAbrirLeavesTheFigureWindowAsItWas()
    {
        form<Character>().show();
        const QSize before = form<Character>().window()->size();
        const QRegion maskBefore = form<Character>().window()->mask();
        QFile::remove(m_start + QStringLiteral("/figura/image.bmp"));
        form<OpenChar>().show();
        control<FolderList>("Dir1")->setPath(m_start + QStringLiteral("/figura"));
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(m_failures.size(), 1);
        QVERIFY(m_failures.first().subject().endsWith(QStringLiteral("/figura/image.bmp")));
        QVERIFY(form<OpenChar>().isLoaded());
        QCOMPARE(form<Character>().window()->size(), before);
        QCOMPARE(form<Character>().window()->mask(), maskBefore);
    }

private:
    // "Abrir" reaches the figure window through the program's wiring.
    ProgramWindows m_windows{[] {}};
    QTemporaryDir m_temp;
    QString m_start;
    QString m_previousDirectory;
    QList<Failure> m_failures;
    ErrorBox::Presenter m_previousPresenter;
};

QTEST_MAIN(OpenCharTest)
#include "tst_openchar.moc"
