/*
 * Tests the Character window: its fixed settings and start-up card, the items of its context menu
 * and the one signal each sends, how a right press or the keyboard pops that menu up, and dragging
 * the window by pressing on Image1. Mouse input is built by send from Step records and delivered
 * straight to Image1. The drag rows play a list of steps, then compare the form's Dragging field,
 * the window's position and whether the menu is up. Drag state lives in the form's fields, not the
 * window, so cleanup resets the fields as well as unloading the window.
 */
#include "forms/character.h"
#include "forms/form.h"
#include "forms/programwindows.h"
#include "resources/artwork.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

namespace {

// One event on Image1: p(ress), m(ove) or r(elease), a button, and the pointer
// position within Image1 in pixels.
struct Step
{
    // 'p' or 'm'; any other character is sent as a release.
    char kind;
    Qt::MouseButton button;
    // In Image1's own pixels; send maps it to a global position.
    QPoint at;
};

void send(QLabel *image, const Step &step)
{
    // Any kind but 'p' or 'm' becomes a release.
    const QEvent::Type type = step.kind == 'p'   ? QEvent::MouseButtonPress
                              : step.kind == 'm' ? QEvent::MouseMove
                                                 : QEvent::MouseButtonRelease;
    // A release holds no button, so {'r', M} reports MiddleButton released with nothing held;
    // presses and moves hold step.button.
    const Qt::MouseButtons held = step.kind == 'r' ? Qt::NoButton : Qt::MouseButtons(step.button);
    // Qt drops moves with no button held on a widget without mouse tracking.
    QMouseEvent event(type, QPointF(step.at), QPointF(image->mapToGlobal(step.at)),
                      step.kind == 'm' ? Qt::NoButton : step.button, held,
                      Qt::NoModifier);
    // sendEvent delivers at once, so the drag state and window position have changed before the
    // next step is sent.
    QCoreApplication::sendEvent(image, &event);
}

} // namespace

// Lets a list of steps be a QTest data column.
Q_DECLARE_METATYPE(QList<Step>)

class CharacterTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // A menu test can leave its popup open; closing it keeps activePopupWidget clear for the
        // next test.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        form<Character>().unload();
        // The fields outlive the window (see fieldsSurviveUnloading), so they go back to their
        // defaults here; dragTable needs Dragging to start False.
        form<Character>().fields() = {};
    }

    void windowSettings()
    {
        Character *window = form<Character>().show();
        QCOMPARE(window->windowTitle(), QStringLiteral("Caracter"));
        QCOMPARE(window->windowType(), Qt::Window);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
        // Image1 is 312 x 177 while the window is 310 x 175.
        QCOMPARE(window->size(), QSize(310, 175));
        // Equal minimum and maximum sizes fix the window's size.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->palette().color(QPalette::Window), QColor(0x40, 0x40, 0x40));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        // Converted to RGB888 so it compares with the built-in icon image in the same format.
        QCOMPARE(window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB888),
                 Artwork::programIconImage());

        auto *image = window->findChild<QLabel *>(QStringLiteral("Image1"));
        QVERIFY(image);
        QCOMPARE(image->geometry(), QRect(0, 0, 312, 177));
        QCOMPARE(image->pixmap().toImage().convertToFormat(QImage::Format_RGB888), Artwork::instructionCard());
        // Only Image1 and the menu are direct children.
        QCOMPARE(window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 2); // Image1 and the menu
    }

    void contextMenuItems()
    {
        Character *window = form<Character>().show();
        auto *menu = window->findChild<QMenu *>(QStringLiteral("mMainMenu"));
        QVERIFY(menu);
        QStringList names, captions;
        QList<bool> enabled;
        for (QAction *action : menu->actions()) {
            names << action->objectName();
            // Separators are written as "-" so the caption list shows where they sit.
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
            enabled << action->isEnabled();
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(!action->isCheckable());
            QVERIFY(action->isVisible());
        }
        QCOMPARE(names, QStringList({"mOpenChar", "mSettings", "mSep1", "mCreateChar", "mSep2", "mAbout", "mExit"}));
        QCOMPARE(captions, QStringList({"Abrir caracter", "Opciones", "-", "Creador de caracteres", "-",
                                        "Acerca de...", "Salir"}));
        // Only the second item, Opciones, is disabled.
        QCOMPARE(enabled, QList<bool>({true, false, true, true, true, true, true}));
        QVERIFY(menu->defaultAction() == nullptr);
    }

    // Each command says what the user asked for, and nothing else.
    void menuItemsSayWhatWasAsked_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("asked");
        QTest::newRow("Abrir caracter") << "mOpenChar" << 0;
        QTest::newRow("Creador de caracteres") << "mCreateChar" << 1;
        QTest::newRow("Acerca de...") << "mAbout" << 2;
        QTest::newRow("Salir") << "mExit" << 3;
    }
    // Each signal appends its own index to heard; exactly one entry, the row's, must arrive.
    void menuItemsSayWhatWasAsked()
    {
        QFETCH(QString, item);
        QFETCH(int, asked);
        Character *window = form<Character>().show();
        QList<int> heard;
        connect(window, &Character::openFigureRequested, this, [&] { heard << 0; });
        connect(window, &Character::creatorRequested, this, [&] { heard << 1; });
        connect(window, &Character::aboutRequested, this, [&] { heard << 2; });
        connect(window, &Character::exitRequested, this, [&] { heard << 3; });
        window->findChild<QAction *>(item)->trigger();
        QCOMPARE(heard, QList<int>{asked});
    }

    void rightPressPopsUpTheMenuAtThePointer()
    {
        Character *window = form<Character>().show();
        window->move(50, 60);
        send(window->image(), {'p', Qt::RightButton, {30, 40}});
        QWidget *popup = QApplication::activePopupWidget();
        QCOMPARE(popup, window->mainMenu());
        // The popup's top-left corner is the global position of the press.
        QCOMPARE(popup->pos(), window->image()->mapToGlobal(QPoint(30, 40)));
    }

    void keyboardOpensTheMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("pointerOnFigure");
        QTest::addColumn<bool>("menu");
        // The menu key or Shift+F10 opens the menu; F10 alone or with Ctrl and Shift does not.
        QTest::newRow("menu key, pointer elsewhere") << int(Qt::Key_Menu) << Qt::KeyboardModifiers() << false << true;
        QTest::newRow("Shift+F10, pointer elsewhere") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                                      << false << true;
        QTest::newRow("menu key, pointer on the figure") << int(Qt::Key_Menu) << Qt::KeyboardModifiers() << true
                                                         << true;
        QTest::newRow("F10 alone") << int(Qt::Key_F10) << Qt::KeyboardModifiers() << false << false;
        QTest::newRow("Ctrl+Shift+F10") << int(Qt::Key_F10)
                                        << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << false
                                        << false;
    }

    // At the pointer when it is on the figure, as a right press opens it; else
    // over the middle of the window.
    void keyboardOpensTheMenu()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, pointerOnFigure);
        QFETCH(bool, menu);
        // The pointer is parked at the screen origin, off the window about to be moved to (50,
        // 60), so underMouse starts false.
        QCursor::setPos(0, 0);
        Character *window = form<Character>().show();
        window->move(50, 60);
        // Waits until the window is shown on screen before the mouse and keys are sent.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QPoint pointer = window->image()->mapToGlobal(QPoint(30, 40));
        if (pointerOnFigure)
            QTest::mouseMove(window->image(), QPoint(30, 40));
        // Hover state arrives through events, so this polls until it matches.
        QTRY_COMPARE(window->image()->underMouse(), pointerOnFigure);

        QTest::keyClick(window, Qt::Key(key), modifiers);
        QWidget *popup = QApplication::activePopupWidget();
        QCOMPARE(popup == window->mainMenu(), menu);
        if (menu)
            QCOMPARE(popup->pos(), pointerOnFigure ? pointer : window->mapToGlobal(window->rect().center()));
    }

    // A press at (20, 10) stores (300, 150) twips; each move shifts the window by the pointer's
    // offset from that grab point. In "moves add up", (30, 5) moves it by (10, -5), then (21, 40)
    // moves it by (1, 30), (11, 25) in all.
    void dragTable_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<QPoint>("moved");
        QTest::addColumn<bool>("menu");
        const auto L = Qt::LeftButton, M = Qt::MiddleButton, R = Qt::RightButton;
        // Grabbed at (300, 150) twips, the pointer moved by (+150, -75) twips.
        QTest::newRow("left drag follows the pointer")
            << QList<Step>{{'p', L, {20, 10}}, {'m', L, {30, 5}}} << true << QPoint(10, -5) << false;
        QTest::newRow("middle drags like left")
            << QList<Step>{{'p', M, {20, 10}}, {'m', L, {30, 5}}} << true << QPoint(10, -5) << false;
        QTest::newRow("moves add up")
            << QList<Step>{{'p', L, {20, 10}}, {'m', L, {30, 5}}, {'m', L, {21, 40}}} << true << QPoint(11, 25)
            << false;
        // After the release, the move to (60, 60) leaves the window where the first move put it.
        QTest::newRow("release ends the drag")
            << QList<Step>{{'p', L, {20, 10}}, {'m', L, {30, 5}}, {'r', L, {20, 10}}, {'m', L, {60, 60}}} << false
            << QPoint(10, -5) << false;
        // Releasing the middle button ends a drag begun with the left.
        QTest::newRow("release with another button ends it too")
            << QList<Step>{{'p', L, {20, 10}}, {'r', M, {20, 10}}, {'m', L, {60, 60}}} << false << QPoint(0, 0)
            << false;
        QTest::newRow("move without a drag does nothing")
            << QList<Step>{{'m', L, {60, 60}}, {'r', L, {60, 60}}} << false << QPoint(0, 0) << false;
        QTest::newRow("right press starts no drag")
            << QList<Step>{{'p', R, {20, 10}}, {'m', L, {60, 60}}} << false << QPoint(0, 0) << true;
        // The right press pops the menu up but keeps the drag and its grab point, so the move
        // still shifts by (10, -5).
        QTest::newRow("right press during a drag keeps it")
            << QList<Step>{{'p', L, {20, 10}}, {'p', R, {25, 12}}, {'m', L, {30, 5}}} << true << QPoint(10, -5)
            << true;
        // The middle press makes (40, 20) the new grab point, so the move to (50, 25) shifts the
        // window by (10, 5).
        QTest::newRow("a new press takes the start again")
            << QList<Step>{{'p', L, {20, 10}}, {'p', M, {40, 20}}, {'m', M, {50, 25}}} << true << QPoint(10, 5)
            << false;
    }
    void dragTable()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(bool, dragging);
        QFETCH(QPoint, moved);
        QFETCH(bool, menu);
        Character *window = form<Character>().show();
        // Placed at (200, 100), so the expected position is that plus moved.
        window->move(200, 100);
        QVERIFY(form<Character>().fields().Dragging == Checked::False);
        for (const Step &step : std::as_const(steps))
            send(window->image(), step);
        QCOMPARE(form<Character>().fields().Dragging, dragging ? Checked::True : Checked::False);
        QCOMPARE(window->pos(), QPoint(200, 100) + moved);
        QCOMPARE(QApplication::activePopupWidget() == window->mainMenu(), menu);
    }

    void dragFieldsAreTwips()
    {
        Character *window = form<Character>().show();
        send(window->image(), {'p', Qt::LeftButton, {20, 10}});
        // 20 pixels give 300 twips and 10 give 150: 15 twips to the pixel here.
        QCOMPARE(form<Character>().fields().StartX, 300.0f);
        QCOMPARE(form<Character>().fields().StartY, 150.0f);
    }

    // The drag state belongs to the form and outlives its window.
    void fieldsSurviveUnloading()
    {
        send(form<Character>().show()->image(), {'p', Qt::LeftButton, {20, 10}});
        form<Character>().unload();
        // Unloading destroys the window but keeps the press's drag state.
        QCOMPARE(form<Character>().fields().Dragging, Checked::True);
        QCOMPARE(form<Character>().fields().StartX, 300.0f);
    }

    void exitEndsTheProgramAtOnce()
    {
        int ended = 0;
        // ProgramWindows takes the callback run when the program ends; ended counts its calls.
        ProgramWindows windows([&] { ++ended; });
        auto *other = new QWidget;
        other->show();
        Character *window = form<Character>().show();
        window->findChild<QAction *>(QStringLiteral("mExit"))->trigger();
        // Called exactly once straight after the trigger, with another top-level window still open
        // and no event loop run.
        QCOMPARE(ended, 1);
        // other has no parent, so it is deleted here.
        delete other;
    }
};

QTEST_MAIN(CharacterTest)
#include "tst_character.moc"
