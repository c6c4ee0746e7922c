#include "forms/errorbox.h"
#include "frame/dialogframe.h"
#include "frame/drivelist.h"
#include "frame/folderlist.h"
#include "frame/foldersource.h"
#include "resources/closeicon.h"
#include "resources/titleband.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// A source with made-up volumes; folders named in `unreadable` cannot be listed.
class FakeSource : public FolderSource
{
public:
    QList<Volume> vols;
    QStringList unreadable;
    QMap<QString, QStringList> children;

    QList<Volume> volumes() const override { return vols; }
    QStringList subfolders(const QString &folder) const override
    {
        if (unreadable.contains(folder))
            throw Failure(Failure::Kind::DeviceUnavailable, folder);
        return children.value(folder);
    }
};

void sendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QStringList entryTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

} // namespace

class DialogFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_failures.clear();
        m_previousPresenter = ErrorBox::setPresenter([this](const Failure &f) { m_failures.append(f); });
    }

    void cleanup()
    {
        delete m_frame.data();
        FolderSource::setCurrent(nullptr);
        ErrorBox::setPresenter(m_previousPresenter);
    }

    void titleBandColumns_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("gradient start") << 0 << 0 << qRgb(0, 42, 105);
        QTest::newRow("gradient start, bottom") << 0 << 28 << qRgb(0, 42, 105);
        QTest::newRow("gradient end") << 284 << 14 << qRgb(156, 120, 255);
        QTest::newRow("flat violet") << 300 << 5 << qRgb(156, 120, 255);
        QTest::newRow("violet before cut, top") << 408 << 0 << qRgb(156, 120, 255);
        QTest::newRow("grey from 409, top") << 409 << 0 << qRgb(192, 192, 192);
        QTest::newRow("violet before cut, bottom") << 387 << 28 << qRgb(156, 120, 255);
        QTest::newRow("grey from 388, bottom") << 388 << 28 << qRgb(192, 192, 192);
        QTest::newRow("grey to the edge") << 475 << 28 << qRgb(192, 192, 192);
    }

    void titleBandColumns()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QRgb, colour);
        const QImage &band = TitleBand::image();
        QCOMPARE(band.size(), QSize(476, 29));
        QCOMPARE(band.hasAlphaChannel(), false);
        QCOMPARE(QColor(band.pixel(x, y)).name(), QColor(colour).name());
    }

    void titleBandGradientStaysNearTheLine()
    {
        const QImage &band = TitleBand::image();
        for (int x = 0; x <= 284; ++x) {
            const double t = x / 284.0;
            const QRgb pixel = band.pixel(x, 10);
            QVERIFY2(std::abs(qRed(pixel) - 156 * t) <= 1.5, qPrintable(QString::number(x)));
            QVERIFY2(std::abs(qGreen(pixel) - (42 + 78 * t)) <= 1.5, qPrintable(QString::number(x)));
            QVERIFY2(std::abs(qBlue(pixel) - (105 + 150 * t)) <= 1.5, qPrintable(QString::number(x)));
        }
    }

    void titleBandCutIsAStraightRisingEdge()
    {
        // On every row the first fully grey column moves left as the rows go down,
        // with a single blended pixel at most between violet and grey.
        const QImage &band = TitleBand::image();
        int previousFirstGrey = 476;
        for (int y = 0; y < 29; ++y) {
            int firstGrey = 0;
            while (band.pixel(firstGrey, y) != qRgb(192, 192, 192))
                ++firstGrey;
            QVERIFY(firstGrey <= previousFirstGrey);
            QVERIFY(band.pixel(firstGrey - 2, y) == qRgb(156, 120, 255));
            previousFirstGrey = firstGrey;
        }
    }

    void closeIconIsOpaqueOnlyOnTheButton()
    {
        const QImage &icon = CloseIcon::image();
        QCOMPARE(icon.size(), QSize(32, 32));
        QRect opaque;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(icon.pixel(x, y)) != 0)
                    opaque |= QRect(x, y, 1, 1);
        QCOMPARE(opaque, QRect(0, 0, 17, 17));

        const QRgb white = qRgb(255, 255, 255), grey = qRgb(128, 128, 128);
        QCOMPARE(icon.pixel(8, 0), white);
        QCOMPARE(icon.pixel(0, 8), white);
        QCOMPARE(icon.pixel(8, 16), grey);
        QCOMPARE(icon.pixel(16, 8), grey);
        for (const QPoint corner : {QPoint(0, 0), QPoint(16, 0), QPoint(0, 16), QPoint(16, 16)})
            QCOMPARE(qAlpha(icon.pixel(corner)), 0);
        // Inside the square: the X's diagonal is drawn, the rest is clear.
        QCOMPARE(icon.pixel(4, 4), white);
        QCOMPARE(icon.pixel(13, 4), white);
        QCOMPARE(qAlpha(icon.pixel(2, 8)), 0);
        QCOMPARE(qAlpha(icon.pixel(8, 2)), 0);
        QRect cross;
        for (int y = 1; y < 16; ++y)
            for (int x = 1; x < 16; ++x)
                if (qAlpha(icon.pixel(x, y)) != 0)
                    cross |= QRect(x, y, 1, 1);
        QCOMPARE(cross, QRect(4, 4, 10, 10));
    }

    void borderAfterResizeShowsOnlyTheNewSize()
    {
        makeFrame(QSize(200, 100));
        m_frame->DrawBorder(true);
        m_frame->resize(150, 80);
        m_frame->DrawBorder(true);
        const QImage shown = m_frame->grab().toImage();
        QCOMPARE(shown.size(), QSize(150, 80));
        const QRgb white = qRgb(255, 255, 255), grey = qRgb(128, 128, 128);
        QCOMPARE(shown.pixel(75, 0), white);
        QCOMPARE(shown.pixel(0, 40), white);
        QCOMPARE(shown.pixel(75, 79), grey);
        QCOMPARE(shown.pixel(149, 40), grey);

        // Drawn without clearing, the old edges stay in the kept drawing.
        m_frame->resize(200, 100);
        m_frame->DrawBorder(false);
        const QImage both = m_frame->grab().toImage();
        QCOMPARE(both.pixel(149, 40), grey);
        QCOMPARE(both.pixel(199, 40), grey);
        m_frame->DrawBorder(true);
        QVERIFY(m_frame->grab().toImage().pixel(149, 40) != grey);
    }

    void titleDragFollowsThePointer_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void titleDragFollowsThePointer()
    {
        QFETCH(Qt::MouseButton, button);
        DialogFrame::DragFields fields;
        makeFrame(QSize(300, 200), &fields);
        m_frame->move(100, 50);
        auto *label = m_frame->findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(label);

        sendMouse(label, QEvent::MouseButtonPress, QPoint(10, 5), button, button);
        QCOMPARE(fields.Dragging, Checked::True);
        QCOMPARE(fields.StartX, 150.0f);
        QCOMPARE(fields.StartY, 75.0f);
        // The pointer moved by (+20, +7) within the label: so does the window.
        sendMouse(label, QEvent::MouseMove, QPoint(30, 12), Qt::NoButton, button);
        QCOMPARE(m_frame->pos(), QPoint(120, 57));
        // Outside the label the grab holds; the grabbed point comes back under the pointer.
        sendMouse(label, QEvent::MouseMove, QPoint(-40, 300), Qt::NoButton, button);
        QCOMPARE(m_frame->pos(), QPoint(70, 352));

        sendMouse(label, QEvent::MouseButtonRelease, QPoint(10, 5), button, Qt::NoButton);
        QCOMPARE(fields.Dragging, Checked::False);
        sendMouse(label, QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::NoButton);
        QCOMPARE(m_frame->pos(), QPoint(70, 352));
    }

    void releasingEitherOfTwoButtonsEndsTheDrag()
    {
        DialogFrame::DragFields fields;
        makeFrame(QSize(300, 200), &fields);
        auto *label = m_frame->findChild<QLabel *>(QStringLiteral("Label1"));
        sendMouse(label, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton, Qt::LeftButton);
        sendMouse(label, QEvent::MouseButtonPress, QPoint(6, 2), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        QCOMPARE(fields.StartX, 90.0f);
        QCOMPARE(fields.StartY, 30.0f);
        sendMouse(label, QEvent::MouseButtonRelease, QPoint(6, 2), Qt::RightButton, Qt::LeftButton);
        QCOMPARE(fields.Dragging, Checked::False);
    }

    void dragStateOutlivesTheWindow()
    {
        DialogFrame::DragFields fields;
        makeFrame(QSize(300, 200), &fields);
        sendMouse(m_frame->findChild<QLabel *>(QStringLiteral("Label1")), QEvent::MouseButtonPress, QPoint(3, 2),
                  Qt::LeftButton, Qt::LeftButton);
        delete m_frame.data();
        QCOMPARE(fields.Dragging, Checked::True);
        QCOMPARE(fields.StartX, 45.0f);
        makeFrame(QSize(300, 200), &fields);
        QCOMPARE(fields.StartY, 30.0f);
    }

    void pressOnTheBandOutsideTheLabelDoesNotMove()
    {
        DialogFrame::DragFields fields;
        makeFrame(QSize(480, 200), &fields);
        m_frame->move(10, 10);
        sendMouse(m_frame, QEvent::MouseButtonPress, QPoint(440, 10), Qt::LeftButton, Qt::LeftButton);
        sendMouse(m_frame, QEvent::MouseMove, QPoint(460, 40), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(fields.Dragging, Checked::False);
        QCOMPARE(m_frame->pos(), QPoint(10, 10));
    }

    void closeImageClickUnloads()
    {
        makeFrame(QSize(300, 200));
        auto *image = m_frame->findChild<QLabel *>(QStringLiteral("Image1"));
        QVERIFY(image);
        QCOMPARE(image->toolTip(), QStringLiteral("Cerrar la ventana"));
        m_frame->show();
        QTest::mouseClick(image, Qt::RightButton, {}, QPoint(8, 8));
        QTest::qWait(0);
        QVERIFY(m_frame);
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(8, 8));
        QTRY_VERIFY(m_frame.isNull());
    }

    void unreadableVolumeIsNamedAndTheDriveGoesBack()
    {
        FakeSource source;
        source.vols = {{QStringLiteral("/"), {}}, {QStringLiteral("/media/cd"), QStringLiteral("CD")},
                       {QStringLiteral("/media/usb"), {}}};
        source.unreadable = {QStringLiteral("/media/cd")};
        source.children[QStringLiteral("/")] = {QStringLiteral("home"), QStringLiteral("media")};
        source.children[QStringLiteral("/media/usb")] = {QStringLiteral("fotos")};
        FolderSource::setCurrent(&source);
        makeFrame(QSize(300, 200));
        auto *drives = m_frame->findChild<DriveList *>(QStringLiteral("Drive1"));
        auto *folders = m_frame->findChild<FolderList *>(QStringLiteral("Dir1"));
        QCOMPARE(drives->count(), 3);
        QCOMPARE(drives->itemText(1), QStringLiteral("/media/cd [CD]"));
        drives->setDrive(QStringLiteral("/"));
        folders->setPath(QStringLiteral("/"));

        drives->setCurrentIndex(2);
        QCOMPARE(folders->path(), QStringLiteral("/media/usb"));
        QCOMPARE(entryTexts(folders), (QStringList{QStringLiteral("/media/usb"), QStringLiteral("fotos")}));

        drives->setCurrentIndex(1);
        QCOMPARE(m_failures.size(), 1);
        QCOMPARE(m_failures.first().subject(), QStringLiteral("/media/cd"));
        QCOMPARE(drives->drive(), QStringLiteral("/media/usb"));
        QCOMPARE(folders->path(), QStringLiteral("/media/usb"));
        QCOMPARE(entryTexts(folders), (QStringList{QStringLiteral("/media/usb"), QStringLiteral("fotos")}));
    }

    void volumeOfTakesTheLongestRootHoldingThePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("volume");
        QTest::newRow("root itself") << "/" << "/";
        QTest::newRow("plain folder") << "/usr/share" << "/";
        QTest::newRow("volume root") << "/home" << "/home";
        QTest::newRow("inside a volume") << "/home/ana/fotos" << "/home";
        QTest::newRow("same prefix, other folder") << "/homework" << "/";
        QTest::newRow("nested volume") << "/media/ana/usb/figuras" << "/media/ana/usb";
        QTest::newRow("beside the nested volume") << "/media/ana/usb2" << "/";
    }

    void volumeOfTakesTheLongestRootHoldingThePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, volume);
        FakeSource source;
        source.vols = {{QStringLiteral("/"), {}}, {QStringLiteral("/home"), {}}, {QStringLiteral("/media/ana/usb"), {}}};
        QCOMPARE(source.volumeOf(path), volume);
    }

    void systemVolumesAreRealFolders()
    {
        const QList<FolderSource::Volume> volumes = FolderSource::current().volumes();
        QVERIFY(!volumes.isEmpty());
        for (const FolderSource::Volume &volume : volumes) {
            QVERIFY2(QFileInfo(volume.root).isDir(), qPrintable(volume.root));
            for (const char *tree : {"/proc", "/sys", "/dev", "/run/user"}) {
                const QString pseudo = QString::fromLatin1(tree);
                QVERIFY2(volume.root != pseudo && !volume.root.startsWith(pseudo + QLatin1Char('/')),
                         qPrintable(volume.root));
            }
        }
        // Whatever folder the program runs in lies on one of them.
        const QString home = FolderSource::current().volumeOf(QDir::currentPath());
        QVERIFY(std::any_of(volumes.cbegin(), volumes.cend(), [&](const auto &v) { return v.root == home; }));
    }

    void folderListShowsChainAndSortedVisibleSubfolders()
    {
        QTemporaryDir temp;
        const QString base = QDir::cleanPath(temp.path());
        for (const char *name : {"b", "C", "a", ".hidden", "B2"})
            QVERIFY(QDir(base).mkdir(QString::fromLatin1(name)));
        QFile file(base + QStringLiteral("/zfile"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(base + QStringLiteral("/a"), base + QStringLiteral("/linked")));

        FolderList list;
        list.setPath(base + QStringLiteral("/"));
        QCOMPARE(list.path(), base);
        QVERIFY(!list.listingFailure());

        const QString root = FolderSource::current().volumeOf(base);
        const QStringList steps = base.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const int chain = int(steps.size()) + 1;
        QStringList expected{root};
        expected += steps;
        expected += QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("B2"), QStringLiteral("C"),
                                QStringLiteral("linked")};
        QCOMPARE(entryTexts(&list), expected);
        QCOMPARE(list.item(0)->data(FolderList::PathRole).toString(), root);
        QCOMPARE(list.item(chain - 1)->data(FolderList::PathRole).toString(), base);
        QCOMPARE(list.item(chain - 1)->data(FolderList::DepthRole).toInt(), chain - 1);
        QCOMPARE(list.item(chain)->data(FolderList::DepthRole).toInt(), chain);
        QCOMPARE(list.currentRow(), chain - 1);
    }

    void highlightedIsNotOpenedUntilDoubleClickOrEnter_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("double-click") << false;
        QTest::newRow("enter") << true;
    }

    void highlightedIsNotOpenedUntilDoubleClickOrEnter()
    {
        QFETCH(bool, byKey);
        FakeSource source;
        source.vols = {{QStringLiteral("/"), {}}};
        source.children[QStringLiteral("/srv")] = {QStringLiteral("uno"), QStringLiteral("dos")};
        source.children[QStringLiteral("/srv/uno")] = {QStringLiteral("tres")};
        FolderSource::setCurrent(&source);

        FolderList list;
        list.resize(300, 200);
        list.show();
        list.setPath(QStringLiteral("/srv"));
        QCOMPARE(entryTexts(&list),
                 (QStringList{QStringLiteral("/"), QStringLiteral("srv"), QStringLiteral("dos"), QStringLiteral("uno")}));
        QListWidgetItem *uno = list.item(3);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(uno).center());
        QCOMPARE(list.currentItem(), uno);
        QCOMPARE(list.path(), QStringLiteral("/srv"));

        if (byKey)
            QTest::keyClick(&list, Qt::Key_Return);
        else
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(uno).center());
        QCOMPARE(list.path(), QStringLiteral("/srv/uno"));
        QCOMPARE(entryTexts(&list), (QStringList{QStringLiteral("/"), QStringLiteral("srv"), QStringLiteral("uno"),
                                                 QStringLiteral("tres")}));

        // Going up the chain opens the ancestor.
        list.setCurrentRow(0);
        QTest::keyClick(&list, Qt::Key_Enter);
        QCOMPARE(list.path(), QStringLiteral("/"));
    }

    void systemSourceNamesAFolderItCannotList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "no-existe";
        QTest::newRow("a file") << "archivo";
    }

    void systemSourceNamesAFolderItCannotList()
    {
        QFETCH(QString, name);
        QTemporaryDir temp;
        QFile file(temp.filePath(QStringLiteral("archivo")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString folder = QDir::cleanPath(temp.filePath(name));
        try {
            FolderSource::current().subfolders(folder);
            QFAIL("listed");
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), Failure::Kind::FolderNotFound);
            QCOMPARE(failure.subject(), folder);
        }
        FolderList list;
        list.setPath(folder);
        QCOMPARE(list.path(), folder);
        QCOMPARE(list.item(list.count() - 1)->text(), Failure::kindText(Failure::Kind::FolderNotFound));
    }

    void unlistableFolderSaysSoAndStaysUsable()
    {
        FakeSource source;
        source.vols = {{QStringLiteral("/"), {}}};
        source.children[QStringLiteral("/srv")] = {QStringLiteral("cerrada")};
        source.unreadable = {QStringLiteral("/srv/cerrada")};
        FolderSource::setCurrent(&source);

        FolderList list;
        list.setPath(QStringLiteral("/srv/cerrada"));
        QCOMPARE(list.path(), QStringLiteral("/srv/cerrada"));
        QVERIFY(list.listingFailure());
        QCOMPARE(list.count(), 4);
        QListWidgetItem *notice = list.item(3);
        QCOMPARE(notice->text(), Failure::kindText(Failure::Kind::DeviceUnavailable));
        QVERIFY(!(notice->flags() & Qt::ItemIsEnabled));
        QVERIFY(notice->toolTip().contains(QStringLiteral("/srv/cerrada")));
        QVERIFY(m_failures.isEmpty());

        list.setCurrentRow(1);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.path(), QStringLiteral("/srv"));
        QVERIFY(!list.listingFailure());
    }

private:
    void makeFrame(QSize size, DialogFrame::DragFields *fields = nullptr)
    {
        m_frame = new DialogFrame(fields ? *fields : m_fields, Qt::Tool);
        m_frame->resize(size);
        // Away from the edges, as every form places them.
        m_frame->findChild<DriveList *>(QStringLiteral("Drive1"))->setGeometry(20, 40, 60, 20);
        m_frame->findChild<FolderList *>(QStringLiteral("Dir1"))->setGeometry(20, 62, 60, 10);
    }

    QPointer<DialogFrame> m_frame;
    DialogFrame::DragFields m_fields;
    QList<Failure> m_failures;
    ErrorBox::Presenter m_previousPresenter;
};

QTEST_MAIN(DialogFrameTest)
#include "tst_dialogframe.moc"
