/*
 * Tests the folder picker, which splits an area given in twips between a drive list and a folder
 * list, and the FolderSource that supplies their volumes and subfolder listings. FakeSource is
 * installed with FolderSource::setCurrent so tests control which volumes exist and which folders
 * fail to list. init routes every ErrorBox presentation into m_failures, so a test can count
 * reported failures without a dialog appearing. cleanup deletes the picker, clears the current
 * source and restores the previous presenter, so each test starts from the system source.
 */
#include "folders/drivelist.h"
#include "folders/folderlist.h"
#include "folders/folderpicker.h"
#include "folders/foldersource.h"
#include "platform/errorbox.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// A source with made-up volumes; folders named in `unreadable` cannot be listed.
class FakeSource : public FolderSource
{
public:
    // Returned as they stand by volumes(), in this order, which is the order of the drive list
    // rows.
    QList<Volume> vols;
    // Checked before children, so a folder named here throws even if children also lists it.
    QStringList unreadable;
    // A folder with no entry lists as empty, since QMap::value returns a default QStringList.
    QMap<QString, QStringList> children;

    QList<Volume> volumes() const override { return vols; }
    QStringList subfolders(const QString &folder) const override
    {
        if (unreadable.contains(folder))
            throw Failure(Failure::Kind::DeviceUnavailable, folder);
        return children.value(folder);
    }
};

// Collects every row's text in row order, so a whole list can be checked in one QCOMPARE.
QStringList entryTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

} // namespace

