#include "x11support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QThread>

#include <algorithm>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace X11 {

namespace {

// A window can vanish between being found and being asked about (the figure
// window gets a new one when a compositor starts). Xlib's own handler would end
// the test then; ignored, the error only makes that one request fail.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

struct DisplayConnection
{
    DisplayConnection() { XSetErrorHandler(ignoreError); }
    Display *display = XOpenDisplay(nullptr);
    ~DisplayConnection()
    {
        if (display)
            XCloseDisplay(display);
    }
};

} // namespace

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    return condition();
}

QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(15000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

namespace {

unsigned long visibleWindow(const QString &title)
{
    const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                   QStringLiteral("^%1$").arg(title)});
    return found.isEmpty() ? 0 : found.split(QLatin1Char('\n')).first().toULong();
}

} // namespace

unsigned long waitForWindow(const QString &title, int timeoutMs)
{
    unsigned long window = 0;
    waitUntil([&] { return (window = visibleWindow(title)) != 0; }, timeoutMs);
    return window;
}

unsigned long untitledWindow(int timeoutMs)
{
    unsigned long box = 0;
    waitUntil(
        [&] {
            const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--name"), QStringLiteral("^$")});
            for (const QString &id : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (windowGeometry(id.toULong()) != QRect(QPoint(0, 0), screenSize()))
                    return (box = id.toULong()) != 0;
            }
            return false;
        },
        timeoutMs);
    return box;
}

bool isShown(const QString &title)
{
    return visibleWindow(title) != 0;
}

bool waitForFocus(unsigned long window, int timeoutMs)
{
    DisplayConnection x;
    const auto focusInside = [&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(x.display, &focus, &revert);
        // PointerRoot and None are no windows; otherwise walk up to the root.
        while (focus != PointerRoot && focus != None) {
            if (focus == window)
                return true;
            Window root = 0, parent = 0;
            Window *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(x.display, focus, &root, &parent, &children, &count))
                return false;
            if (children)
                XFree(children);
            if (parent == root)
                return false;
            focus = parent;
        }
        return false;
    };
    return waitUntil(focusInside, timeoutMs);
}

namespace {

bool hasOwner(Display *display, const QByteArray &selection)
{
    return XGetSelectionOwner(display, XInternAtom(display, selection.constData(), False)) != None;
}

} // namespace

bool selectionOwned(const QByteArray &name)
{
    DisplayConnection x;
    return hasOwner(x.display, name);
}

QSize screenSize()
{
    DisplayConnection x;
    const int screen = DefaultScreen(x.display);
    return QSize(DisplayWidth(x.display, screen), DisplayHeight(x.display, screen));
}

QRect windowGeometry(unsigned long window)
{
    DisplayConnection x;
    XWindowAttributes attributes{};
    XGetWindowAttributes(x.display, window, &attributes);
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(x.display, window, DefaultRootWindow(x.display), 0, 0, &rootX, &rootY, &child);
    return QRect(rootX, rootY, attributes.width, attributes.height);
}

namespace {

QRegion shape(unsigned long window, int kind)
{
    DisplayConnection x;
    int count = 0, ordering = 0;
    XRectangle *rectangles = XShapeGetRectangles(x.display, window, kind, &count, &ordering);
    QRegion shape;
    for (int i = 0; i < count; ++i)
        shape += QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height);
    if (rectangles)
        XFree(rectangles);
    return shape;
}

} // namespace

QRegion boundingShape(unsigned long window)
{
    return shape(window, ShapeBounding);
}

QRegion inputShape(unsigned long window)
{
    return shape(window, ShapeInput);
}

int windowDepth(unsigned long window)
{
    DisplayConnection x;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.display, window, &attributes))
        return 0;
    return attributes.depth;
}

QStringList windowTypes(unsigned long window)
{
    DisplayConnection x;
    const Atom property = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE", True);
    QStringList names;
    if (property == None)
        return names;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(x.display, window, property, 0, 64, False, XA_ATOM, &type, &format, &count, &remaining,
                           &data)
            == Success
        && data) {
        const auto *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char *name = XGetAtomName(x.display, atoms[i]);
            names << QString::fromLatin1(name);
            XFree(name);
        }
        XFree(data);
    }
    return names;
}

unsigned long transientFor(unsigned long window)
{
    DisplayConnection x;
    Window owner = 0;
    if (!XGetTransientForHint(x.display, window, &owner))
        return 0;
    return owner;
}

QStringList windowTitles(unsigned long window)
{
    DisplayConnection x;
    QStringList titles;
    for (const char *name : {"WM_NAME", "_NET_WM_NAME"}) {
        const Atom property = XInternAtom(x.display, name, False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char *data = nullptr;
        QString title;
        if (XGetWindowProperty(x.display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                               &remaining, &data)
                == Success
            && data) {
            title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
            XFree(data);
        }
        titles << title;
    }
    return titles;
}

unsigned int pixelAt(int x, int y)
{
    const QImage pixel = screenArea(QRect(x, y, 1, 1));
    return pixel.isNull() ? 0 : pixel.pixel(0, 0) & 0xffffff;
}

namespace {

// Copies the part of the drawable's picture that lies in area of the screen into
// screen, which shows the area. Where alpha says so, the picture's pixels
// (premultiplied, as X compositors read them) are blended over what is there.
// Only what lies within clip is copied. False if the server has no picture of it.
bool paint(Display *display, Drawable drawable, const QRect &drawn, const QRegion &clip, bool alpha, QImage &screen,
           const QRect &area)
{
    const QRect part = drawn & area;
    if (part.isEmpty())
        return true;
    XImage *image = XGetImage(display, drawable, part.x() - drawn.x(), part.y() - drawn.y(), unsigned(part.width()),
                              unsigned(part.height()), AllPlanes, ZPixmap);
    if (!image)
        return false;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            const QPoint at = part.topLeft() + QPoint(x, y);
            if (!clip.contains(at))
                continue;
            const unsigned long pixel = XGetPixel(image, x, y);
            const QPoint into = at - area.topLeft();
            if (!alpha) {
                screen.setPixel(into, QRgb(pixel | 0xff000000));
                continue;
            }
            const int opacity = int(pixel >> 24 & 0xff);
            const QRgb below = screen.pixel(into);
            const auto blend = [&](int over, int under) { return std::min(255, over + under * (255 - opacity) / 255); };
            screen.setPixel(into, qRgb(blend(int(pixel >> 16 & 0xff), qRed(below)),
                                       blend(int(pixel >> 8 & 0xff), qGreen(below)),
                                       blend(int(pixel & 0xff), qBlue(below))));
        }
    }
    XDestroyImage(image);
    return true;
}

} // namespace

