#include "fakeopener.h"
#include "platform/launcher.h"
#include "runtime/failure.h"

#include <QTemporaryDir>
#include <QTest>

class LauncherTest : public QObject
{
    Q_OBJECT

private slots:
    void handsOverTheTextAsOneArgument_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("web address") << QStringLiteral("https://www.quelvarino.es");
        QTest::newRow("e-mail address") << QStringLiteral("contacto@quelvarino.es");
        // A shell would split, expand and run these; the opener must see them verbatim.
        QTest::newRow("shell syntax") << QStringLiteral("a b; touch hecho $(id) `id` 'c' \"d\" | e > f");
        QTest::newRow("accents") << QStringLiteral("mañana, canción");
    }

    void handsOverTheTextAsOneArgument()
    {
        QFETCH(QString, text);
        FakeOpener opener(Launcher::opener());
        Launcher::open(text);
        QCOMPARE(opener.arguments(), QStringList{text});
    }

    void namesTheOpenerWhenItCannotStart()
    {
        const QByteArray oldPath = qgetenv("PATH");
        QTemporaryDir empty;
        qputenv("PATH", empty.path().toLocal8Bit());
        try {
            Launcher::open(QStringLiteral("https://www.quelvarino.es"));
            qputenv("PATH", oldPath);
            QFAIL("no failure");
        } catch (const Failure &failure) {
            qputenv("PATH", oldPath);
            QCOMPARE(failure.kind(), Failure::Kind::CannotStartProgram);
            QCOMPARE(failure.subject(), Launcher::opener());
        }
    }
};

QTEST_GUILESS_MAIN(LauncherTest)
#include "tst_launcher.moc"
