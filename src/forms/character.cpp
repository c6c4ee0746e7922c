#include "character.h"

#include "drag/controlpointer.h"
#include "platform/platformwindow.h"
#include "resources/artwork.h"
#include "runtime/twips.h"
#include "widgets/figureedges.h"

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
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(Artwork::instructionCard()));
    Image1->setGeometry(0, 0, 312, 177);
    Image1->installEventFilter(this);
    Image1->hide();
    m_edges = new FigureEdges(this, Image1);

    // "hidden" is the designed caption of the top menu, which only ever pops up.
    mMainMenu = new QMenu(QStringLiteral("hidden"), this);
    mMainMenu->setObjectName(QStringLiteral("mMainMenu"));
    const auto item = [this](const char *name, const QString &caption, void (Character::*handler)()) {
        QAction *action = mMainMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item("mOpenChar", QStringLiteral("Abrir caracter"), &Character::mOpenChar_Click);
    item("mSettings", QStringLiteral("Opciones"), nullptr)->setEnabled(false);
    mMainMenu->addSeparator()->setObjectName(QStringLiteral("mSep1"));
    item("mCreateChar", QStringLiteral("Creador de caracteres"), &Character::mCreateChar_Click);
    mMainMenu->addSeparator()->setObjectName(QStringLiteral("mSep2"));
    item("mAbout", QStringLiteral("Acerca de..."), &Character::mAbout_Click);
    item("mExit", QStringLiteral("Salir"), &Character::mExit_Click);
}

FigurePlacement Character::figurePlacement() const
{
    if (const std::optional<FigurePlacement> shown = m_edges->placement())
        return *shown;
    return FigurePlacement(PlatformWindow::frameExtents(this));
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
        Image1->show();
}

bool Character::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Image1)
        return QWidget::eventFilter(watched, event);
    const auto press = [this](Qt::MouseButton button, float x, float y) { Image1_MouseDown(button, x, y); };
    const auto move = [this](float x, float y) { Image1_MouseMove(x, y); };
    return ControlPointer::forward(Image1, event, press, move, [this] { Image1_MouseUp(); });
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
    mMainMenu->popup(Image1->underMouse() ? QCursor::pos() : mapToGlobal(shown.center()));
}

void Character::Image1_MouseDown(Qt::MouseButton button, float x, float y)
{
    if (button == Qt::RightButton) {
        const QPointF pointer(x / Twips::PerPixel, y / Twips::PerPixel);
        mMainMenu->popup(Image1->mapToGlobal(pointer).toPoint());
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
    emit openFigureRequested();
}

void Character::mCreateChar_Click()
{
    emit creatorRequested();
}

void Character::mAbout_Click()
{
    emit aboutRequested();
}

void Character::mExit_Click()
{
    emit exitRequested();
}
