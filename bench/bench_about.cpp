// The about box from the figure window's "Acerca de..." to its first paint, side
// by side with showing a plain window of the same size holding the same labels
// and pictures (same fonts, colours and stacking) but no gradient: the difference
// is the 844 bands painted through member names while the box loads. Both sides
// are shown modally and run until their first paint has been delivered and the
// window is gone again, in alternation in one run, so the machine's load falls on
// both alike.
//
// Two measures, each side by side in its own run:
//   - wall clock: the medians of both sides and their ratio;
//   - instructions: the program runs itself again under
//     valgrind --tool=callgrind (when valgrind is installed), counting each
//     showing on its own (statistics zeroed before it and dumped after it), and
//     prints the median counts and their ratio. Counting is steady where the
//     shared machine's timings are not.
// The first showing of each side warms fonts, pixmaps and the window system up
// and is measured by neither.

#include "benchreport.h"
#include "forms/about.h"
#include "forms/character.h"
#include "forms/form.h"
#include "forms/programwindows.h"
#include "platform/classicfont.h"
#include "resources/artwork.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int TimedRounds = 101;
constexpr int CountedRounds = 7;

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

// The about box's fonts: its family, through the same stand-in.
QFont sansSerif(qreal points, bool bold = false, bool underline = false)
{
    QFont font = ClassicFont::sansSerif(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QLabel *label(QWidget *parent, QRect geometry, const QString &caption, const QFont &font)
{
    auto *control = new QLabel(caption, parent);
    control->setGeometry(geometry);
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

void colour(QWidget *control, QPalette::ColorRole role, QColor color)
{
    QPalette palette = control->palette();
    palette.setColor(role, color);
    control->setPalette(palette);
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
    label(window, QRect(192, 8, 201, 25), about::ProductName, sansSerif(13.5));
    label(window, QRect(192, 40, 201, 41), about::Notice, sansSerif(12))->setWordWrap(true);
    for (QLabel *link : {label(window, QRect(192, 104, 185, 17), about::WebAddress, sansSerif(8.25, false, true)),
                         label(window, QRect(192, 120, 185, 17), about::MailAddress, sansSerif(8.25, false, true))}) {
        colour(link, QPalette::WindowText, QColor(0, 0, 255));
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(window);
    }
    picture(window, QRect(152, 152, 96, 96), image);
    picture(window, QRect(232, 232, 32, 32), Artwork::programIconImage());
    QLabel *aceptar = label(window, QRect(8, 256, 73, 17), QStringLiteral("Aceptar"), sansSerif(8.25, true));
    aceptar->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    aceptar->setAutoFillBackground(true);
    colour(aceptar, QPalette::Window, QColor(0xff, 0xc0, 0xc0));
    colour(aceptar, QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    aceptar->installEventFilter(window);
    return window;
}

// Both sides as named functions, so that a profiler can tell them apart.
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
    sides.plain->raise();
    sides.plain->activateWindow();
    loop.exec(QEventLoop::DialogExec);
}

// The instructions of each counted showing, from callgrind's dumps named
// <out>.1, <out>.2, ... in the order they were made.
bool readCounts(const QString &out, std::vector<double> &aboutCounts, std::vector<double> &plainCounts)
{
    for (int part = 1;; ++part) {
        QFile dump(out + QLatin1Char('.') + QString::number(part));
        if (!dump.open(QIODevice::ReadOnly))
            return part > 1;
        std::vector<double> *side = nullptr;
        double count = -1;
        while (!dump.atEnd()) {
            const QByteArray line = dump.readLine().trimmed();
            if (line.startsWith("desc: Trigger: Client Request: "))
                side = line.endsWith("about") ? &aboutCounts : line.endsWith("plain") ? &plainCounts : nullptr;
            else if (line.startsWith("summary: ") || line.startsWith("totals: "))
                count = line.mid(line.indexOf(' ') + 1).toDouble();
        }
        if (!side || count < 0)
            return false;
        side->push_back(count);
    }
}

// Runs this program again under callgrind and prints what it counted.
int countInstructions(const QString &program)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
        std::printf("instructions: not counted, valgrind is not installed\n");
        return 0;
    }
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("callgrind.out"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    child.start(valgrind, {QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + out,
                           program, QStringLiteral("count")});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "callgrind run failed\n");
        return 1;
    }
    std::vector<double> aboutCounts, plainCounts;
    if (!readCounts(out, aboutCounts, plainCounts) || aboutCounts.empty() || plainCounts.empty()) {
        std::fprintf(stderr, "callgrind left no usable dumps\n");
        return 1;
    }
    std::printf("instructions (callgrind, %zu showings each):\n", aboutCounts.size());
    const auto millions = [](std::vector<double> counts) {
        for (double &count : counts)
            count /= 1e6;
        return counts;
    };
    BenchReport::compare("about box from \"Acerca de...\" to first paint", millions(aboutCounts),
                         "plain window, same labels and pictures", millions(plainCounts), "M", 1.30);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool counting = argc > 1 && QByteArray(argv[1]) == "count";
    if (counting && !RUNNING_ON_VALGRIND) {
        std::fprintf(stderr, "\"count\" is for the run under callgrind\n");
        return 1;
    }

    const ProgramWindows windows([] {});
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

    showAboutFromMenu(sides);
    showPlainWindow(sides);

    std::vector<double> aboutTimes, plainTimes;
    for (int round = 0; round < (counting ? CountedRounds : TimedRounds); ++round) {
        CALLGRIND_ZERO_STATS;
        showAboutFromMenu(sides);
        CALLGRIND_DUMP_STATS_AT("about");
        aboutTimes.push_back(double(sides.elapsed));
        CALLGRIND_ZERO_STATS;
        showPlainWindow(sides);
        CALLGRIND_DUMP_STATS_AT("plain");
        plainTimes.push_back(double(sides.elapsed));
    }
    form<Character>().unload();
    if (counting)
        return 0;

    std::printf("platform %s\n", qPrintable(QApplication::platformName()));
    std::printf("wall clock (%d showings each):\n", TimedRounds);
    const auto milliseconds = [](std::vector<double> times) {
        for (double &time : times)
            time /= 1e6;
        return times;
    };
    BenchReport::compare("about box from \"Acerca de...\" to first paint", milliseconds(aboutTimes),
                         "plain window, same labels and pictures", milliseconds(plainTimes), "ms", 1.30);
    return countInstructions(QApplication::applicationFilePath());
}
