#include "widgets/outlinelist.h"

#include <QScrollBar>
#include <QTest>

class OutlineListTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsInsertionOrder()
    {
        OutlineList list;
        list.append("40");
        list.append("20");
        list.insertAtTop("2");
        list.insertAtTop("3");
        list.append("60");
        QCOMPARE(list.lines(), QStringList({"3", "2", "40", "20", "60"}));
        QCOMPARE(list.count(), 5);
        QCOMPARE(list.line(2), QStringLiteral("40"));
        list.clear();
        QCOMPARE(list.count(), 0);
    }

    void scrollsToTheLastLine()
    {
        OutlineList list;
        list.resize(137, 121);
        list.show();
        const int rows = list.viewport()->height() / list.fontMetrics().height();
        for (int i = 0; i < 100; ++i)
            list.append(QString::number(i));
        QCOMPARE(list.verticalScrollBar()->maximum(), 100 - rows);
        list.clear();
        QCOMPARE(list.verticalScrollBar()->maximum(), 0);
    }

    // Text shows in the rows that hold lines and nowhere below them.
    void paintsTheLinesInView()
    {
        OutlineList list;
        list.resize(137, 121);
        list.append("8888");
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
};

QTEST_MAIN(OutlineListTest)
#include "tst_outlinelist.moc"
