#include "creator/tracingsteps.h"
#include "creator/tracingtarget.h"
#include "runtime/failure.h"

#include <QTest>

namespace {

// The creator's list, segments and last point as plain containers.
struct Outline : TracingTarget
{
    QStringList m_lines;
    QList<QLineF> m_segments;
    float m_lastX = 0;
    float m_lastY = 0;

    QStringList lines() const override { return m_lines; }
    int lineCount() const override { return int(m_lines.size()); }
    void appendLine(const QString &line) override { m_lines.append(line); }
    void insertLineAtTop(const QString &line) override { m_lines.prepend(line); }
    void removeLastLine() override { m_lines.removeLast(); }
    void removeTopLine() override { m_lines.removeFirst(); }
    void setLines(const QStringList &lines) override { m_lines = lines; }
    QList<QLineF> segments() const override { return m_segments; }
    void addSegment(const QLineF &twips) override { m_segments.append(twips); }
    void removeLastSegment() override
    {
        if (!m_segments.isEmpty())
            m_segments.removeLast();
    }
    void setSegments(const QList<QLineF> &twips) override { m_segments = twips; }
    float &lastX() override { return m_lastX; }
    float &lastY() override { return m_lastY; }
};

// One step: "p X Y" a press (pixels), "r" a right click, "b" Borrar, "d" a new
// picture (its segments wiped), "u" take back, "y" do again.
void take(TracingSteps &steps, Outline &outline, const QString &step)
{
    const QStringList parts = step.split(QLatin1Char(' '));
    const QString kind = parts.first();
    if (kind == "p")
        steps.tracePoint(parts[1].toFloat() * 15, parts[2].toFloat() * 15);
    else if (kind == "r")
        steps.addCountLine();
    else if (kind == "b")
        steps.clearList();
    else if (kind == "d") {
        outline.m_segments.clear();
        steps.endRedoChain();
    } else if (kind == "u")
        steps.undoStack().undo();
    else if (kind == "y")
        steps.undoStack().redo();
}

QLineF pixels(qreal x1, qreal y1, qreal x2, qreal y2)
{
    return {x1 * 15, y1 * 15, x2 * 15, y2 * 15};
}

} // namespace

using Segments = QList<QLineF>;

