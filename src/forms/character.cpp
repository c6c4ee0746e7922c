#include "character.h"

#include "forms/about.h"
#include "forms/createchar.h"
#include "forms/errorbox.h"
#include "forms/form.h"
#include "forms/openchar.h"
#include "forms/programlifetime.h"
#include "region/platformwindow.h"
#include "resources/artwork.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

constexpr float TwipsPerPixel = 15;

} // namespace

Character::Character(Fields &fields)
    : TranslucentWindow(nullptr,
                        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                            | Qt::MSWindowsFixedSizeDialogHint)
    , m_fields(fields)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Character"));
    setWindowTitle(QStringLiteral("Caracter"));
    setWindowIcon(Artwork::programIcon());
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(background);
    setAutoFillBackground(true);
    setFixedSize(310, 175);

    // The card is two pixels wider and taller than the window: its last two
    // columns and rows stay hidden.
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setPixmap(QPixmap::fromImage(Artwork::instructionCard()));
    m_image->setGeometry(0, 0, 312, 177);
    m_image->installEventFilter(this);

    m_mainMenu = new QMenu(QStringLiteral("hidden"), this);
    m_mainMenu->setObjectName(QStringLiteral("mMainMenu"));
    const auto item = [this](const char *name, const QString &caption, void (Character::*handler)()) {
        QAction *action = m_mainMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (handler)
            connect(action, &QAction::triggered, this, [this, handler] { runHandler([&] { (this->*handler)(); }); });
        return action;
    };
    item("mOpenChar", QStringLiteral("Abrir caracter"), &Character::mOpenChar_Click);
    item("mSettings", QStringLiteral("Opciones"), nullptr)->setEnabled(false);
    m_mainMenu->addSeparator()->setObjectName(QStringLiteral("mSep1"));
    item("mCreateChar", QStringLiteral("Creador de caracteres"), &Character::mCreateChar_Click);
    m_mainMenu->addSeparator()->setObjectName(QStringLiteral("mSep2"));
    item("mAbout", QStringLiteral("Acerca de..."), &Character::mAbout_Click);
    item("mExit", QStringLiteral("Salir"), &Character::mExit_Click);
}

bool Character::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_image)
        return QWidget::eventFilter(watched, event);
    const auto twips = [](qreal pixels) { return Checked::toSingle(pixels * TwipsPerPixel); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF at = PlatformWindow::pointerWithin(m_image, *mouse);
        runHandler([&] {
            Image1_MouseDown(mouse->button(), twips(at.x()), twips(at.y()), mouse->globalPosition().toPoint());
        });
        return true;
    }
    case QEvent::MouseMove: {
        const QPointF at = PlatformWindow::pointerWithin(m_image, *static_cast<QMouseEvent *>(event));
        runHandler([&] { Image1_MouseMove(twips(at.x()), twips(at.y())); });
        return true;
    }
    case QEvent::MouseButtonRelease:
        runHandler([&] { Image1_MouseUp(); });
        return true;
    default:
        return false;
    }
}

void Character::Image1_MouseDown(Qt::MouseButton button, float x, float y, QPoint globalPosition)
{
    if (button == Qt::RightButton) {
        m_mainMenu->popup(globalPosition);
        return;
    }
    m_fields.Dragging = Checked::True;
    m_fields.StartX = x;
    m_fields.StartY = y;
    if (PlatformWindow::startSystemMove(this))
        m_fields.Dragging = Checked::False;
}

void Character::Image1_MouseMove(float x, float y)
{
    if (m_fields.Dragging != Checked::True)
        return;
    const float left = Checked::toSingle(pos().x() * TwipsPerPixel);
    const float top = Checked::toSingle(pos().y() * TwipsPerPixel);
    const float t = Checked::sum(top, y);
    const float l = Checked::sum(left, x);
    const float newLeft = Checked::sum(l, -m_fields.StartX);
    const float newTop = Checked::sum(t, -m_fields.StartY);
    PlatformWindow::moveTo(this, QPoint(int(Checked::roundHalfEven(newLeft / TwipsPerPixel)),
                                        int(Checked::roundHalfEven(newTop / TwipsPerPixel))));
}

void Character::Image1_MouseUp()
{
    m_fields.Dragging = Checked::False;
}

void Character::mOpenChar_Click()
{
    form<OpenChar>().show();
}

void Character::mCreateChar_Click()
{
    form<CreateChar>().show();
}

void Character::mAbout_Click()
{
    form<about>().showModal();
}

void Character::mExit_Click()
{
    ProgramLifetime::endNow();
}