QImage screenArea(const QRect &area)
{
    DisplayConnection connection;
    Display *display = connection.display;
    const Window root = DefaultRootWindow(display);
    QImage screen(area.size(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    const int screenNumber = DefaultScreen(display);
    const QRect whole(0, 0, DisplayWidth(display, screenNumber), DisplayHeight(display, screenNumber));
    if (paint(display, root, whole, whole, false, screen, area))
        return screen;

    // A rootless XWayland server keeps a picture of each window but none of the
    // screen, which the Wayland compositor puts together: here the same way,
    // the mapped top-level windows bottom to top, each within its shape.
    Window parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window unused = 0;
    if (!XQueryTree(display, root, &unused, &parent, &children, &count))
        return {};
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable
            || attributes.c_class == InputOnly)
            continue;
        const QRect window(attributes.x + attributes.border_width, attributes.y + attributes.border_width,
                           attributes.width, attributes.height);
        const QRegion shape = boundingShape(children[i]).translated(window.topLeft());
        paint(display, children[i], window, shape, attributes.depth == 32, screen, area);
    }
    if (children)
        XFree(children);
    return screen;
}

QString screenshot(const QString &name)
{
    QDir().mkpath(QStringLiteral(QUELVARINO_SCREENSHOT_DIR));
    const QString path = QStringLiteral(QUELVARINO_SCREENSHOT_DIR "/%1.png").arg(name);
    screenArea(QRect(QPoint(0, 0), screenSize())).save(path);
    return path;
}

void closeWindow(unsigned long window)
{
    DisplayConnection x;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x.display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x.display, window, False, NoEventMask, &event);
    XFlush(x.display);
}

void movePointer(QPoint to)
{
    xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
}

void click(QPoint at, int button)
{
    movePointer(at);
    xdotool({QStringLiteral("click"), QString::number(button)});
}

void keys(const QString &names)
{
    xdotool(QStringList{QStringLiteral("key")} + names.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void drag(int button, QPoint from, QPoint to, const std::function<bool()> &arrived)
{
    const QString b = QString::number(button);
    movePointer(from);
    xdotool({QStringLiteral("mousedown"), b});
    // A few intermediate moves, as a hand would make.
    for (int step = 1; step <= 4; ++step)
        movePointer(from + (to - from) * step / 4);
    if (arrived)
        waitUntil(arrived);
    xdotool({QStringLiteral("mouseup"), b});
}

namespace {

// The figure window's context menu as the keyboard walks it: the items it can
// land on, top to bottom ("Opciones" is disabled and the separators are passed over).
const QStringList MenuItemsTheKeyboardReaches = {
    QStringLiteral("Abrir caracter"),
    QStringLiteral("Creador de caracteres"),
    QStringLiteral("Acerca de..."),
    QStringLiteral("Salir"),
};

} // namespace

QList<unsigned long> popups()
{
    DisplayConnection x;
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    QList<unsigned long> found;
    if (!XQueryTree(x.display, DefaultRootWindow(x.display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x.display, children[i], &attributes) && attributes.override_redirect
            && attributes.map_state == IsViewable)
            found << children[i];
    }
    if (children)
        XFree(children);
    return found;
}

bool chooseMenuItem(QPoint at, const QString &text)
{
    const int index = int(MenuItemsTheKeyboardReaches.indexOf(text));
    if (index < 0)
        return false;
    const QList<unsigned long> before = popups();
    click(at, 3);
    const bool shown = waitUntil([&] {
        const QList<unsigned long> now = popups();
        return std::any_of(now.cbegin(), now.cend(), [&](unsigned long w) { return !before.contains(w); });
    });
    if (!shown)
        return false;
    keys(QStringLiteral("Down ").repeated(index + 1) + QStringLiteral("Return"));
    return true;
}

bool compositorRunning()
{
    DisplayConnection x;
    return hasOwner(x.display, "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(x.display)));
}

bool Compositor::start()
{
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("xcompmgr"), QStringList());
    return m_process.waitForStarted() && waitUntil(compositorRunning);
}

bool Compositor::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    return waitUntil([] { return !compositorRunning(); });
}

Compositor::~Compositor()
{
    stop();
}

Program::Program(const QString &workingDirectory, const QString &executable, const QStringList &arguments)
{
    if (!workingDirectory.isEmpty())
        m_process.setWorkingDirectory(workingDirectory);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(executable, arguments);
    m_process.waitForStarted();
}

int Program::waitForExit(int timeoutMs)
{
    if (!m_process.waitForFinished(timeoutMs) || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

Program::~Program()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
}

} // namespace X11
