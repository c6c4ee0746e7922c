#pragma once

// Pictures with a known figure, for measuring how well the creator finds it.
// A scene is put together from parts (a figure, a background, light and a
// cast shadow, a camera's blur, grain and JPEG) by a recipe; a recipe comes
// from a seed, or from one of the presets the tests share. The same recipe
// gives the same pixels on every run.

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPolygon>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>

namespace SceneKit {

enum class Figure {
    Person, // standing, arms away from the body, legs apart
    Dog,    // seen from the side: thin legs with gaps between them, a raised tail
    Robot,  // thin antennae and pincers
    Ring,   // a hole in the middle
    Jug,    // a handle with a hole under it, a spout
    Wheel,  // a rim on spokes, openings between them
    DogAndBall, // the dog with a ball apart from it, beside its front legs
};
// The figures fromSeed() picks among; the others are asked for by name.
constexpr int SeededFigures = 5;

enum class Background {
    Flat,
    Gradient,
    Textured,      // soft blotches of two colours, as leaves or sand
    Cluttered,     // a wall with furniture and frames, some behind the figure
    SharedColours, // cluttered, in the figure's own colours
};

struct Camera
{
    double blur = 0;     // Gaussian sigma, pixels
    double grain = 0;    // the grain's standard deviation, levels of 255
    int jpegQuality = 0; // stored as a JPEG of this quality; 0: not
};

struct Recipe
{
    QSize size{480, 360};
    Figure figure = Figure::Person;
    Background background = Background::Textured;
    QRectF place{0.25, 0.1, 0.5, 0.78}; // the figure's box, in parts of the picture's sides
    QColor upper;                       // the figure's colours above and below six tenths of its height
    QColor lower;
    QColor far;  // the background's two colours
    QColor near;
    double sideLight = 0.3; // how much lighter the figure's left side than its right
    bool shadow = false;    // a shadow cast on the ground beside the figure
    bool boxBeside = false; // a box in a dark shade of the figure's lower colour against its side, part of the scene
    bool cutOut = false;    // the figure alone on full transparency
    double softness = 0;    // a cut-out's edge fades over about this many pixels
    Camera camera;
    quint32 seed = 1;
};

struct Scene
{
    QImage picture;
    QImage figure; // its pixels: 255 inside, 0 outside
    QPolygon rough; // clicks around it a hurried user makes, a few pixels off its edge
};

// A scene for the evaluation: any figure, background, light and camera.
Recipe fromSeed(quint32 seed);
// The same scene with the given figure in it.
Recipe fromSeed(quint32 seed, Figure figure);
// Presets: the person as a soft-edged sticker, and photographed on leaves in
// clothes of colours found nowhere in them.
Recipe cutOutPerson(QSize size, double softness = 3);
Recipe personOnLeaves(QSize size, quint32 seed = 7, double grain = 12);

Scene make(const Recipe &recipe);
// The figure's name, in a word or three.
QString figureName(Figure figure);
// What the recipe draws, in a few words.
QString describe(const Recipe &recipe);

// The figure's outline within its box.
QPainterPath figurePath(Figure figure, const QRectF &box);
// 255 where the path covers a pixel's centre, 0 elsewhere.
QImage maskOf(const QPainterPath &path, QSize size);

// Intersection over union of the pixels at least half white in two masks of
// the same size, or of the figure's and those a region covers.
double intersectionOverUnion(const QImage &figure, const QImage &found);
double intersectionOverUnion(const QImage &figure, const QRegion &covered);

} // namespace SceneKit
