// A test-only drag source: a small window that starts a drag of the file named
// on its command line when pressed, as a file manager would.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class DragSource : public QWidget
{
public:
    explicit DragSource(QString file)
        : m_file(std::move(file))
    {
        setWindowTitle(QStringLiteral("Origen"));
        resize(120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(m_file)});
        drag->setMimeData(data);
        // Says on the title bar, where a test can wait for it, that the window
        // under the pointer would take the drop.
        connect(drag, &QDrag::actionChanged, this, [this](Qt::DropAction action) {
            setWindowTitle(action == Qt::IgnoreAction ? QStringLiteral("Origen") : QStringLiteral("Origen: aceptado"));
        });
        drag->exec(Qt::CopyAction);
        // Stay alive a while: the target fetches the data after the drop.
        QTimer::singleShot(2000, qApp, &QApplication::quit);
    }

private:
    QString m_file;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    DragSource source(QString::fromLocal8Bit(argv[1]));
    source.show();
    return app.exec();
}
