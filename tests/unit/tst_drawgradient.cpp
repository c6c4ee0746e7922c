/*
 * Tests DrawGradient, which paints horizontal colour bands on a QObject surface, reading its
 * AutoRedraw, ScaleHeight and ScaleWidth properties and calling its Line method once per band.
 * Three test surfaces give the combinations of properties and Line the painter may meet. Each
 * table row picks a surface, sets its properties, passes 8, 9 or 12 Int16 arguments and lists the
 * Line calls it expects. The arguments are lvalues, so afterwards the test checks three things:
 * the first eight come back unchanged, the divisors are rewritten, and AutoRedraw was switched as
 * asked. Band boxes, colours and counts in the rows are traced from the band size, the rounded
 * height H and each channel's step toward ColorStop.
 */
#include "gradient/drawgradient.h"

#include <QList>
#include <QTest>

using Checked::Int16;

namespace {

// The arguments of one Line call, recorded in the order they were passed.
struct LineCall {
    int options;
    double x1, y1, x2, y2;
    int color;
};

// Properties only: a surface without a line operation.
class PlainSurface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool AutoRedraw MEMBER autoRedraw)
    Q_PROPERTY(double ScaleHeight MEMBER scaleHeight)
    Q_PROPERTY(double ScaleWidth MEMBER scaleWidth)

public:
    // MEMBER properties read and write these fields directly, so a row can set them before the
    // call and read AutoRedraw after it.
    bool autoRedraw = false;
    double scaleHeight = 0;
    double scaleWidth = 0;
};

// Records every band it is asked to draw.
class RecordingSurface : public PlainSurface
{
    Q_OBJECT

public:
    // Q_INVOKABLE puts Line in the meta-object, where a caller holding only a QObject pointer can
    // reach it.
    Q_INVOKABLE void Line(int Options, double X1, double Y1, double X2, double Y2, int Color)
    {
        calls.append({Options, X1, Y1, X2, Y2, Color});
    }
    QList<LineCall> calls;
};

// A line operation and nothing else.
class LineOnlySurface : public QObject
{
    Q_OBJECT

public:
    // The same recorder as RecordingSurface, but without the properties inherited from
    // PlainSurface.
    Q_INVOKABLE void Line(int Options, double X1, double Y1, double X2, double Y2, int Color)
    {
        calls.append({Options, X1, Y1, X2, Y2, Color});
    }
    QList<LineCall> calls;
};

// Which surface a row paints on: Recording has both properties and Line, WithoutLine only
// properties, LineOnly only Line, and None passes a null pointer.
enum class Target { Recording, WithoutLine, LineOnly, None };

// One expected band: which call, its box rows, its colour (&H00BBGGRR).
struct Band {
    // Index into the recorded calls, so a row can check the first, the last or any chosen band
    // without listing them all.
    int call;
    // Top row of the box, one above the band's line: -1 for a band at 0.
    int y1;
    // Bottom row: with ModLine 1 it is the band's line plus the band size, e.g. 5 for a band of
    // size 5 at 0.
    int y2;
    int color;
};

} // namespace

// Registered so that table columns can carry Target values, Band values and lists of them.
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Band)

