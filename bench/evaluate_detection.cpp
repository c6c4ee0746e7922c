// How closely "Detectar" finds the figure: the detector run on the scene kit's
// scenes, and on pictures given with their true figure, along each path it
// has (a cut-out's transparency; colours told apart by GrabCut, alone and
// within a rough outline; the salient-object network, where its model is
// installed), each answer measured as the figure window cuts it (the outline
// under the even-odd rule) against the true figure: intersection over union.
// One table, with the mean of each path; then the figures with holes and
// separate pieces (a ring, a jug, a wheel, a dog with its ball) in the scenes
// of the first seeds, with each figure's mean. A last table counts the strokes
// a simulated user paints to correct each scene without traced points, alone
// and with a box beside the figure (CorrectingStroke).
//
// The detector is tuned on the tuning seeds and judged on the held-out ones,
// which are the default.
//
//   evaluate_detection [--tuning | --seeds FIRST-LAST]
//                      [--no-scenes | --holes-only | --strokes-only] [--no-strokes]
//                      [--picture PICTURE --mask MASK [--rough X,Y,X,Y...]]...
//                      [--write FILE.md] [--save-scenes FOLDER]
//
// A mask is white (at least half) on the figure; rough points are pixels.

#include "correctingstroke.h"
#include "detect/outlinedetector.h"
#include "detect/salientnetwork.h"
#include "region/evenoddregion.h"
#include "scenekit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTextStream>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr quint32 FirstTuningSeed = 1;
constexpr quint32 LastTuningSeed = 30;
constexpr quint32 FirstHeldOutSeed = 1001;
constexpr quint32 LastHeldOutSeed = 1030;
// The figures whose holes and pieces the figure window must cut, each in the
// scenes of this many seeds.
constexpr std::array FiguresWithHoles{SceneKit::Figure::Ring, SceneKit::Figure::Jug, SceneKit::Figure::Wheel,
                                      SceneKit::Figure::DogAndBall};
constexpr quint32 HoleSeeds = 10;

struct Case
{
    QString name;
    QString seed; // empty for a picture from the command line
    SceneKit::Scene scene;
    bool boxBeside = false;
};

enum Path { Transparency, Colour, ColourWithin, Network, NetworkWithin, PathCount };
constexpr std::array<const char *, PathCount> PathNames{"Transparency", "Colour", "Colour, rough outline",
                                                        "Network", "Network, rough outline"};

using Row = std::array<std::optional<double>, PathCount>;

// The simulated user paints until the cut fits the true figure this well, or
// this many strokes have been painted.
constexpr double StrokeGoal = 0.95;
constexpr int MostStrokes = 5;
// A background stroke across a box beside the figure has taken the box away
// when the cut fits within this of the same scene's without the box.
constexpr double BoxGoneMargin = 0.01;

enum StrokePath { StrokeColour, StrokeNetwork, StrokePathCount };
constexpr std::array<const char *, StrokePathCount> StrokePathNames{"Colour", "Network"};

// What the simulated user's strokes made of one scene on one path.
struct Corrections
{
    double found = 0; // without strokes
    int strokes = 0; // painted
    std::optional<OutlineDetection::Stroke::Side> first;
    double afterFirst = 0;
    double last = 0; // after the last stroke
};

double cutAgainstFigure(const QImage &figure, const QPolygon &outline)
{
    return SceneKit::intersectionOverUnion(figure, EvenOddRegion::of(outline, figure.rect()));
}

Row measure(const SceneKit::Scene &scene, SalientNetwork *network)
{
    const QImage &picture = scene.picture;
    const auto detect = [&](const QPolygon &rough, SalientNetwork *with) {
        return cutAgainstFigure(scene.figure, OutlineDetector::detect({picture, picture, rough, {}}, with).outline);
    };
    Row row;
    if (!OutlineDetector::looksAtColours({picture, picture, {}, {}})) {
        row[Transparency] = detect({}, nullptr);
        return row;
    }
    row[Colour] = detect({}, nullptr);
    if (!scene.rough.isEmpty())
        row[ColourWithin] = detect(scene.rough, nullptr);
    if (network) {
        row[Network] = detect({}, network);
        if (!scene.rough.isEmpty())
            row[NetworkWithin] = detect(scene.rough, network);
    }
    return row;
}

