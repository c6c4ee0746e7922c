#include "character.h"

#include "drag/controlpointer.h"
#include "forms/about.h"
#include "forms/createchar.h"
#include "forms/form.h"
#include "forms/openchar.h"
#include "forms/programlifetime.h"
#include "platform/errorbox.h"
#include "resources/artwork.h"
#include "runtime/twips.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

Character::Character(Fields &fields)
    : TranslucentWindow(nullptr,
                        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                            | Qt::MSWindowsFixedSizeDialogHint)
    , m_drag(this, fields, WindowDrag::Order::PointerFirst)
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
    m_image->hide();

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

// The first control shown in a program announces itself to the accessibility
// bridge, whose first use connects to the desktop's session bus, and without one
// waits for an attempt to start it. A child shown with its window does so before
// the window is mapped, which would keep the program's first window off the
// screen for that long; shown after its window, it does so once the window has
// been mapped, as the window itself does. No paint comes between the two.
void Character::setVisible(bool visible)
{
    TranslucentWindow::setVisible(visible);
    if (visible)
        m_image->show();
}

bool Character::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_image)
        return QWidget::eventFilter(watched, event);
    const auto press = [this](Qt::MouseButton button, float x, float y) { Image1_MouseDown(button, x, y); };
    const auto move = [this](float x, float y) { Image1_MouseMove(x, y); };
    return ControlPointer::forward(m_image, event, press, move, [this] { Image1_MouseUp(); });
}

void Character::keyPressEvent(QKeyEvent *event)
{
    const bool menuKey =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!menuKey) {
        TranslucentWindow::keyPressEvent(event);
        return;
    }
    // Where a right press would open it when the pointer is on the figure (the
    // picture takes the pointer only inside the outline); else over the middle
    // of what shows of the window.
    const QRect shown = mask().isEmpty() ? rect() : mask().boundingRect();
    m_mainMenu->popup(m_image->underMouse() ? QCursor::pos() : mapToGlobal(shown.center()));
}

void Character::Image1_MouseDown(Qt::MouseButton button, float x, float y)
{
    if (button == Qt::RightButton) {
        const QPointF pointer(x / Twips::PerPixel, y / Twips::PerPixel);
        m_mainMenu->popup(m_image->mapToGlobal(pointer).toPoint());
        return;
    }
    m_drag.press(x, y);
}

void Character::Image1_MouseMove(float x, float y)
{
    m_drag.move(x, y);
}

void Character::Image1_MouseUp()
{
    m_drag.release();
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