class TracingStepsTest : public QObject
{
    Q_OBJECT

private slots:
    void takeBackAndRedo_data()
    {
        QTest::addColumn<QPointF>("lastAtStart"); // pixels, as left by an earlier session
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Segments>("segments");
        QTest::addColumn<QPointF>("last"); // pixels
        QTest::addColumn<bool>("canRedo");

        QTest::newRow("a point taken back: the fresh creator's 0/0")
            << QPointF() << QStringList{"p 40 20", "u"} << QStringList{} << Segments{} << QPointF() << true;
        QTest::newRow("the second point taken back: the first is the last again")
            << QPointF() << QStringList{"p 40 20", "p 60 30", "u"} << QStringList{"40", "20"}
            << Segments{pixels(40, 20, 40, 20)} << QPointF(40, 20) << true;
        QTest::newRow("the next press draws from the point left")
            << QPointF() << QStringList{"p 40 20", "p 60 30", "u", "p 70 10"} << QStringList{"40", "20", "70", "10"}
            << Segments{pixels(40, 20, 40, 20), pixels(40, 20, 70, 10)} << QPointF(70, 10) << false;
        QTest::newRow("redone: the point, its segment and the last point again")
            << QPointF() << QStringList{"p 40 20", "p 60 30", "u", "u", "y", "y"}
            << QStringList{"40", "20", "60", "30"} << Segments{pixels(40, 20, 40, 20), pixels(40, 20, 60, 30)}
            << QPointF(60, 30) << false;
        QTest::newRow("a count line taken back leaves the last point")
            << QPointF() << QStringList{"p 40 20", "p 60 30", "r", "r", "u"} << QStringList{"4", "40", "20", "60", "30"}
            << Segments{pixels(40, 20, 40, 20), pixels(40, 20, 60, 30)} << QPointF(60, 30) << true;
        QTest::newRow("a point after a count line: the count stays at the head")
            << QPointF() << QStringList{"p 40 20", "r", "p 60 30", "u"} << QStringList{"2", "40", "20"}
            << Segments{pixels(40, 20, 40, 20)} << QPointF(40, 20) << true;
        QTest::newRow("Borrar taken back: the whole list returns, the last point unchanged")
            << QPointF() << QStringList{"p 40 20", "r", "p 60 30", "b", "u"} << QStringList{"2", "40", "20", "60", "30"}
            << Segments{pixels(40, 20, 40, 20), pixels(40, 20, 60, 30)} << QPointF(60, 30) << true;
        QTest::newRow("Borrar redone") << QPointF() << QStringList{"p 40 20", "b", "u", "y"} << QStringList{}
                                       << Segments{pixels(40, 20, 40, 20)} << QPointF(40, 20) << false;
        QTest::newRow("a point after Borrar taken back, then Borrar")
            << QPointF() << QStringList{"p 40 20", "b", "p 60 30", "u", "u"} << QStringList{"40", "20"}
            << Segments{pixels(40, 20, 40, 20)} << QPointF(40, 20) << true;
        QTest::newRow("a point on the left column: its successor drew from (new X, old Y)")
            << QPointF() << QStringList{"p 10 50", "p 0 20", "p 30 40", "u"} << QStringList{"10", "50", "0", "20"}
            << Segments{pixels(10, 50, 10, 50), pixels(10, 50, 0, 20)} << QPointF(0, 20) << true;
        QTest::newRow("the first point of a reopened window goes back to the earlier session's")
            << QPointF(90, 80) << QStringList{"p 40 20", "u"} << QStringList{} << Segments{} << QPointF(90, 80)
            << true;
        QTest::newRow("more take-backs than steps") << QPointF() << QStringList{"p 40 20", "r", "u", "u", "u", "u"}
                                                    << QStringList{} << Segments{} << QPointF() << true;
        QTest::newRow("a new press ends the chain to redo")
            << QPointF() << QStringList{"p 40 20", "p 60 30", "u", "r", "y"} << QStringList{"2", "40", "20"}
            << Segments{pixels(40, 20, 40, 20)} << QPointF(40, 20) << false;
        QTest::newRow("Borrar ends the chain to redo") << QPointF() << QStringList{"p 40 20", "u", "b", "y"}
                                                       << QStringList{} << Segments{} << QPointF() << false;
        QTest::newRow("a new picture ends the chain to redo, and one step still goes back")
            << QPointF() << QStringList{"p 40 20", "p 60 30", "u", "d", "y", "u"} << QStringList{} << Segments{}
            << QPointF() << true;
        QTest::newRow("a point from before a new picture: its segment has already gone")
            << QPointF() << QStringList{"p 40 20", "p 60 30", "d", "p 70 10", "u", "u"} << QStringList{"40", "20"}
            << Segments{} << QPointF(40, 20) << true;
    }
    void takeBackAndRedo()
    {
        QFETCH(QPointF, lastAtStart);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, lines);
        QFETCH(Segments, segments);
        QFETCH(QPointF, last);
        QFETCH(bool, canRedo);
        Outline outline;
        outline.m_lastX = float(lastAtStart.x() * 15);
        outline.m_lastY = float(lastAtStart.y() * 15);
        TracingSteps tracing(outline);
        for (const QString &step : steps)
            take(tracing, outline, step);
        QCOMPARE(outline.m_lines, lines);
        QCOMPARE(outline.m_segments, segments);
        QCOMPARE(QPointF(outline.m_lastX / 15, outline.m_lastY / 15), last);
        QCOMPARE(tracing.undoStack().canRedo(), canRedo);
    }

    void fullListTakesNoStep()
    {
        Outline outline;
        TracingSteps tracing(outline);
        tracing.tracePoint(150, 150);
        for (int i = outline.lineCount(); i < 32766; ++i)
            outline.m_lines.append(QStringLiteral("1"));
        QVERIFY_THROWS_EXCEPTION(Failure, tracing.tracePoint(300, 300));
        QCOMPARE(outline.lineCount(), 32766);
        QCOMPARE(outline.m_lastX, 150.0f);
        QCOMPARE(tracing.undoStack().count(), 1);
    }
};

QTEST_GUILESS_MAIN(TracingStepsTest)
#include "tst_tracingsteps.moc"
