// The salient-object network alone: the time to read the model and the time of
// each mask it gives, on a picture named on the command line or else a drawn
// 1920 x 1080 photo-like picture. Run it under /usr/bin/time -v for the peak
// memory. With a second argument, the mask is saved there.
//
//   bench_salientnetwork [PICTURE [MASK.png]]

#include "detect/salientnetwork.h"
#include "scenekit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString modelPath = SalientNetwork::installedModel();
    if (modelPath.isEmpty()) {
        std::fprintf(stderr, "No model installed (%s): run ./scripts/model\n", SalientNetwork::ModelFile);
        return 1;
    }
    const QImage picture = argc > 1 ? QImage(QString::fromLocal8Bit(argv[1]))
                                    : SceneKit::make(SceneKit::personOnLeaves(QSize(1920, 1080))).picture;
    if (picture.isNull()) {
        std::fprintf(stderr, "Cannot read %s\n", argv[1]);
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
    if (argc > 2)
        mask.save(QString::fromLocal8Bit(argv[2]));
    return 0;
}