class DrawGradientTest : public QObject
{
    Q_OBJECT

private slots:
    void paints_data()
    {
        QTest::addColumn<Target>("target");
        // H and W come from ScaleHeight and ScaleWidth with halves rounded to the even integer, as
        // the 2.5, 3.5 and 49.5 rows show.
        QTest::addColumn<double>("scaleHeight");
        QTest::addColumn<double>("scaleWidth");
        QTest::addColumn<bool>("autoRedrawBefore");
        // ColorRed, ColorGreen, ColorBlue, ColorStop, ColorBandSize, StartLine,
        // StopLine, ModLine, then whichever of AutoReDrawObj, MoreR, MoreG, MoreB
        // the caller passes.
        QTest::addColumn<QList<int>>("arguments");
        QTest::addColumn<bool>("autoRedrawAfter");
        // The three divisors as the call leaves them; checked only in 12-argument rows.
        QTest::addColumn<QList<int>>("divisorsAfter");
        QTest::addColumn<int>("bandCount");
        // Expected X2 of every call, the rounded ScaleWidth.
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<Band>>("bands");

        // Divisors of 1 leave each channel as computed. In the worked example, bands from 0 to
        // 4215 by 5 number 4215 / 5 + 1 = 844. The first colour is red 0 / 4 = 0, green 414 / 3 =
        // 138 (0x8A) and blue 185 / 2, giving 92 (0x5C). By the last band every channel is near
        // 349, giving 87, 116 and 174.
        const QList<int> unit{1, 1, 1};

        // The about box: H 4215, W 5655, 844 bands 5 twips apart.
        QTest::newRow("worked example") << Target::Recording << 4215.0 << 5655.0 << false
                              << QList<int>{0, 414, 185, 349, 5, 0, 4215, 1, -1, 4, 3, 2} << true
                              << QList<int>{4, 3, 2} << 844 << 5655
                              << QList<Band>{{0, -1, 5, 0x5C8A00},
                                             {1, 4, 10, 0x5C8A00},
                                             {2, 9, 15, 0x5C8A00},
                                             {3, 14, 20, 0x5D8A00},
                                             {843, 4214, 4220, 0xAE7457}};
        // With eight arguments, AutoRedraw is still switched on as with -1 and the divisors act as
        // 1. Bands go from 0 to 100 by 10, making 11, and each channel rises 100 x 10 / 100 = 10
        // per band, to 0x646464 at the last.
        QTest::newRow("optional arguments left out")
            << Target::Recording << 100.0 << 50.0 << false << QList<int>{0, 0, 0, 100, 10, 0, 100, 1} << true
            << QList<int>{} << 11 << 50
            << QList<Band>{{0, -1, 10, 0x000000}, {1, 9, 20, 0x0A0A0A}, {10, 99, 110, 0x646464}};

        // 0 and -7 become 1 and 19 stays: blue is 190 / 19 = 10 (0x0A), while red and green stay
        // 190 (0xBE).
        QTest::newRow("divisors 0 -7 19") << Target::Recording << 100.0 << 50.0 << false
                                << QList<int>{190, 190, 190, 190, 5, 0, 0, 1, -1, 0, -7, 19} << true
                                << QList<int>{1, 1, 19} << 1 << 50 << QList<Band>{{0, -1, 5, 0x0ABEBE}};
        // 25 is cut to 20 and -32768 becomes 1: red and green are 200 / 20 = 10 (0x0A), blue 200
        // (0xC8).
        QTest::newRow("divisors 20 25 -32768") << Target::Recording << 100.0 << 50.0 << false
                                     << QList<int>{200, 200, 200, 200, 5, 0, 0, 1, -1, 20, 25, -32768} << true
                                     << QList<int>{20, 20, 1} << 1 << 50 << QList<Band>{{0, -1, 5, 0xC80A0A}};

        const QList<int> oneBand{1, 2, 3, 3, 5, 7, 7, 1};
        const QList<Band> oneBandBox{{0, 6, 12, 0x030201}};
        // -1 and 0 switch AutoRedraw on and off; 1 and 5 leave it as it was.
        QTest::newRow("AutoReDrawObj -1 turns drawing on") << Target::Recording << 100.0 << 50.0 << false
                                                 << (oneBand + QList<int>{-1}) << true << QList<int>{} << 1
                                                 << 50 << oneBandBox;
        QTest::newRow("AutoReDrawObj 0 turns drawing off") << Target::Recording << 100.0 << 50.0 << true
                                                 << (oneBand + QList<int>{0}) << false << QList<int>{} << 1
                                                 << 50 << oneBandBox;
        QTest::newRow("AutoReDrawObj 1 leaves it on") << Target::Recording << 100.0 << 50.0 << true
                                            << (oneBand + QList<int>{1}) << true << QList<int>{} << 1 << 50
                                            << oneBandBox;
        QTest::newRow("AutoReDrawObj 5 leaves it off") << Target::Recording << 100.0 << 50.0 << false
                                             << (oneBand + QList<int>{5}) << false << QList<int>{} << 1 << 50
                                             << oneBandBox;

        // Red moves 200 / H per band: 100 for H 2, 50 for H 4 (67 for a wrong H 3).
        const QList<int> redOnly{0, 0, 0, 200, 1, 0, 1, 1, -1, 1, 1, 1};
        // All three channels start at 0, so bands are grey. H 2.5 rounds to 2, giving a step of
        // 200 x 1 / 2 = 100 (0x64); 3.5 rounds to 4, giving 50 (0x32).
        QTest::newRow("height 2.5 rounds to 2") << Target::Recording << 2.5 << 50.0 << false << redOnly << true << unit
                                      << 2 << 50 << QList<Band>{{0, -1, 1, 0x000000}, {1, 0, 2, 0x646464}};
        QTest::newRow("height 3.5 rounds to 4") << Target::Recording << 3.5 << 50.0 << false << redOnly << true << unit
                                      << 2 << 50 << QList<Band>{{0, -1, 1, 0x000000}, {1, 0, 2, 0x323232}};
        QTest::newRow("width 49.5 rounds to 50") << Target::Recording << 100.0 << 49.5 << false << oneBand << true
                                       << QList<int>{} << 1 << 50 << oneBandBox;

        // Start 10 lies past stop 5 for a positive band size, so no band is drawn.
        QTest::newRow("start after stop") << Target::Recording << 100.0 << 50.0 << false
                                << QList<int>{0, 0, 0, 100, 5, 10, 5, 1, -1, 0, 0, 0} << true << unit << 0 << 0
                                << QList<Band>{};
        // With band size -5, bands run from the start down to the stop. The next row goes from 20
        // down to 0, drawing five bands, each box from line - 1 to line - 5. Red steps (200 - 100)
        // x -5 / 100 = -5, from 100 (0x64) down to 80 (0x50), while green and blue already equal
        // ColorStop and stay 0xC8.
        QTest::newRow("negative band size, start below stop")
            << Target::Recording << 100.0 << 50.0 << false << QList<int>{0, 0, 0, 100, -5, 0, 10, 1, -1, 1, 1, 1}
            << true << unit << 0 << 0 << QList<Band>{};
        // Steps take the band size's sign: red moves away from ColorStop.
        QTest::newRow("negative band size counts down")
            << Target::Recording << 100.0 << 50.0 << false
            << QList<int>{100, 200, 200, 200, -5, 20, 0, 1, -1, 1, 1, 1} << true << unit << 5 << 50
            << QList<Band>{{0, 19, 15, 0xC8C864},
                           {1, 14, 10, 0xC8C85F},
                           {2, 9, 5, 0xC8C85A},
                           {3, 4, 0, 0xC8C855},
                           {4, -1, -5, 0xC8C850}};
        // Band size 0 and, in the next row, ModLine 0 each draw nothing.
        QTest::newRow("band size 0") << Target::Recording << 100.0 << 50.0 << false
                           << QList<int>{0, 0, 0, 100, 0, 0, 20, 1, -1, 0, 0, 0} << true << unit << 0 << 0
                           << QList<Band>{};

        QTest::newRow("ModLine 0") << Target::Recording << 100.0 << 50.0 << false
                         << QList<int>{0, 0, 0, 100, 5, 0, 20, 0, -1, 0, 0, 0} << true << unit << 0 << 0
                         << QList<Band>{};
        // With ModLine 7 above band size 5, each box ends on its own line rather than five rows
        // below it. Bands still fall at 0, 5 and 10, stepping 100 x 5 / 100 = 5.
        QTest::newRow("ModLine above band size")
            << Target::Recording << 100.0 << 50.0 << false << QList<int>{0, 0, 0, 100, 5, 0, 10, 7, -1, 1, 1, 1}
            << true << unit << 3 << 50
            << QList<Band>{{0, -1, 0, 0x000000}, {1, 4, 5, 0x050505}, {2, 9, 10, 0x0A0A0A}};

        // (349 - 0) x 100 overflows: red keeps its start value. Green passes 255
        // in the second band and counts as 255.
        QTest::newRow("product overflow") << Target::Recording << 1000.0 << 50.0 << false
                                << QList<int>{0, 249, 149, 349, 100, 0, 300, 1, -1, 1, 1, 1} << true << unit << 4
                                << 50
                                << QList<Band>{{0, -1, 100, 0x95F900},
                                               {1, 99, 200, 0xA9FF00},
                                               {2, 199, 300, 0xBDFF00},
                                               {3, 299, 400, 0xD1FF00}};
        // The band at 32765 would reach 32770; the counter cannot get there either.
        QTest::newRow("counter near 32767") << Target::Recording << 100.0 << 50.0 << false
                                  << QList<int>{0, 0, 0, 0, 5, 32755, 32767, 1, -1, 1, 1, 1} << true << unit << 2
                                  << 50 << QList<Band>{{0, 32754, 32760, 0}, {1, 32759, 32765, 0}};

        // The first band comes before any step is added; after it every channel
        // is infinite or not a number.
        const QList<int> fromTeal{0, 10, 20, 100, 5, 0, 20, 1, -1, 1, 1, 1};
        // With H 0 only the first of the five lines from 0 to 20 is drawn, in the start colour 0,
        // 10, 20 (0x140A00).
        QTest::newRow("zero height") << Target::Recording << 0.0 << 50.0 << false << fromTeal << true << unit << 1 << 50
                           << QList<Band>{{0, -1, 5, 0x140A00}};
        // 40000 does not fit an Int16 and gives the same single band as H 0.
        QTest::newRow("height beyond 16 bits") << Target::Recording << 40000.0 << 50.0 << false << fromTeal << true << unit
                                     << 1 << 50 << QList<Band>{{0, -1, 5, 0x140A00}};
        // Every product (349 - 0) x 100 overflows 16 bits, so each channel keeps its start of 0
        // and all four bands from 0 to 300 are drawn black despite H 0.
        QTest::newRow("zero height, every product overflows")
            << Target::Recording << 0.0 << 50.0 << false << QList<int>{0, 0, 0, 349, 100, 0, 300, 1, -1, 1, 1, 1}
            << true << unit << 4 << 50
            << QList<Band>{{0, -1, 100, 0}, {1, 99, 200, 0}, {2, 199, 300, 0}, {3, 299, 400, 0}};

        // Red -10 and -5 give negative components: those bands are not drawn.
        QTest::newRow("negative colour component")
            << Target::Recording << 10.0 << 50.0 << false << QList<int>{-10, 0, 0, 10, 5, 0, 10, 1, -1, 1, 1, 1}
            << true << unit << 2 << 50 << QList<Band>{{0, 4, 10, 0x050500}, {1, 9, 15, 0x0A0A0A}};

        // Without Line the properties are still used: AutoRedraw is switched on and the divisors
        // become 1, 20, 3, but nothing is drawn.
        QTest::newRow("target without Line") << Target::WithoutLine << 100.0 << 50.0 << false
                                   << QList<int>{0, 0, 0, 100, 5, 0, 20, 1, -1, 0, 25, 3} << true
                                   << QList<int>{1, 20, 3} << 0 << 0 << QList<Band>{};
        // No AutoRedraw, ScaleHeight or ScaleWidth: H and W stay 0.
        QTest::newRow("target with only Line") << Target::LineOnly << 0.0 << 0.0 << false << fromTeal << false << unit << 1
                                     << 0 << QList<Band>{{0, -1, 5, 0x140A00}};
        // With a null surface the divisors are still rewritten, here 0, 0, 0 to 1, 1, 1, and
        // nothing is drawn.
        QTest::newRow("no target") << Target::None << 0.0 << 0.0 << false << QList<int>{0, 0, 0, 100, 5, 0, 20, 1, -1, 0, 0, 0}
                         << false << unit << 0 << 0 << QList<Band>{};
    }