// The drive list feeding the folder list, the folder list, and where both get
// their volumes and folders.
class FolderPickerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_failures.clear();
        // The previous presenter is kept so that cleanup can put it back after the test.
        m_previousPresenter = ErrorBox::setPresenter([this](const Failure &f) { m_failures.append(f); });
    }

    void cleanup()
    {
        // A null QPointer, whether the picker is gone or was never made, turns this into a delete
        // of null, which does nothing.
        delete m_picker.data();
        // Each FakeSource is a local that dies with its test, so leaving it current would leave a
        // dangling source for the next test.
        FolderSource::setCurrent(nullptr);
        ErrorBox::setPresenter(m_previousPresenter);
    }

    // The drive list keeps its 315 twips at the top; the folder list starts 360
    // twips down and takes the rest, at once and after any resize.
    void listsShareThePickersArea_data()
    {
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QSize>("resized");
        QTest::addColumn<QRect>("drive");
        QTest::addColumn<QRect>("folders");
        // Each pixel value is twips / 15: 5775 x 3375 gives 385 x 225, the drive list is 315 / 15
        // = 21 high, and the folder list starts at 360 / 15 = 24 and takes 225 - 24 = 201.
        QTest::newRow("open dialog") << QRect(360, 600, 5775, 3375) << QSize() << QRect(0, 0, 385, 21)
                                     << QRect(0, 24, 385, 201);
        // 2055 x 1800 twips gives 137 x 120 pixels, so the folder list gets 120 - 24 = 96.
        QTest::newRow("creator") << QRect(120, 240, 2055, 1800) << QSize() << QRect(0, 0, 137, 21)
                                 << QRect(0, 24, 137, 96);
        // After a resize to 200 x 124 the folder list takes 124 - 24 = 100.
        QTest::newRow("resized") << QRect(0, 0, 1500, 1500) << QSize(200, 124) << QRect(0, 0, 200, 21)
                                 << QRect(0, 24, 200, 100);
        // 150 twips give a 10 pixel picker, and 10 - 24 would be negative, so the folder list
        // height stops at 0.
        QTest::newRow("lower than the drive list") << QRect(0, 0, 750, 150) << QSize() << QRect(0, 0, 50, 21)
                                                   << QRect(0, 24, 50, 0);
    }
    void listsShareThePickersArea()
    {
        QFETCH(QRect, twips);
        QFETCH(QSize, resized);
        QFETCH(QRect, drive);
        QFETCH(QRect, folders);
        QWidget form;
        auto *picker = new FolderPicker(&form, twips);
        // Integer division drops any remainder of a twip that does not fill a pixel.
        QCOMPARE(picker->geometry(), QRect(twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15));
        // A default QSize is invalid, so only the row with a real size resizes the picker.
        if (resized.isValid()) {
            form.show();
            picker->resize(resized);
        }
        QCOMPARE(picker->driveList()->geometry(), drive);
        QCOMPARE(picker->folderList()->geometry(), folders);
    }

    void startsInTheProgramsFolderOnItsVolume()
    {
        makePicker();
        QCOMPARE(m_picker->path(), QDir::currentPath());
        QCOMPARE(m_picker->driveList()->drive(), FolderSource::current().volumeOf(QDir::currentPath()));
    }

    void unreadableVolumeIsNamedAndTheDriveGoesBack()
    {
        FakeSource source;
        // The label of a volume shows after its root in brackets, as the drive list text for the
        // second entry checks.
        source.vols = {{QStringLiteral("/"), {}}, {QStringLiteral("/media/cd"), QStringLiteral("CD")},
                       {QStringLiteral("/media/usb"), {}}};
        source.unreadable = {QStringLiteral("/media/cd")};
        source.children[QStringLiteral("/")] = {QStringLiteral("home"), QStringLiteral("media")};
        source.children[QStringLiteral("/media/usb")] = {QStringLiteral("fotos")};
        FolderSource::setCurrent(&source);
        makePicker();
        auto *drives = m_picker->findChild<DriveList *>(QStringLiteral("Drive1"));
        auto *folders = m_picker->findChild<FolderList *>(QStringLiteral("Dir1"));
        QCOMPARE(drives->count(), 3);
        QCOMPARE(drives->itemText(1), QStringLiteral("/media/cd [CD]"));
        // Start on "/" so that the later checks can tell whether the drive really changed.
        drives->setDrive(QStringLiteral("/"));
        folders->setPath(QStringLiteral("/"));

        // Picking a drive opens its root: the chain row for the root, then its listed subfolders.
        drives->setCurrentIndex(2);
        QCOMPARE(folders->path(), QStringLiteral("/media/usb"));
        QCOMPARE(entryTexts(folders), (QStringList{QStringLiteral("/media/usb"), QStringLiteral("fotos")}));

        // Listing the CD throws, so exactly one failure naming it is presented, and both lists
        // stay on the drive chosen before.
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
        // A root counts only up to a folder boundary, so "/home" does not hold "/homework" even
        // though it is a string prefix.
        QTest::newRow("same prefix, other folder") << "/homework" << "/";
        QTest::newRow("nested volume") << "/media/ana/usb/figuras" << "/media/ana/usb";
        // The same boundary rule keeps "/media/ana/usb" from holding "/media/ana/usb2".
        QTest::newRow("beside the nested volume") << "/media/ana/usb2" << "/";
    }

    void volumeOfTakesTheLongestRootHoldingThePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, volume);
        FakeSource source;
        source.vols = {{QStringLiteral("/"), {}}, {QStringLiteral("/home"), {}}, {QStringLiteral("/media/ana/usb"), {}}};
        // FakeSource does not override volumeOf, so this exercises the base class choice among the
        // roots it returns.
        QCOMPARE(source.volumeOf(path), volume);
    }

    void systemVolumesAreRealFolders()
    {
        // cleanup has reset the source, so this is the source of the real system.
        const QList<FolderSource::Volume> volumes = FolderSource::current().volumes();
        QVERIFY(!volumes.isEmpty());
        for (const FolderSource::Volume &volume : volumes) {
            QVERIFY2(QFileInfo(volume.root).isDir(), qPrintable(volume.root));
            // A pseudo tree is rejected both as a root itself and as any folder beneath it.
            for (const char *tree : {"/proc", "/sys", "/dev", "/run/user"}) {
                const QString pseudo = QString::fromLatin1(tree);
                QVERIFY2(volume.root != pseudo && !volume.root.startsWith(pseudo + QLatin1Char('/')),
                         qPrintable(volume.root));
            }
        }
        // Whatever folder the program runs in lies on one of them.
        const QString home = FolderSource::current().volumeOf(QDir::currentPath());
        // volumeOf must return one of the listed roots, not just some prefix of the path.
        QVERIFY(std::any_of(volumes.cbegin(), volumes.cend(), [&](const auto &v) { return v.root == home; }));
    }

    void folderListShowsChainAndSortedVisibleSubfolders()
    {
        QTemporaryDir temp;
        const QString base = QDir::cleanPath(temp.path());
        // A mix of cases and one hidden folder checks both the sort order and the filtering.
        for (const char *name : {"b", "C", "a", ".hidden", "B2"})
            QVERIFY(QDir(base).mkdir(QString::fromLatin1(name)));
        // A plain file, which must not appear among the subfolders.
        QFile file(base + QStringLiteral("/zfile"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A link to a folder, which must appear like a folder.
        QVERIFY(QFile::link(base + QStringLiteral("/a"), base + QStringLiteral("/linked")));

        FolderList list;
        list.setPath(base + QStringLiteral("/"));
        // The trailing slash given to setPath is not kept.
        QCOMPARE(list.path(), base);
        QVERIFY(!list.listingFailure());

        const QString root = FolderSource::current().volumeOf(base);
        // With root "/" and base "/tmp/abc", mid(1) is "tmp/abc", giving steps "tmp" and "abc", so
        // the chain has 3 rows: "/", "tmp", "abc".
        const QStringList steps = base.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const int chain = int(steps.size()) + 1;
        QStringList expected{root};
        expected += steps;
        // Subfolders follow the chain, sorted without regard to case, with the hidden folder and
        // the file left out.
        expected += QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("B2"), QStringLiteral("C"),
                                QStringLiteral("linked")};
        QCOMPARE(entryTexts(&list), expected);
        QCOMPARE(list.item(0)->data(FolderList::PathRole).toString(), root);
        QCOMPARE(list.item(chain - 1)->data(FolderList::PathRole).toString(), base);
        // The depth of a chain row equals its row number; subfolders sit one level below the open
        // folder.
        QCOMPARE(list.item(chain - 1)->data(FolderList::DepthRole).toInt(), chain - 1);
        QCOMPARE(list.item(chain)->data(FolderList::DepthRole).toInt(), chain);
        // The row of the open folder is the current one.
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
        // "/srv" need not be listed under "/" for setPath to open it.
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
        // A single click only makes the row current; the open path does not change.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(uno).center());
        QCOMPARE(list.currentItem(), uno);
        QCOMPARE(list.path(), QStringLiteral("/srv"));

        if (byKey)
            QTest::keyClick(&list, Qt::Key_Return);
        else
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(uno).center());
        // Opening "uno" rebuilds the chain down to it and lists its own subfolders.
        QCOMPARE(list.path(), QStringLiteral("/srv/uno"));
        QCOMPARE(entryTexts(&list), (QStringList{QStringLiteral("/"), QStringLiteral("srv"), QStringLiteral("uno"),
                                                 QStringLiteral("tres")}));

        // Going up the chain opens the ancestor.
        list.setCurrentRow(0);
        // The keypad Enter opens the current row just as Return does.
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
        // The file makes the "a file" row a path that exists but is no folder; both rows must
        // report FolderNotFound.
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
        // The list still takes the path and shows the failure as its last row instead of throwing.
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
        // Rows: "/", "srv", "cerrada", then a disabled notice naming the failure; the path is
        // kept, and nothing goes through ErrorBox.
        list.setPath(QStringLiteral("/srv/cerrada"));
        QCOMPARE(list.path(), QStringLiteral("/srv/cerrada"));
        QVERIFY(list.listingFailure());
        QCOMPARE(list.count(), 4);
        QListWidgetItem *notice = list.item(3);
        QCOMPARE(notice->text(), Failure::kindText(Failure::Kind::DeviceUnavailable));
        QVERIFY(!(notice->flags() & Qt::ItemIsEnabled));
        QVERIFY(notice->toolTip().contains(QStringLiteral("/srv/cerrada")));
        QVERIFY(m_failures.isEmpty());

        // Row 1 is "srv", so Return opens the parent, which lists and clears the failure.
        list.setCurrentRow(1);
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.path(), QStringLiteral("/srv"));
        QVERIFY(!list.listingFailure());
    }

private:
    void makePicker()
    {
        // 4500 x 3000 twips make a 300 x 200 pixel picker; with no parent it is a top-level widget
        // that only cleanup deletes.
        m_picker = new FolderPicker(nullptr, QRect(0, 0, 4500, 3000));
    }

    // Turns null if the picker is destroyed anywhere, so cleanup never deletes it twice.
    QPointer<FolderPicker> m_picker;
    QList<Failure> m_failures;
    ErrorBox::Presenter m_previousPresenter;
};

QTEST_MAIN(FolderPickerTest)
#include "tst_folderpicker.moc"