// The figure window's cut of an outline, 255 on the pixels it covers.
QImage cutOf(QSize size, const QPolygon &outline)
{
    QImage drawn(size, QImage::Format_Grayscale8);
    drawn.fill(0);
    QPainter painter(&drawn);
    for (const QRect &rect : EvenOddRegion::of(outline, drawn.rect()))
        painter.fillRect(rect, Qt::white);
    return drawn;
}

// The picture with what a cut got wrong tinted (red: scene taken, blue: figure
// lost) and the strokes painted so far over it, in their side's colour.
QImage answerSeen(const SceneKit::Scene &scene, const QImage &found, const QList<OutlineDetection::Stroke> &strokes)
{
    QImage seen = scene.picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < seen.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(seen.scanLine(y));
        const uchar *figure = scene.figure.constScanLine(y);
        const uchar *cut = found.constScanLine(y);
        for (int x = 0; x < seen.width(); ++x) {
            if (bool(figure[x]) != bool(cut[x]))
                line[x] = cut[x] ? qRgb(230, 40, 40) : qRgb(40, 80, 230);
        }
    }
    QPainter painter(&seen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0.5, 0.5);
    for (const OutlineDetection::Stroke &stroke : strokes) {
        const QColor colour = stroke.side == OutlineDetection::Stroke::Side::Figure ? QColor(60, 220, 60, 160)
                                                                                   : QColor(250, 120, 0, 160);
        painter.setPen(QPen(colour, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(stroke.path);
    }
    return seen;
}

// Detection without traced points, then after each answer one stroke through
// its largest wrong region, until it fits StrokeGoal or MostStrokes are
// painted; the network's mask is kept between the requests, as the helper
// keeps it. Where saveAs is given, each answer is saved as saveAs-N.png after
// N strokes.
Corrections correctedByStrokes(const SceneKit::Scene &scene, SalientNetwork *network, const QString &saveAs)
{
    NetworkMemory memory;
    OutlineDetector::Request request{scene.picture, scene.picture, {}, {}};
    const auto detect = [&] {
        return cutOf(scene.figure.size(), OutlineDetector::detect(request, [network] { return network; }, memory).outline);
    };
    QImage found = detect();
    const auto save = [&] {
        if (!saveAs.isEmpty())
            answerSeen(scene, found, request.strokes)
                .save(saveAs + QStringLiteral("-%1.png").arg(request.strokes.size()));
    };
    save();
    Corrections corrections;
    corrections.found = corrections.last = SceneKit::intersectionOverUnion(scene.figure, found);
    while (corrections.last < StrokeGoal && corrections.strokes < MostStrokes) {
        const std::optional<OutlineDetection::Stroke> stroke = CorrectingStroke::through(scene.figure, found);
        if (!stroke)
            break;
        request.strokes << *stroke;
        ++corrections.strokes;
        found = detect();
        save();
        corrections.last = SceneKit::intersectionOverUnion(scene.figure, found);
        if (corrections.strokes == 1) {
            corrections.first = stroke->side;
            corrections.afterFirst = corrections.last;
        }
    }
    return corrections;
}

// One row of the strokes table: found, the first stroke and after it, the
// strokes painted and after the last.
QString strokeCells(const Corrections &corrections)
{
    const auto number = [](double value) { return QString::number(value, 'f', 3); };
    QString cells = QStringLiteral(" %1 |").arg(number(corrections.found));
    if (!corrections.first)
        return cells + QStringLiteral(" – | – | 0 | %1 |").arg(number(corrections.last));
    cells += *corrections.first == OutlineDetection::Stroke::Side::Figure ? QStringLiteral(" figure |")
                                                                          : QStringLiteral(" background |");
    cells += QStringLiteral(" %1 |").arg(number(corrections.afterFirst));
    cells += corrections.last >= StrokeGoal ? QStringLiteral(" %1 |").arg(corrections.strokes)
                                            : QStringLiteral(" %1, short |").arg(corrections.strokes);
    return cells + QStringLiteral(" %1 |").arg(number(corrections.last));
}

// How the strokes fared over a table's rows on one path.
struct StrokeSums
{
    int scenes = 0;
    int atOnce = 0; // fit without a stroke
    int afterOne = 0; // fit after exactly one
    int reached = 0; // fit within MostStrokes
    int strokesToReach = 0; // painted over the scenes that reached it
    double found = 0;
    double last = 0;
    // Box scenes whose first stroke was "background", and of those the ones
    // it left fitting as well as the same scene without the box did unstroked
    // (within BoxGoneMargin): the box gone, whatever else was wrong before.
    int boxStroked = 0;
    int boxGone = 0;

    void add(const Corrections &corrections)
    {
        ++scenes;
        found += corrections.found;
        last += corrections.last;
        if (corrections.last < StrokeGoal)
            return;
        ++reached;
        strokesToReach += corrections.strokes;
        atOnce += corrections.strokes == 0;
        afterOne += corrections.strokes == 1;
    }

    void addBox(const Corrections &corrections, double withoutTheBox)
    {
        if (corrections.first != OutlineDetection::Stroke::Side::Background)
            return;
        ++boxStroked;
        boxGone += corrections.afterFirst >= withoutTheBox - BoxGoneMargin;
    }
};

QPolygon pointsOf(const QString &text)
{
    const QStringList numbers = text.split(u',');
    QPolygon points;
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
        points << QPoint(numbers[i].toInt(), numbers[i + 1].toInt());
    return points;
}

std::optional<Case> givenPicture(const QString &picturePath, const QString &maskPath, const QString &rough)
{
    SceneKit::Scene scene{QImage(picturePath), QImage(maskPath).convertToFormat(QImage::Format_Grayscale8),
                          pointsOf(rough)};
    if (scene.picture.isNull() || scene.figure.isNull() || scene.picture.size() != scene.figure.size()) {
        std::fprintf(stderr, "%s and %s: not two readable pictures of one size\n", qPrintable(picturePath),
                     qPrintable(maskPath));
        return std::nullopt;
    }
    return Case{QFileInfo(picturePath).fileName(), {}, scene};
}

// The rows of a table of cases, each measured on every path, then a row of
// their means.
QString rows(const QList<Case> &cases, SalientNetwork *network, const QString &meanLabel)
{
    QString text;
    QTextStream out(&text);
    std::array<double, PathCount> sums{};
    std::array<int, PathCount> counts{};
    for (const Case &each : cases) {
        const Row row = measure(each.scene, network);
        out << "| " << each.seed << " | " << each.name << " |";
        for (int path = 0; path < PathCount; ++path) {
            if (row[path]) {
                sums[path] += *row[path];
                ++counts[path];
                out << ' ' << QString::number(*row[path], 'f', 3) << " |";
            } else {
                out << " – |";
            }
        }
        out << '\n';
        std::fprintf(stderr, "%s done\n", qPrintable(each.name));
    }
    out << "| | **" << meanLabel << "** |";
    for (int path = 0; path < PathCount; ++path) {
        if (counts[path] > 0)
            out << " **" << QString::number(sums[path] / counts[path], 'f', 3) << "** |";
        else if ((path == Network || path == NetworkWithin) && !network)
            out << " not installed |";
        else
            out << " – |";
    }
    out << '\n';
    return text;
}

QString header()
{
    QString text;
    QTextStream out(&text);
    out << "| Seed | Scene |";
    for (const char *name : PathNames)
        out << ' ' << name << " |";
    out << "\n|---|---|" << QString(QStringLiteral("---:|")).repeated(PathCount) << '\n';
    return text;
}

// Each figure with holes or pieces in the scenes of the first seeds of the range.
QString holeTable(quint32 first, quint32 last, SalientNetwork *network)
{
    QString text = header();
    for (const SceneKit::Figure figure : FiguresWithHoles) {
        QList<Case> cases;
        for (quint32 seed = first; seed <= last && seed < first + HoleSeeds; ++seed) {
            const SceneKit::Recipe recipe = SceneKit::fromSeed(seed, figure);
            cases << Case{SceneKit::describe(recipe), QString::number(seed), SceneKit::make(recipe)};
        }
        text += rows(cases, network, QStringLiteral("Mean, ") + SceneKit::figureName(figure));
    }
    return text;
}

void usage()
{
    std::fprintf(stderr, "usage: evaluate_detection [--tuning | --seeds FIRST-LAST]\n"
                         "         [--no-scenes | --holes-only | --strokes-only] [--no-strokes]\n"
                         "         [--picture PICTURE --mask MASK [--rough X,Y,X,Y...]]...\n"
                         "         [--write FILE.md] [--save-scenes FOLDER]\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString command = (QStringList(QStringLiteral("evaluate_detection")) + arguments).join(u' ');

    quint32 first = FirstHeldOutSeed;
    quint32 last = LastHeldOutSeed;
    bool scenes = true;
    bool holesOnly = false;
    bool strokesOnly = false;
    bool strokes = true;
    QString writeTo;
    QString saveScenes;
    QList<Case> cases;
    QList<Case> strokeCases; // without a cut-out: strokes work on colours
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (option == u"--tuning") {
            first = FirstTuningSeed;
            last = LastTuningSeed;
        } else if (option == u"--seeds" && hasValue) {
            const QStringList range = arguments[++i].split(u'-');
            first = range.value(0).toUInt();
            last = range.value(1, range.value(0)).toUInt();
        } else if (option == u"--no-scenes") {
            scenes = false;
        } else if (option == u"--holes-only") {
            holesOnly = true;
        } else if (option == u"--strokes-only") {
            strokesOnly = true;
        } else if (option == u"--no-strokes") {
            strokes = false;
        } else if (option == u"--write" && hasValue) {
            writeTo = arguments[++i];
        } else if (option == u"--save-scenes" && hasValue) {
            saveScenes = arguments[++i];
        } else if (option == u"--picture" && i + 3 < arguments.size() && arguments[i + 2] == u"--mask") {
            const QString picture = arguments[i + 1];
            const QString mask = arguments[i + 3];
            i += 3;
            QString rough;
            if (i + 2 < arguments.size() && arguments[i + 1] == u"--rough") {
                rough = arguments[i + 2];
                i += 2;
            }
            const std::optional<Case> given = givenPicture(picture, mask, rough);
            if (!given)
                return 1;
            cases << *given;
        } else {
            usage();
            return 2;
        }
    }
    if (scenes && !holesOnly) {
        for (quint32 seed = first; seed <= last; ++seed) {
            SceneKit::Recipe recipe = SceneKit::fromSeed(seed);
            cases << Case{SceneKit::describe(recipe), QString::number(seed), SceneKit::make(recipe)};
            if (!strokes || recipe.cutOut)
                continue;
            strokeCases << cases.last();
            recipe.boxBeside = true;
            strokeCases << Case{SceneKit::describe(recipe), QString::number(seed), SceneKit::make(recipe), true};
        }
    }
    if (!saveScenes.isEmpty()) {
        QDir().mkpath(saveScenes);
        for (const Case &each : std::as_const(cases)) {
            if (each.seed.isEmpty())
                continue;
            each.scene.picture.save(QDir(saveScenes).filePath(each.seed + QStringLiteral(".png")));
            each.scene.figure.save(QDir(saveScenes).filePath(each.seed + QStringLiteral("-mask.png")));
            QImage clicked = each.scene.picture.convertToFormat(QImage::Format_RGB32);
            QPainter painter(&clicked);
            painter.setPen(QPen(Qt::white, 1));
            painter.drawPolygon(each.scene.rough);
            painter.end();
            clicked.save(QDir(saveScenes).filePath(each.seed + QStringLiteral("-rough.png")));
        }
    }

    const QString modelPath = SalientNetwork::installedModel();
    std::unique_ptr<SalientNetwork> network;
    if (!modelPath.isEmpty()) {
        network = std::make_unique<SalientNetwork>(modelPath);
        if (!network->isReady()) {
            std::fprintf(stderr, "%s\n", qPrintable(network->errorString()));
            return 1;
        }
    }

    QString table;
    if (!holesOnly && !strokesOnly)
        table = header() + rows(cases, network.get(), QStringLiteral("Mean"));
    if (scenes && !strokesOnly)
        table += QStringLiteral("\n") + holeTable(first, last, network.get());
    std::printf("%s", qPrintable(table));

    QString strokeTable;
    QTextStream strokesOut(&strokeTable);
    if (!strokeCases.isEmpty()) {
        strokesOut << "| Seed | Scene | Path | Found | First stroke | After it | Strokes | After the last |\n"
                   << "|---|---|---|---:|---|---:|---:|---:|\n";
        std::array<StrokeSums, StrokePathCount> strokeSums;
        // Each scene comes before the same scene with the box beside it.
        std::array<double, StrokePathCount> withoutTheBox{};
        for (const Case &each : std::as_const(strokeCases)) {
            for (int path = 0; path < StrokePathCount; ++path) {
                if (path == StrokeNetwork && !network)
                    continue;
                QString saveAs;
                if (!saveScenes.isEmpty()) {
                    saveAs = QDir(saveScenes).filePath(QStringLiteral("%1%2-%3").arg(
                        each.seed, each.boxBeside ? QStringLiteral("-box") : QString(),
                        path == StrokeNetwork ? QStringLiteral("network") : QStringLiteral("colour")));
                }
                const Corrections corrections =
                    correctedByStrokes(each.scene, path == StrokeNetwork ? network.get() : nullptr, saveAs);
                strokeSums[path].add(corrections);
                if (each.boxBeside)
                    strokeSums[path].addBox(corrections, withoutTheBox[std::size_t(path)]);
                else
                    withoutTheBox[std::size_t(path)] = corrections.found;
                strokesOut << "| " << each.seed << " | " << each.name << " | " << StrokePathNames[path] << " |"
                           << strokeCells(corrections) << '\n';
            }
            std::fprintf(stderr, "%s with strokes done\n", qPrintable(each.name));
        }
        strokesOut << '\n';
        for (int path = 0; path < StrokePathCount; ++path) {
            const StrokeSums &sums = strokeSums[path];
            if (sums.scenes == 0)
                continue;
            strokesOut << "- " << StrokePathNames[path] << ": of " << sums.scenes << " scenes, " << sums.atOnce
                       << " fit at least " << StrokeGoal << " without a stroke, " << sums.afterOne
                       << " after one, " << sums.reached << " within " << MostStrokes << " (" << sums.strokesToReach
                       << " strokes in all for these); mean fit " << QString::number(sums.found / sums.scenes, 'f', 3)
                       << " without strokes, " << QString::number(sums.last / sums.scenes, 'f', 3)
                       << " after the last. Of the " << sums.boxStroked
                       << " box scenes whose first stroke was \"background\", " << sums.boxGone
                       << " fit after it within " << BoxGoneMargin
                       << " of the same scene without the box, unstroked.\n";
        }
        strokesOut.flush();
        std::printf("\n%s", qPrintable(strokeTable));
    }

    if (!writeTo.isEmpty()) {
        QFile file(writeTo);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(writeTo));
            return 1;
        }
        QTextStream document(&file);
        document << "# Detection results\n\n"
                 << "How closely \"Detectar\" finds the figure in generated scenes: for each scene and each path "
                    "of the detector, the intersection over union of the figure window's cut (the outline under "
                    "the even-odd rule) with the true figure. A dash is a path the scene does not take: a cut-out "
                    "is found by its transparency alone, a photo by its colours or the network.\n\n"
                 << "Scenes come from the scene kit (tests/scenekit/) by seed. The detector is tuned on seeds "
                 << FirstTuningSeed << "–" << LastTuningSeed << " (`--tuning`) and judged on seeds "
                 << FirstHeldOutSeed << "–" << LastHeldOutSeed << ", held out.";
        if (scenes && !strokesOnly)
            document << " This table is on seeds " << first << "–" << last << "."
                     << " The last table puts each figure with holes or separate pieces (a ring, a jug, a wheel "
                        "on spokes, a dog with its ball) in the scenes of the first "
                     << HoleSeeds << " of those seeds.";
        document << "\n\n"
                 << "Made by `" << command << "`";
        if (!network)
            document << ", without the salient-object model installed";
        document << ".\n\n" << table;
        if (!strokeTable.isEmpty()) {
            document << "\n## Strokes\n\n"
                     << "What a user's strokes make of each scene without a cut-out, and of the same scene with a "
                        "box beside the figure, on the paths without traced points. A simulated user looks at each "
                        "answer and paints one stroke, 10 pixels wide, straight through the middle of the largest "
                        "region it labels wrongly along the region's long axis (wrong regions thinner than 5 pixels "
                        "left out): \"figure\" over a part it lost, running to the part's end, \"background\" over "
                        "scene it took, kept half a brush inside it ([detection.md](detection.md) gives the rule). It stops once the cut fits the true figure "
                        << StrokeGoal << " or after " << MostStrokes << " strokes. \"Short\" marks a scene that "
                        "did not reach it.\n\n"
                     << strokeTable;
        }
    }
    return 0;
}
