/*
 * Tests the Checked numeric helpers, the single-precision number text and Failure's kinds and user
 * text, mostly as QTest data-driven pairs. In each pair the _data slot fills a table of named rows
 * and the matching slot fetches its columns and compares. Overflow and division by zero are
 * expected to throw Failure rather than return a value, so those tests catch it and check its
 * kind.
 */
#include "runtime/checked.h"
#include "runtime/failure.h"
#include "runtime/numbertext.h"

#include <QTest>

#include <limits>

class CheckedTest : public QObject
{
    Q_OBJECT

private slots:
    // Exact halves go to the nearest even whole number: 2.5 gives 2 and 4215.5 gives 4216. Values
    // just off the half, like 2.4999 or -2.5001, round to the nearer whole number as usual.
    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-0.5") << -0.5 << 0.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("4215.5") << 4215.5 << 4216.0;
        QTest::newRow("4214.5") << 4214.5 << 4214.0;
        QTest::newRow("2.4999") << 2.4999 << 2.0;
        QTest::newRow("-2.5001") << -2.5001 << -3.0;
    }
    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(Checked::roundHalfEven(value), rounded);
    }

    // Rows sit at the int16 edges -32768 and 32767. Rounding comes before the range check: 32767.5
    // rounds to 32768 and overflows, while -32768.5 rounds to even -32768 and fits. Infinity and
    // NaN also count as overflow.
    void int16Bounds_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("overflows");
        QTest::addColumn<int>("result");
        QTest::newRow("max") << 32767.0 << false << 32767;
        QTest::newRow("min") << -32768.0 << false << -32768;
        QTest::newRow("max+1") << 32768.0 << true << 0;
        QTest::newRow("min-1") << -32769.0 << true << 0;
        QTest::newRow("32767.5 rounds to 32768") << 32767.5 << true << 0;
        QTest::newRow("-32768.5 rounds to -32768") << -32768.5 << false << -32768;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << true << 0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << true << 0;
    }
    void int16Bounds()
    {
        QFETCH(double, value);
        QFETCH(bool, overflows);
        QFETCH(int, result);
        // An overflow row must throw. Reaching QFAIL means the value came back instead.
        if (overflows) {
            try {
                Checked::toInt16(value);
                QFAIL("no overflow");
            } catch (const Failure &failure) {
                QCOMPARE(failure.kind(), Failure::Kind::Overflow);
            }
        } else {
            QCOMPARE(int(Checked::toInt16(value)), result);
        }
    }

    void int16Operations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("result"); // ignored when kind is set
        // Holds a Failure::Kind cast to int, so a row can also carry -1 for an operation that must
        // return normally.
        QTest::addColumn<int>("failureKind"); // -1: no failure
        const int none = -1;
        const int overflow = int(Failure::Kind::Overflow);
        QTest::newRow("sum at max") << "sum" << 32760 << 7 << 32767 << none;
        QTest::newRow("sum past max") << "sum" << 32760 << 8 << 0 << overflow;
        QTest::newRow("difference at min") << "difference" << -32767 << 1 << -32768 << none;
        QTest::newRow("difference past min") << "difference" << -32768 << 1 << 0 << overflow;
        // 349 * 100 = 34900, above 32767.
        QTest::newRow("product 349*100 overflows") << "product" << 349 << 100 << 0 << overflow;
        QTest::newRow("product 349*5") << "product" << 349 << 5 << 1745 << none;
        // Division truncates toward zero, so -7 / 2 gives -3, not -4.
        QTest::newRow("quotient truncates up") << "quotient" << -7 << 2 << -3 << none;
        QTest::newRow("quotient truncates down") << "quotient" << 7 << 2 << 3 << none;
        // The true result, 32768, is one past the int16 maximum.
        QTest::newRow("quotient -32768 by -1") << "quotient" << -32768 << -1 << 0 << overflow;
        QTest::newRow("quotient by zero") << "quotient" << 5 << 0 << 0 << int(Failure::Kind::DivisionByZero);
    }
    void int16Operations()
    {
        QFETCH(QString, operation);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, result);
        QFETCH(int, failureKind);
        // Maps the operation name to its call. Any name other than the first three falls through
        // to quotient.
        const auto run = [&]() -> int {
            if (operation == "sum")
                return Checked::sum(a, b);
            if (operation == "difference")
                return Checked::difference(a, b);
            if (operation == "product")
                return Checked::product(a, b);
            return Checked::quotient(a, b);
        };
        // A normal return must come from a row with failureKind -1. A thrown Failure must carry
        // the row's kind.
        try {
            const int value = run();
            QCOMPARE(failureKind, -1);
            QCOMPARE(value, result);
        } catch (const Failure &failure) {
            QCOMPARE(int(failure.kind()), failureKind);
        }
    }

    // Two float maxima sum past the float range, and 1e39 exceeds float's largest value of about
    // 3.4e38, so both must throw. The int32 conversion accepts 2147483647 and refuses one more.
    void singleOverflow()
    {
        QCOMPARE(Checked::sum(1.5f, 2.25f), 3.75f);
        QVERIFY_THROWS_EXCEPTION(Failure, Checked::sum(std::numeric_limits<float>::max(),
                                                       std::numeric_limits<float>::max()));
        QVERIFY_THROWS_EXCEPTION(Failure, Checked::toSingle(1e39));
        QCOMPARE(Checked::toInt32(2147483647.0), 2147483647);
        QVERIFY_THROWS_EXCEPTION(Failure, Checked::toInt32(2147483648.0));
    }

    // The expected text uses the given decimal separator and keeps at most seven significant
    // digits, so 1.2419928 gives 1,241993. It drops trailing zeros, writes negative zero as 0 and
    // uses exponent form for tiny values.
    void numberText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 40.0f << "40";
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("negative zero") << -0.0f << "0";
        QTest::newRow("negative whole") << -7.0f << "-7";
        QTest::newRow("600/15") << float(600 / 15.0) << "40";
        QTest::newRow("a third") << float(5 / 15.0) << "0,3333333";
        QTest::newRow("trailing zeros dropped") << 9.6f << "9,6";
        QTest::newRow("seven digits") << 1.2419928f << "1,241993";
        QTest::newRow("large whole") << 16777216.0f << "16777216";
        QTest::newRow("tiny") << 0.00000123f << "1,23E-06";
    }
    void numberText()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(singleToText(value, QLatin1Char(',')), text);
    }

    // userText puts the kind's message and the subject on separate lines. fromErrno maps ENOSPC to
    // DiskFull and EACCES to PermissionDenied, and keeps the given kind for other codes such as
    // EBADF.
    void failureNamesKindAndSubject()
    {
        const Failure failure(Failure::Kind::FileNotFound, QStringLiteral("/tmp/x/area.dat"));
        QCOMPARE(failure.userText(), QStringLiteral("No se encontró el archivo.\n/tmp/x/area.dat"));
        QCOMPARE(Failure::fromErrno(ENOSPC, "p", Failure::Kind::WriteFailed).kind(), Failure::Kind::DiskFull);
        QCOMPARE(Failure::fromErrno(EACCES, "p", Failure::Kind::WriteFailed).kind(), Failure::Kind::PermissionDenied);
        QCOMPARE(Failure::fromErrno(EBADF, "p", Failure::Kind::WriteFailed).kind(), Failure::Kind::WriteFailed);
    }
};

// Creates a QCoreApplication rather than a QApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(CheckedTest)
#include "tst_checked.moc"
