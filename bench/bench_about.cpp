// The about box from the figure window's "Acerca de..." to its first paint, side
// by side with showing a plain window of the same size holding the same labels
// and pictures but no gradient: the difference is the 844 bands painted through
// member names while the box loads. Both sides are shown modally and timed until
// their first paint has been delivered, in alternation in one run, so the
// machine's load falls on both alike; the medians and their ratio are printed.
// With an argument "about" or "plain" it times that side only, for counting its
// instructions with callgrind (see the two functions below).

#include "forms/about.h"
#include "forms/character.h"
#include "forms/form.h"
#include "resources/artwork.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Rounds = 25;

// Ends a modal showing once the first paint of a window has gone through.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(std::function<void()> end)
        : m_end(std::move(end))
    {
    }

    void expect(const QString &title)
    {
        m_title = title;
        m_seen = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window()->windowTitle() == m_title) {
            m_seen = true;
            // Queued, so that the paint being delivered now completes first.
            QTimer::singleShot(0, this, [this] { m_end(); });
        }
        return false;
    }

private:
    std::function<void()> m_end;
    QString m_title;
    bool m_seen = false;
};

QLabel *label(QWidget *parent, QRect geometry, const QString &caption, qreal points, bool bold = false,
              bool underline = false)
{
    auto *control = new QLabel(caption, parent);
    control->setGeometry(geometry);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    control->setFont(font);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

QLabel *picture(QWidget *parent, QRect geometry, const QImage &image)
{
    auto *control = new QLabel(parent);
    control->setGeometry(geometry);
    control->setPixmap(QPixmap::fromImage(image));
    control->setScaledContents(true);
    return control;
}

// The about box's window, labels and pictures, with no gradient behind them.
QWidget *plainWindow()
{
    auto *window = new QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                            | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Sin degradado"));
    window->setFixedSize(377, 281);
    const QImage image = Artwork::aboutPicture();
    picture(window, QRect(8, 8, 184, 192), image);
    label(window, QRect(192, 8, 201, 25), about::ProductName, 13.5);
    label(window, QRect(192, 40, 201, 41), about::Notice, 12)->setWordWrap(true);
    label(window, QRect(192, 104, 185, 17), about::WebAddress, 8.25, false, true)->setCursor(Qt::PointingHandCursor);
    label(window, QRect(192, 120, 185, 17), about::MailAddress, 8.25, false, true)->setCursor(Qt::PointingHandCursor);
    picture(window, QRect(152, 152, 96, 96), image);
    picture(window, QRect(232, 232, 32, 32), Artwork::programIconImage());
    QLabel *aceptar = label(window, QRect(8, 256, 73, 17), QStringLiteral("Aceptar"), 8.25, true);
    aceptar->setAutoFillBackground(true);
    return window;
}

// Both sides as named functions, so that callgrind can count each one alone:
//   valgrind --tool=callgrind --toggle-collect='*showAboutFromMenu*' bench_about about
struct Sides {
    QAction *menuItem = nullptr;
    FirstPaint *watch = nullptr;
    QElapsedTimer timer;
    qint64 elapsed = 0;
    QPointer<QWidget> plain;
};

[[gnu::noinline]] void showAboutFromMenu(Sides &sides)
{
    sides.watch->expect(QStringLiteral("Acerca de..."));
    sides.timer.start();
    // Returns once the box has painted and been unloaded again.
    sides.menuItem->trigger();
}

[[gnu::noinline]] void showPlainWindow(Sides &sides)
{
    sides.watch->expect(QStringLiteral("Sin degradado"));
    sides.timer.start();
    QEventLoop loop;
    sides.plain = plainWindow();
    sides.plain->setWindowModality(Qt::ApplicationModal);
    QObject::connect(sides.plain, &QObject::destroyed, &loop, &QEventLoop::quit);
    sides.plain->show();
    loop.exec(QEventLoop::DialogExec);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();

    form<Character>().show();
    Sides sides;
    sides.menuItem = form<Character>().window()->findChild<QAction *>(QStringLiteral("mAbout"));
    if (!sides.menuItem) {
        std::fprintf(stderr, "no \"Acerca de...\" menu item\n");
        return 1;
    }
    FirstPaint watch([&sides] {
        sides.elapsed = sides.timer.nsecsElapsed();
        if (form<about>().isLoaded())
            form<about>().unload();
        if (sides.plain)
            sides.plain->close();
    });
    sides.watch = &watch;
    app.installEventFilter(&watch);

    // One unmeasured round each warms fonts, pixmaps and the window system up.
    showAboutFromMenu(sides);
    showPlainWindow(sides);

    std::vector<qint64> aboutTimes, plainTimes;
    for (int round = 0; round < Rounds; ++round) {
        if (only.isEmpty() || only == "about") {
            showAboutFromMenu(sides);
            aboutTimes.push_back(sides.elapsed);
        }
        if (only.isEmpty() || only == "plain") {
            showPlainWindow(sides);
            plainTimes.push_back(sides.elapsed);
        }
    }
    form<Character>().unload();

    const auto median = [](std::vector<qint64> times) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return double(times[times.size() / 2]) / 1e6;
    };
    std::printf("platform %s, %d rounds\n", qPrintable(QApplication::platformName()), Rounds);
    if (!aboutTimes.empty())
        std::printf("about box from \"Acerca de...\" to first paint: median %.3f ms\n", median(aboutTimes));
    if (!plainTimes.empty())
        std::printf("plain window, same labels and pictures:      median %.3f ms\n", median(plainTimes));
    if (!aboutTimes.empty() && !plainTimes.empty())
        std::printf("ratio %.2f (limit 1.30)\n", median(aboutTimes) / median(plainTimes));
    return 0;
}
