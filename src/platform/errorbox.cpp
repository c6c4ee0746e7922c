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

// A path or detail that takes a few lines of the box at most. Qt keeps a message
// box narrower than the screen by wrapping its lines, at spaces where it can and
// anywhere where it cannot, so a long path makes a tall box. So each run without
// a space that is wider than a line is shortened in the middle, keeping where it
// starts and the file name at its end, and the whole text to three lines' width.
QString fitted(const QString &text, const QFontMetrics &metrics, int lineWidth)
{
    // Three lines show far fewer characters than these; laying out more is waste.
    constexpr qsizetype Kept = 2000;
    const QString ends = text.size() > 2 * Kept ? text.left(Kept) + text.right(Kept) : text;
    QStringList words = Excerpt::printable(ends).split(QLatin1Char(' '));
    for (QString &word : words)
        word = metrics.elidedText(word, Qt::ElideMiddle, lineWidth);
    return metrics.elidedText(words.join(QLatin1Char(' ')), Qt::ElideMiddle, 3 * lineWidth);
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

    // About the width of a line of the box: Qt makes it at most half the screen
    // and 500 pixels wide, the icon and margins included.
    const int lineWidth = std::min(screenArea().width() / 2, 500) - 100;
    const QFontMetrics metrics(box->font());
    QStringList lines{Failure::kindText(failure.kind())};
    for (const QString &part : {failure.subject(), failure.detail()}) {
        if (!part.isEmpty())
            lines << fitted(part, metrics, lineWidth);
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
