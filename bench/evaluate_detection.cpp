// How closely "Detectar" finds the figure: the detector run on the scene kit's
// scenes, and on pictures given with their true figure, along each path it
// has (a cut-out's transparency; colours told apart by GrabCut, alone and
// within a rough outline; the salient-object network, where its model is
// installed), each answer measured as the figure window cuts it (the outline
// under the even-odd rule) against the true figure: intersection over union.
// One table, with the mean of each path; then the figures with holes and
// separate pieces (a ring, a jug, a wheel, a dog with its ball) in the scenes
// of the first seeds, with each figure's mean.
//
// The detector is tuned on the tuning seeds and judged on the held-out ones,
// which are the default.
//
//   evaluate_detection [--tuning | --seeds FIRST-LAST] [--no-scenes | --holes-only]
//                      [--picture PICTURE --mask MASK [--rough X,Y,X,Y...]]...
//                      [--write FILE.md] [--save-scenes FOLDER]
//
// A mask is white (at least half) on the figure; rough points are pixels.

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
};

enum Path { Transparency, Colour, ColourWithin, Network, NetworkWithin, PathCount };
constexpr std::array<const char *, PathCount> PathNames{"Transparency", "Colour", "Colour, rough outline",
                                                        "Network", "Network, rough outline"};

using Row = std::array<std::optional<double>, PathCount>;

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
    std::fprintf(stderr, "usage: evaluate_detection [--tuning | --seeds FIRST-LAST] [--no-scenes | --holes-only]\n"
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
    QString writeTo;
    QString saveScenes;
    QList<Case> cases;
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
            const SceneKit::Recipe recipe = SceneKit::fromSeed(seed);
            cases << Case{SceneKit::describe(recipe), QString::number(seed), SceneKit::make(recipe)};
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
    if (!holesOnly)
        table = header() + rows(cases, network.get(), QStringLiteral("Mean"));
    if (scenes)
        table += QStringLiteral("\n") + holeTable(first, last, network.get());
    std::printf("%s", qPrintable(table));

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
        if (scenes)
            document << " This table is on seeds " << first << "–" << last << "."
                     << " The last table puts each figure with holes or separate pieces (a ring, a jug, a wheel "
                        "on spokes, a dog with its ball) in the scenes of the first "
                     << HoleSeeds << " of those seeds.";
        document << "\n\n"
                 << "Made by `" << command << "`";
        if (!network)
            document << ", without the salient-object model installed";
        document << ".\n\n" << table;
    }
    return 0;
}
