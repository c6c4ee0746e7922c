#include "creator/outlinemodel.h"
#include "widgets/outlinelist.h"

#include <QScrollBar>
#include <QTest>

class OutlineListTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsInsertionOrder()
    {
        OutlineModel outline(m_last);
        outline.tracePoint(600, 300);
        outline.addCountLine();
        outline.addCountLine();
        outline.tracePoint(900, 450);
        QCOMPARE(outline.lines(), QStringList({"3", "2", "40", "20", "60", "30"}));
        QCOMPARE(outline.lineCount(), 6);
        QCOMPARE(outline.lines().at(2), QStringLiteral("40"));
        outline.clearList();
        QCOMPARE(outline.lineCount(), 0);
    }

    void scrollsToTheLastLine()
    {
        OutlineModel outline(m_last);
        OutlineList list(outline);
        list.resize(137, 121);
        list.show();
        const int rows = list.viewport()->height() / list.fontMetrics().height();
        for (int i = 0; i < 50; ++i)
            outline.tracePoint(15 * i, 15 * i);
        QCOMPARE(list.verticalScrollBar()->maximum(), 100 - rows);
        outline.clearList();
        QCOMPARE(list.verticalScrollBar()->maximum(), 0);
    }

    // Text shows in the rows that hold lines and nowhere below them.
    void paintsTheLinesInView()
    {
        OutlineModel outline(m_last);
        OutlineList list(outline);
        list.resize(137, 121);
        outline.addCountLine(); // "0", the one line
        const QImage shown = list.viewport()->grab().toImage();
        const QRgb base = list.palette().color(QPalette::Base).rgb();
        const int height = list.fontMetrics().height();
        auto inked = [&](int top) {
            for (int y = top; y < top + height; ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (shown.pixel(x, y) != base)
                        return true;
            return false;
        };
        QVERIFY(inked(0));
        QVERIFY(!inked(height));
    }

private:
    OutlineListLines::LastPoint m_last;
};

QTEST_MAIN(OutlineListTest)
#include "tst_outlinelist.moc"