    void paints()
    {
        QFETCH(Target, target);
        QFETCH(double, scaleHeight);
        QFETCH(double, scaleWidth);
        QFETCH(bool, autoRedrawBefore);
        QFETCH(QList<int>, arguments);
        QFETCH(bool, autoRedrawAfter);
        QFETCH(QList<int>, divisorsAfter);
        QFETCH(int, bandCount);
        QFETCH(int, width);
        QFETCH(QList<Band>, bands);

        // All three surfaces exist in every row; the row's Target picks which one is passed, and
        // the others stay untouched.
        RecordingSurface recording;
        PlainSurface plain;
        LineOnlySurface lineOnly;
        // Only the two surfaces with properties receive the row's starting values.
        for (PlainSurface *surface : {static_cast<PlainSurface *>(&recording), &plain}) {
            surface->autoRedraw = autoRedrawBefore;
            surface->scaleHeight = scaleHeight;
            surface->scaleWidth = scaleWidth;
        }
        QObject *object = nullptr;
        switch (target) {
        case Target::Recording:
            object = &recording;
            break;
        case Target::WithoutLine:
            object = &plain;
            break;
        case Target::LineOnly:
            object = &lineOnly;
            break;
        case Target::None:
            break;
        }
        // Kept so the test can check that the painter leaves the pointer argument as it was.
        QObject *const given = object;

        // The arguments are copied into Int16 lvalues so that whatever the painter writes back can
        // be read after the call.
        QList<Int16> v(arguments.begin(), arguments.end());
        // The argument count picks the form of the call: without AutoReDrawObj, with it, or with
        // the three divisors as well.
        switch (v.size()) {
        case 8:
            DrawGradient(object, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
            break;
        case 9:
            DrawGradient(object, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
            break;
        case 12:
            DrawGradient(object, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
            break;
        default:
            QFAIL("unexpected number of arguments");
        }

        QCOMPARE(object, given);
        // The first eight arguments must come back exactly as passed.
        QCOMPARE(QList<int>(v.begin(), v.begin() + 8), arguments.mid(0, 8));
        if (v.size() == 12)
            QCOMPARE(QList<int>(v.begin() + 9, v.end()), divisorsAfter);
        if (target == Target::Recording)
            QCOMPARE(recording.autoRedraw, autoRedrawAfter);
        if (target == Target::WithoutLine)
            QCOMPARE(plain.autoRedraw, autoRedrawAfter);

        // Calls are read from the recording surface for every target but LineOnly; for WithoutLine
        // and None it holds none, matching bandCount 0.
        const QList<LineCall> &calls = target == Target::LineOnly ? lineOnly.calls : recording.calls;
        QCOMPARE(calls.size(), bandCount);
        for (const LineCall &call : calls) {
            // Every band is drawn with Options 38 and spans X from -1 to the rounded width.
            QCOMPARE(call.options, 38);
            QCOMPARE(call.x1, -1.0);
            QCOMPARE(call.x2, double(width));
        }
        for (const Band &band : bands) {
            QVERIFY(band.call < calls.size());
            const LineCall &call = calls[band.call];
            QCOMPARE(call.y1, double(band.y1));
            QCOMPARE(call.y2, double(band.y2));
            // Compared as hex strings so that a failure prints colours in the rows' &H00BBGGRR
            // form.
            QCOMPARE(QString::number(call.color, 16), QString::number(band.color, 16));
        }
    }

    // A property of the right name added at run time is not a member of the
    // object: the painter must neither use it nor create one.
    void ignoresDynamicProperties()
    {
        // The surface has Line but no declared properties; ScaleHeight exists only as a dynamic
        // property set to 100.
        LineOnlySurface surface;
        surface.setProperty("ScaleHeight", 100.0);
        QObject *object = &surface;
        Int16 red = 0, green = 0, blue = 0, stop = 100, band = 5, start = 0, end = 20, mod = 1, redraw = -1;
        DrawGradient(object, red, green, blue, stop, band, start, end, mod, redraw);
        // One band, as with H 0, shows that the dynamic ScaleHeight was not read.
        QCOMPARE(surface.calls.size(), 1);
        // AutoReDrawObj -1 must not create an AutoRedraw property where none was declared.
        QVERIFY(!surface.property("AutoRedraw").isValid());
    }
};

QTEST_GUILESS_MAIN(DrawGradientTest)
#include "tst_drawgradient.moc"
