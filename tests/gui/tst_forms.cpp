/*
 * Tests the per-type form registry reached through form<T>(): show builds the window once and
 * returns it while loaded, closing the window unloads it, and the form's fields outlive each
 * window. It also checks that the wiring set on a form runs for each window it builds, that
 * showModal blocks until the window closes, and how runHandler and ErrorBox deal with a thrown
 * Failure. cleanup unloads the probe and resets the presenter, so no test inherits a window or a
 * presenter from another.
 */
#include "forms/form.h"
#include "platform/errorbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

// A minimal form: one window kind with a field that must outlive its window.
class Probe : public QWidget
{
public:
    // Kept by the form rather than by the window, so values survive when the window is destroyed
    // and built again.
    struct Fields
    {
        int loads = 0;
        int lastPoint = 0;
    };

    // Each build increments loads, which therefore counts how many windows the form has built.
    // WA_DeleteOnClose makes closing destroy the window, and that is how closing unloads the form.
    explicit Probe(Fields &fields)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        ++fields.loads;
    }
};

class FormsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        form<Probe>().unload();
        // The failing-handler test installs a presenter that captures a local list by reference,
        // so it must not outlive that test.
        ErrorBox::setPresenter({});
    }

    void showLoadsOnceAndCloseUnloads()
    {
        Form<Probe> &probe = form<Probe>();
        QVERIFY(!probe.isLoaded());
        // Fields survive unloading, so earlier tests may already have counted loads; only the
        // increase is checked.
        const int loadsBefore = probe.fields().loads;

        Probe *first = probe.show();
        QCOMPARE(probe.show(), first); // asked for while open: the same window
        QCOMPARE(probe.fields().loads, loadsBefore + 1);
        QVERIFY(first->isVisible());

        probe.fields().lastPoint = 7;
        QPointer<Probe> closed = first;
        first->close();
        // WA_DeleteOnClose deletes the window later, through a posted event; flushing those events
        // destroys it now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull()); // closing destroys window and controls
        QVERIFY(!probe.isLoaded());

        probe.show();
        QCOMPARE(probe.fields().loads, loadsBefore + 2); // built afresh
        QCOMPARE(probe.fields().lastPoint, 7);           // fields survive unloading
        QCOMPARE(&form<Probe>(), &probe);
    }

    // A window built afresh has none of its old connections: the wiring reaches
    // every load, and a window already loaded when it is set.
    void wiringReachesEveryLoad()
    {
        Form<Probe> &probe = form<Probe>();
        Probe *early = probe.show();
        QList<Probe *> wired;
        probe.setWiring([&](Probe *window) { wired << window; });
        // A window already loaded is wired at once, when the wiring is set.
        QCOMPARE(wired, QList<Probe *>{early});

        probe.unload();
        QCOMPARE(wired.size(), 1);
        Probe *again = probe.load();
        QCOMPARE(wired, (QList<Probe *>{early, again}));
        // Showing a window that is already loaded builds nothing, so the wiring does not run
        // again.
        QCOMPARE(probe.show(), again);
        QCOMPARE(wired.size(), 2);

        // An empty wiring stops further calls on later loads.
        probe.setWiring({});
        probe.unload();
        probe.load();
        QCOMPARE(wired.size(), 2);
    }

    void showModalReturnsWhenClosed()
    {
        bool wasModal = false;
        // A zero timer fires inside the event loop that showModal runs, and closing the window
        // there lets showModal return.
        QTimer::singleShot(0, [&] {
            Probe *window = form<Probe>().window();
            wasModal = window && window->isVisible() && QApplication::activeModalWidget() == window;
            if (window)
                window->close();
        });
        form<Probe>().showModal();
        QVERIFY(wasModal);
        QVERIFY(!form<Probe>().isLoaded());
    }

    void failingHandlerStopsAtTheFailingStep()
    {
        QList<Failure> shown;
        ErrorBox::setPresenter([&](const Failure &failure) { shown.append(failure); });
        QStringList steps;
        // runHandler returns false when the handler throws a Failure; the step after the throw
        // never runs.
        const bool finished = runHandler([&] {
            steps << "first";
            throw Failure(Failure::Kind::FileNotFound, "/figuras/area.dat");
            steps << "after";
        });
        QVERIFY(!finished);
        QCOMPARE(steps, QStringList{"first"});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind(), Failure::Kind::FileNotFound);

        // The program goes on: the next handler runs normally.
        QVERIFY(runHandler([&] { steps << "next"; }));
        QCOMPARE(steps, (QStringList{"first", "next"}));
        QCOMPARE(shown.size(), 1);
    }

    void errorBoxNamesTheFailure()
    {
        struct Seen
        {
            QString title, text;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            Qt::WindowModality modality = Qt::NonModal;
            QMessageBox::StandardButtons buttons;
            qsizetype buttonCount = 0;
            QString buttonText;
        } seen;
        // Fires once the message box's modal loop is running; it records what the box shows, then
        // clicks Ok so runHandler can return.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = {box->windowTitle(), box->text(), box->icon(), box->windowModality(), box->standardButtons(),
                    box->buttons().size(), box->button(QMessageBox::Ok)->text()};
            box->button(QMessageBox::Ok)->click();
        });
        const bool finished = runHandler([] { throw Failure(Failure::Kind::NotANumber, "«abc» en area.dat"); });
        QVERIFY(!finished);
        QCOMPARE(seen.title, QStringLiteral("Quelvarino"));
        // The box text is the text for the kind, a line break, then the subject of the failure.
        QCOMPARE(seen.text, QStringLiteral("El valor no es un número.\n«abc» en area.dat"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        QCOMPARE(seen.buttons, QMessageBox::Ok);
        QCOMPARE(seen.buttonCount, 1);
        QCOMPARE(seen.buttonText, QStringLiteral("Aceptar"));
    }

    // Whatever the path or the detail, the box stays a few lines inside the screen.
    void errorBoxFitsTheScreen_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("detail");
        QString deepPath;
        // Sixteen levels of 250 non-ASCII characters each, a path far wider than any screen.
        for (int level = 0; level < 16; ++level)
            deepPath += QLatin1Char('/') + QString(250, QChar(u'ñ'));
        QTest::newRow("deep path") << deepPath + QStringLiteral("/area.dat") << QStringLiteral("Línea 2.");
        QTest::newRow("path with spaces")
            << QStringLiteral("/home/ana/mis figuras de prueba con un nombre muy largo").repeated(60)
            << QString();
        QTest::newRow("line breaks and controls in the path")
            << QStringLiteral("/tmp/a\nb\rc\td\x1b[0m/").repeated(200) << QStringLiteral("x\ny\nz");
        QTest::newRow("long detail") << QStringLiteral("/tmp/area.dat") << QStringLiteral("palabra ").repeated(2000);
    }
    void errorBoxFitsTheScreen()
    {
        QFETCH(QString, subject);
        QFETCH(QString, detail);
        const std::unique_ptr<QMessageBox> box =
            ErrorBox::create(Failure(Failure::Kind::FileNotFound, subject, detail));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const QRect screen = box->screen()->availableGeometry();
        QVERIFY2(screen.contains(box->frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                .arg(box->width())
                                .arg(box->height())
                                .arg(screen.width())
                                .arg(screen.height())));
        const QStringList lines = box->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("No se encontró el archivo."));
        // The kind line, the subject line, and a third line only when there is a detail.
        QCOMPARE(lines.size(), detail.isEmpty() ? 2 : 3);
        QVERIFY(box->height() < screen.height() / 2);
    }
};

QTEST_MAIN(FormsTest)
#include "tst_forms.moc"
