// The salient-object network alone, with the installed model.
//
//   bench_salientnetwork [PICTURE [MASK.png]]
//     The time to read the model and the time of each of two masks, on PICTURE
//     or else a drawn 1920 x 1080 photo-like picture. Run it under
//     /usr/bin/time -v for the peak memory. With MASK.png, the mask is saved.
//
//   bench_salientnetwork --sides 320,448,...,1024 [--seeds FIRST-LAST]
//                        [--save-masks FOLDER] PHOTO...
//     What the long side the network is shown at costs and gives, one side
//     against another in one run (the last side is the reference): for each
//     side, the intersection over union with the true figure of what
//     "Detectar" finds by the network alone on the scene kit's held-out scenes
//     and on the same scenes in shared colours; the agreement of the
//     network's mask of each photo with the reference side's; and the time of
//     a pass over the photos against the reference side's, the sides taking
//     turns photo by photo. --save-masks writes each photo's masks there.

#include "detect/outlinedetector.h"
#include "detect/salientnetwork.h"
#include "region/evenoddregion.h"
#include "scenekit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The evaluation's held-out seeds (bench/evaluate_detection.cpp).
constexpr quint32 FirstHeldOutSeed = 1001;
constexpr quint32 LastHeldOutSeed = 1030;

int timeAlone(const char *picturePath, const char *maskPath)
{
    const QString modelPath = SalientNetwork::installedModel();
    const QImage picture = picturePath ? QImage(QString::fromLocal8Bit(picturePath))
                                       : SceneKit::make(SceneKit::personOnLeaves(QSize(1920, 1080))).picture;
    if (picture.isNull()) {
        std::fprintf(stderr, "Cannot read %s\n", picturePath);
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    SalientNetwork network(modelPath);
    if (!network.isReady()) {
        std::fprintf(stderr, "%s\n", qPrintable(network.errorString()));
        return 1;
    }
    std::printf("model read: %.0f ms (%s)\n", double(timer.nsecsElapsed()) / 1e6, qPrintable(modelPath));
    QImage mask;
    for (int pass = 1; pass <= 2; ++pass) {
        timer.restart();
        mask = network.mask(picture);
        std::printf("mask %d of %d x %d: %.0f ms\n", pass, picture.width(), picture.height(),
                    double(timer.nsecsElapsed()) / 1e6);
    }
    if (maskPath)
        mask.save(QString::fromLocal8Bit(maskPath));
    return 0;
}

struct Side
{
    int longSide = 0;
    std::unique_ptr<SalientNetwork> network;
    std::vector<double> scenes;
    std::vector<double> sharedColours;
    std::vector<QImage> photoMasks;
    double photoSeconds = 0;
};

double mean(const std::vector<double> &values)
{
    double sum = 0;
    for (double value : values)
        sum += value;
    return values.empty() ? 0 : sum / double(values.size());
}

// What "Detectar" finds with the network and no traced points, against the truth.
double networkAnswer(const SceneKit::Scene &scene, SalientNetwork &network)
{
    const QPolygon outline = OutlineDetector::detect({scene.picture, scene.picture, {}, {}}, &network).outline;
    return SceneKit::intersectionOverUnion(scene.figure, EvenOddRegion::of(outline, scene.figure.rect()));
}

int compareSides(const QStringList &arguments)
{
    std::vector<Side> sides;
    quint32 first = FirstHeldOutSeed;
    quint32 last = LastHeldOutSeed;
    QString saveMasks;
    QStringList photoPaths;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        if (option == u"--sides" && i + 1 < arguments.size()) {
            for (const QString &side : arguments[++i].split(u','))
                sides.emplace_back().longSide = side.toInt();
        } else if (option == u"--seeds" && i + 1 < arguments.size()) {
            const QStringList range = arguments[++i].split(u'-');
            first = range.value(0).toUInt();
            last = range.value(1, range.value(0)).toUInt();
        } else if (option == u"--save-masks" && i + 1 < arguments.size()) {
            saveMasks = arguments[++i];
        } else {
            photoPaths << option;
        }
    }
    if (sides.empty() || std::any_of(sides.begin(), sides.end(), [](const Side &side) {
            return side.longSide <= 0 || side.longSide % SalientNetwork::SideStep != 0;
        })) {
        std::fprintf(stderr, "--sides: long sides, each a multiple of %d\n", SalientNetwork::SideStep);
        return 2;
    }
    std::vector<QImage> photos;
    for (const QString &path : std::as_const(photoPaths)) {
        photos.push_back(QImage(path));
        if (photos.back().isNull()) {
            std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
            return 1;
        }
    }
    for (Side &side : sides) {
        side.network = std::make_unique<SalientNetwork>(SalientNetwork::installedModel(), side.longSide);
        if (!side.network->isReady()) {
            std::fprintf(stderr, "%s\n", qPrintable(side.network->errorString()));
            return 1;
        }
    }

    // The sides take turns on each photo, so that the machine's load falls on all alike.
    for (std::size_t p = 0; p < photos.size(); ++p) {
        for (Side &side : sides) {
            QElapsedTimer timer;
            timer.start();
            side.photoMasks.push_back(side.network->mask(photos[p]));
            side.photoSeconds += double(timer.nsecsElapsed()) / 1e9;
            if (!saveMasks.isEmpty()) {
                QDir().mkpath(saveMasks);
                side.photoMasks.back().save(QDir(saveMasks).filePath(
                    QStringLiteral("%1-%2.png").arg(QFileInfo(photoPaths[qsizetype(p)]).baseName()).arg(side.longSide)));
            }
        }
        std::fprintf(stderr, "%s done\n", qPrintable(photoPaths[qsizetype(p)]));
    }
    for (quint32 seed = first; seed <= last; ++seed) {
        SceneKit::Recipe recipe = SceneKit::fromSeed(seed);
        if (recipe.cutOut) // found by its transparency: the network never sees it
            continue;
        const SceneKit::Scene scene = SceneKit::make(recipe);
        recipe.background = SceneKit::Background::SharedColours;
        const SceneKit::Scene shared = SceneKit::make(recipe);
        for (Side &side : sides) {
            side.scenes.push_back(networkAnswer(scene, *side.network));
            side.sharedColours.push_back(networkAnswer(shared, *side.network));
        }
        std::fprintf(stderr, "seed %u done\n", seed);
    }

    const Side &reference = sides.back();
    std::printf("| Long side | Held-out scenes (%zu) | The same in shared colours | Photos: agreement with %d "
                "(mean, lowest) | Time of a pass on the photos |\n|---:|---:|---:|---:|---:|\n",
                reference.scenes.size(), reference.longSide);
    for (const Side &side : sides) {
        std::vector<double> agreement;
        for (std::size_t p = 0; p < photos.size(); ++p)
            agreement.push_back(SceneKit::intersectionOverUnion(reference.photoMasks[p], side.photoMasks[p]));
        const double lowest = agreement.empty() ? 0 : *std::min_element(agreement.begin(), agreement.end());
        std::printf("| %d | %.3f | %.3f | %.3f, %.3f | %.2fx (%.1f s) |\n", side.longSide, mean(side.scenes),
                    mean(side.sharedColours), mean(agreement), lowest, side.photoSeconds / reference.photoSeconds,
                    side.photoSeconds / std::max<double>(1, double(photos.size())));
    }
    std::printf("\n| Photo |");
    for (const Side &side : sides)
        std::printf(" %d |", side.longSide);
    std::printf("\n|---|%s\n", qPrintable(QString(QStringLiteral("---:|")).repeated(qsizetype(sides.size()))));
    for (std::size_t p = 0; p < photos.size(); ++p) {
        std::printf("| %s, %d x %d |", qPrintable(QFileInfo(photoPaths[qsizetype(p)]).fileName()), photos[p].width(),
                    photos[p].height());
        for (const Side &side : sides)
            std::printf(" %.3f |", SceneKit::intersectionOverUnion(reference.photoMasks[p], side.photoMasks[p]));
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (SalientNetwork::installedModel().isEmpty()) {
        std::fprintf(stderr, "No model installed (%s): run ./scripts/model\n", SalientNetwork::ModelFile);
        return 1;
    }
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0).startsWith(u"--"))
        return compareSides(arguments);
    return timeAlone(argc > 1 ? argv[1] : nullptr, argc > 2 ? argv[2] : nullptr);
}
