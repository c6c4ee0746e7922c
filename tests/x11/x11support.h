#pragma once

#include <functional>

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>

// Driving the real program on the X server named by DISPLAY.
namespace X11 {

// How long a test waits for the server and the program to catch up: generous,
// since a loaded machine can take seconds where an idle one takes milliseconds.
inline constexpr int PatienceMs = 20000;

// Polls condition until it holds or timeoutMs have passed; returns whether it held.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = PatienceMs);

// Runs xdotool with the arguments and returns its standard output, trimmed.
QString xdotool(const QStringList &arguments);

// The id of the first visible window with exactly this title, waiting up to
// timeoutMs; 0 if none came.
unsigned long waitForWindow(const QString &title, int timeoutMs = PatienceMs);

// A message box with an empty title (the creator's success box): the one
// visible window without a name that is not the screen's root, waiting up to
// timeoutMs; 0 if none came.
unsigned long untitledWindow(int timeoutMs = PatienceMs);

// Whether a visible window with exactly this title is there now.
bool isShown(const QString &title);

// Waits until the window (or a window inside it) has the keyboard focus, where
// keys() will go; returns whether it came within timeoutMs.
bool waitForFocus(unsigned long window, int timeoutMs = PatienceMs);

// Whether some client owns the selection with this name (XdndSelection while a
// drag runs, _NET_WM_CM_S0 while a compositor runs).
bool selectionOwned(const QByteArray &name);

// The screen's size, as the server reports it.
QSize screenSize();

// The window's outer rectangle in root coordinates.
QRect windowGeometry(unsigned long window);

// The window's bounding shape (what of it shows) and input shape (where it takes
// the pointer), both of the SHAPE extension, in the window's own coordinates.
QRegion boundingShape(unsigned long window);
QRegion inputShape(unsigned long window);

// The window's depth in bits: 32 for a window with an alpha channel.
int windowDepth(unsigned long window);

// The window's _NET_WM_WINDOW_TYPE atoms by name, and the window it is transient
// for (0 if none): what desktops read to give a window a task-bar button.
QStringList windowTypes(unsigned long window);
unsigned long transientFor(unsigned long window);

// The window's title as each property that holds one has it: WM_NAME, then
// _NET_WM_NAME, which window managers read first where it is set. Empty where
// the property is empty or missing.
QStringList windowTitles(unsigned long window);

// The colour of one screen pixel (see screenArea).
unsigned int pixelAt(int x, int y); // 0xRRGGBB

// A part of the screen as a compositor, if one runs, has put it together: read
// from the root window, or, on a rootless XWayland server, which keeps no
// picture of the screen, put together from its windows as the Wayland
// compositor puts them together.
QImage screenArea(const QRect &area);

// Saves the whole screen as <screenshot dir>/<name>.png and returns the path.
QString screenshot(const QString &name);

// Asks the window to close, as a window manager's close button does
// (WM_DELETE_WINDOW); the program decides what closing means.
void closeWindow(unsigned long window);

// The pointer and the keyboard, as a person uses them. Buttons: 1 left, 2 middle,
// 3 right. keys() takes key names separated by spaces ("Tab Down Return"); keys
// go to the window with the focus (see waitForFocus). None of them waits for the
// program: the server hands one client its events in order, so a test waits
// only for what it checks.
void movePointer(QPoint to);
void click(QPoint at, int button = 1);
void keys(const QString &names);

// Presses button at from, moves the pointer to `to` in a few steps and releases
// it. Where a window manager moves the window, it follows the pointer in its
// own time, and a release before it has caught up leaves the window short: a
// hand holds the button until the window has arrived, and so does the drag
// while arrived() says it has not (for at most PatienceMs).
void drag(int button, QPoint from, QPoint to, const std::function<bool()> &arrived = {});

// The mapped override-redirect windows: the server's popups, menus among them.
QList<unsigned long> popups();

// Opens the figure window's context menu with a right click at `at` and picks
// the item with this text: the menu pops up at the pointer, and the keyboard
// walks down to the item, passing over separators and the disabled item as
// Qt's menus do. Returns false if no menu appeared or no item has this text.
bool chooseMenuItem(QPoint at, const QString &text);

// Whether a compositing manager owns the display's _NET_WM_CM_S<screen> selection.
bool compositorRunning();

// A small compositing manager (xcompmgr) on the display, stopped with the object
// at the latest.
class Compositor
{
public:
    Compositor() = default;
    ~Compositor();
    // Each returns once the compositor has taken, or given up, its selection, and
    // whether it did.
    bool start();
    bool stop();

private:
    QProcess m_process;
};

// The program itself (or another executable), started in workingDirectory and
// ended with the object.
class Program
{
public:
    explicit Program(const QString &workingDirectory = {}, const QString &executable = QStringLiteral(QUELVARINO_PROGRAM),
                     const QStringList &arguments = {});
    ~Program();
    QProcess &process() { return m_process; }

    // Waits for the program to end by itself and returns its exit status, or -1
    // if it crashed or still runs after timeoutMs. In the sanitizer build a leak
    // or a sanitizer report at exit makes the status non-zero.
    int waitForExit(int timeoutMs = 10000);

private:
    QProcess m_process;
};

} // namespace X11
