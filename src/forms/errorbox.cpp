#include "errorbox.h"

#include "runtime/excerpt.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace ErrorBox {

namespace {

// The screen the box opens on: Qt centres a box without a parent on the screen
// under the pointer.
QRect screenArea()
{
    const QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

void showMessageBox(const Failure &failure)
{
    create(failure)->exec();
}

Presenter &presenter()
{
    static Presenter current = showMessageBox;
    return current;
}

} // namespace

std::unique_ptr<QMessageBox> create(const Failure &failure)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Quelvarino"), QString(),
                                             QMessageBox::Ok);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
    box->setWindowModality(Qt::ApplicationModal);
    // A file name or value is shown as it is, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::NoTextInteraction);

    // Qt keeps a message box narrower than the screen by wrapping its lines, which
    // makes a long path a tall box; so each path or detail line is shortened in
    // the middle to a width the box shows unwrapped, keeping where it starts and
    // the file name at its end.
    const int widest = std::min(screenArea().width() / 2, 500) - 100;
    const QFontMetrics metrics(box->font());
    QStringList lines{Failure::kindText(failure.kind())};
    for (const QString &part : {failure.subject(), failure.detail()}) {
        if (!part.isEmpty())
            lines << metrics.elidedText(Excerpt::printable(part), Qt::ElideMiddle, widest);
    }
    box->setText(lines.join(QLatin1Char('\n')));
    return box;
}

void show(const Failure &failure)
{
    presenter()(failure);
}

Presenter setPresenter(Presenter replacement)
{
    if (!replacement)
        replacement = showMessageBox;
    return std::exchange(presenter(), std::move(replacement));
}

} // namespace ErrorBox
