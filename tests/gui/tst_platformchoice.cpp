#include "platform/platformwindow.h"

#include <QTest>

Q_DECLARE_METATYPE(QByteArray)

// XWayland is preferred in a Wayland session only, and never over a platform the
// user chose.
class PlatformChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("userPlatform");
        QTest::addColumn<QByteArray>("platform");
        QTest::newRow("wayland session") << QByteArray("wayland") << QByteArray() << QByteArray()
                                         << QByteArray("xcb;wayland");
        QTest::newRow("wayland display only") << QByteArray() << QByteArray("wayland-0") << QByteArray()
                                              << QByteArray("xcb;wayland");
        QTest::newRow("x11 session") << QByteArray("x11") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("user chose wayland") << QByteArray("wayland") << QByteArray("wayland-0")
                                            << QByteArray("wayland") << QByteArray("wayland");
        QTest::newRow("user chose offscreen") << QByteArray("wayland") << QByteArray() << QByteArray("offscreen")
                                              << QByteArray("offscreen");
    }
    void choice()
    {
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, userPlatform);
        QFETCH(QByteArray, platform);
        const auto set = [](const char *name, const QByteArray &value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("XDG_SESSION_TYPE", sessionType);
        set("WAYLAND_DISPLAY", waylandDisplay);
        set("QT_QPA_PLATFORM", userPlatform);
        PlatformWindow::preferXWayland();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
    }
};

QTEST_APPLESS_MAIN(PlatformChoiceTest)
#include "tst_platformchoice.moc"
