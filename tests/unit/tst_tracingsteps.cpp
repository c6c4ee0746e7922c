#include "creator/listcapacity.h"
#include "creator/outlinemodel.h"
#include "runtime/failure.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// One step: "p X Y" a press (pixels), "r" a right click, "b" Borrar, "o X Y X Y
// ..." an outline found by "Detectar" within three traced points, "d" a new picture (its segments wiped),
// "u" take back, "y" do again, "f" the list filled to one line short of full by
// presses on the last point.
void take(OutlineModel &outline, const QString &step)
{
    const QStringList parts = step.split(QLatin1Char(' '));
    const QString kind = parts.first();
    if (kind == "p")
        outline.tracePoint(parts[1].toFloat() * 15, parts[2].toFloat() * 15);
    else if (kind == "r")
        outline.addCountLine();
    else if (kind == "b")
        outline.clearList();
    else if (kind == "o") {
        QPolygon found;
        for (qsizetype i = 1; i + 1 < parts.size(); i += 2)
            found << QPoint(parts[i].toInt(), parts[i + 1].toInt());
        outline.replaceOutline(found, QPolygon{QPoint(1, 2), QPoint(3, 4), QPoint(5, 6)});
    }
    else if (kind == "d")
        outline.pictureReplaced();
    else if (kind == "u")
        outline.undoStack().undo();
    else if (kind == "y")
        outline.undoStack().redo();
    else if (kind == "f") {
        const OutlineListLines::LastPoint last = outline.lastPoint();
        while (outline.lineCount() < ListCapacity::MaxLines - 1)
            outline.tracePoint(last.LastX, last.LastY);
    }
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
        const QStringList found{"6", "10", "10", "50", "10", "30", "40"};
        const Segments foundSegments{pixels(10, 10, 50, 10), pixels(50, 10, 30, 40)};
        QTest::newRow("a found outline: the list, its segments and its last point")
            << QPointF() << QStringList{"p 40 20", "p 60 30", "o 10 10 50 10 30 40"} << found << foundSegments
            << QPointF(30, 40) << false;
        QTest::newRow("a found outline taken back in one step")
            << QPointF() << QStringList{"p 40 20", "p 60 30", "o 10 10 50 10 30 40", "u"}
            << QStringList{"40", "20", "60", "30"} << Segments{pixels(40, 20, 40, 20), pixels(40, 20, 60, 30)}
            << QPointF(60, 30) << true;
        QTest::newRow("a found outline redone")
            << QPointF() << QStringList{"p 40 20", "o 10 10 50 10 30 40", "u", "y"} << found << foundSegments
            << QPointF(30, 40) << false;
        QTest::newRow("a press after a found outline draws from its last point")
            << QPointF() << QStringList{"o 10 10 50 10 30 40", "p 70 10"} << found + QStringList{"70", "10"}
            << foundSegments + Segments{pixels(30, 40, 70, 10)} << QPointF(70, 10) << false;
        QTest::newRow("a found outline after a new picture goes back to no segments")
            << QPointF() << QStringList{"p 40 20", "d", "o 10 10 50 10 30 40", "u"} << QStringList{"40", "20"}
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
        // The last point lives outside the model, as in the creator's fields.
        OutlineListLines::LastPoint kept{float(lastAtStart.x() * 15), float(lastAtStart.y() * 15)};
        OutlineModel outline(kept);
        for (const QString &step : steps)
            take(outline, step);
        QCOMPARE(outline.lines(), lines);
        QCOMPARE(outline.segments(), segments);
        QCOMPARE(QPointF(kept.LastX / 15, kept.LastY / 15), last);
        QCOMPARE(outline.undoStack().canRedo(), canRedo);
    }

    // Detecting again starts from the points the list's outline was found
    // within, as long as the list holds that outline untouched by hand.
    void foundOutlineUntilTouchedByHand_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("found");
        const QString found = QStringLiteral("o 10 10 50 10 30 40");
        QTest::newRow("points clicked") << QStringList{"p 40 20", "p 60 30"} << false;
        QTest::newRow("an outline found") << QStringList{"p 40 20", found} << true;
        QTest::newRow("a point after it") << QStringList{found, "p 70 10"} << false;
        QTest::newRow("a count line after it") << QStringList{found, "r"} << false;
        QTest::newRow("Borrar after it") << QStringList{found, "b"} << false;
        QTest::newRow("a point after it taken back") << QStringList{found, "p 70 10", "u"} << true;
        QTest::newRow("Borrar taken back") << QStringList{found, "b", "u"} << true;
        QTest::newRow("the outline found taken back") << QStringList{"p 40 20", found, "u"} << false;
        QTest::newRow("and redone") << QStringList{"p 40 20", found, "u", "y"} << true;
        QTest::newRow("a new picture leaves it") << QStringList{found, "d"} << true;
    }
    void foundOutlineUntilTouchedByHand()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, found);
        OutlineListLines::LastPoint kept;
        OutlineModel outline(kept);
        for (const QString &step : steps)
            take(outline, step);
        QCOMPARE(outline.foundWithin().has_value(), found);
        if (found)
            QCOMPARE(*outline.foundWithin(), QPolygon({QPoint(1, 2), QPoint(3, 4), QPoint(5, 6)}));
    }

    void fullListTakesNoStep()
    {
        OutlineListLines::LastPoint kept;
        OutlineModel outline(kept);
        outline.tracePoint(150, 150);
        take(outline, "f");
        QCOMPARE(outline.lineCount(), 32766);
        const int steps = outline.undoStack().count();
        QVERIFY_THROWS_EXCEPTION(Failure, outline.tracePoint(300, 300));
        QCOMPARE(outline.lineCount(), 32766);
        QCOMPARE(kept.LastX, 150.0f);
        QCOMPARE(outline.undoStack().count(), steps);
    }

    void outlineTooLongTakesNoStep()
    {
        OutlineListLines::LastPoint kept;
        OutlineModel outline(kept);
        outline.tracePoint(150, 150);
        QVERIFY_THROWS_EXCEPTION(Failure, outline.replaceOutline(QPolygon(ListCapacity::MaxPoints + 1)));
        QCOMPARE(outline.lines(), QStringList({"10", "10"}));
        QCOMPARE(outline.undoStack().count(), 1);
    }

    // What the list and the canvas are told of each step, and whether it counts
    // as a change: every step, a new picture included, moves the revision on, and
    // a step refused changes nothing at all.
    void stepsAreSignalled_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QList<int>>("linesFrom"); // the first line changed, per signal
        QTest::addColumn<Segments>("added");
        QTest::addColumn<Segments>("removed");
        QTest::addColumn<int>("resets"); // of the segments
        QTest::addColumn<bool>("changes");

        QTest::newRow("a first point") << QStringList{} << "p 40 20" << QList<int>{0, 1}
                                       << Segments{pixels(40, 20, 40, 20)} << Segments{} << 0 << true;
        QTest::newRow("a second point") << QStringList{"p 40 20"} << "p 60 30" << QList<int>{2, 3}
                                        << Segments{pixels(40, 20, 60, 30)} << Segments{} << 0 << true;
        QTest::newRow("a count line") << QStringList{"p 40 20"} << "r" << QList<int>{0} << Segments{} << Segments{}
                                      << 0 << true;
        QTest::newRow("Borrar") << QStringList{"p 40 20"} << "b" << QList<int>{0} << Segments{} << Segments{} << 0
                                << true;
        QTest::newRow("a point taken back") << QStringList{"p 40 20", "p 60 30"} << "u" << QList<int>{3, 2}
                                            << Segments{} << Segments{pixels(40, 20, 60, 30)} << 0 << true;
        QTest::newRow("a count line taken back") << QStringList{"p 40 20", "r"} << "u" << QList<int>{0} << Segments{}
                                                 << Segments{} << 0 << true;
        QTest::newRow("a point redone") << QStringList{"p 40 20", "u"} << "y" << QList<int>{0, 1}
                                        << Segments{pixels(40, 20, 40, 20)} << Segments{} << 0 << true;
        QTest::newRow("a found outline") << QStringList{"p 40 20"} << "o 10 10 50 10" << QList<int>{0} << Segments{}
                                         << Segments{} << 1 << true;
        QTest::newRow("a new picture") << QStringList{"p 40 20"} << "d" << QList<int>{} << Segments{} << Segments{}
                                       << 1 << true;
        QTest::newRow("a new picture, nothing traced")
            << QStringList{} << "d" << QList<int>{} << Segments{} << Segments{} << 1 << true;
        QTest::newRow("a point on a full list")
            << QStringList{"p 40 20", "f"} << "p 60 30" << QList<int>{} << Segments{} << Segments{} << 0 << false;
        QTest::newRow("a count line on a full list") << QStringList{"p 40 20", "f", "r"} << "r" << QList<int>{}
                                                     << Segments{} << Segments{} << 0 << false;
        QTest::newRow("nothing to take back") << QStringList{} << "u" << QList<int>{} << Segments{} << Segments{} << 0
                                              << false;
    }
    void stepsAreSignalled()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, step);
        QFETCH(QList<int>, linesFrom);
        QFETCH(Segments, added);
        QFETCH(Segments, removed);
        QFETCH(int, resets);
        QFETCH(bool, changes);
        OutlineListLines::LastPoint kept;
        OutlineModel outline(kept);
        for (const QString &earlier : before)
            take(outline, earlier);
        const quint64 revision = outline.revision();
        QSignalSpy lines(&outline, &OutlineModel::linesChanged);
        QSignalSpy segmentAdded(&outline, &OutlineModel::segmentAdded);
        QSignalSpy segmentRemoved(&outline, &OutlineModel::segmentRemoved);
        QSignalSpy segmentsReset(&outline, &OutlineModel::segmentsReset);
        QSignalSpy changed(&outline, &OutlineModel::changed);
        try {
            take(outline, step);
        } catch (const Failure &failure) {
            QCOMPARE(failure.kind(), Failure::Kind::ListFull);
        }
        QList<int> firsts;
        for (const QList<QVariant> &signal : std::as_const(lines))
            firsts << signal.at(0).toInt();
        QCOMPARE(firsts, linesFrom);
        Segments addedSeen, removedSeen;
        for (const QList<QVariant> &signal : std::as_const(segmentAdded))
            addedSeen << signal.at(0).toLineF();
        for (const QList<QVariant> &signal : std::as_const(segmentRemoved))
            removedSeen << signal.at(0).toLineF();
        QCOMPARE(addedSeen, added);
        QCOMPARE(removedSeen, removed);
        QCOMPARE(segmentsReset.size(), resets);
        QCOMPARE(!changed.isEmpty(), changes);
        QCOMPARE(outline.revision() > revision, changes);
    }
};

QTEST_GUILESS_MAIN(TracingStepsTest)
#include "tst_tracingsteps.moc"
