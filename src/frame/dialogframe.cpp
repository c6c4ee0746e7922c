#include "dialogframe.h"

#include "drag/controlpointer.h"
#include "platform/classicfont.h"
#include "resources/closeicon.h"
#include "resources/titleband.h"
#include "runtime/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QRgb BorderLight = qRgb(255, 255, 255);
constexpr QRgb BorderDark = qRgb(128, 128, 128);

} // namespace

DialogFrame::DialogFrame(DragFields &fields, Qt::WindowType type, const Layout &layout)
    : QWidget(nullptr, type | Qt::FramelessWindowHint)
    , m_titleDrag(this, fields, WindowDrag::Order::StartFirst)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(Twips::toWholePixels(layout.size.width()), Twips::toWholePixels(layout.size.height()));

    Label1 = new QLabel(layout.caption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(Label1, Label1Twips);
    QFont titleFont = ClassicFont::sansSerif(9.75);
    titleFont.setWeight(QFont::Bold);
    Label1->setFont(titleFont);
    QPalette titlePalette = Label1->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(titlePalette);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setCursor(Qt::SizeAllCursor);
    Label1->setToolTip(QStringLiteral("Arrastra para mover la ventana"));
    Label1->installEventFilter(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(CloseIcon::image()));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(Image1, QRect(layout.closeImage, Image1Twips));
    Image1->setToolTip(QStringLiteral("Cerrar la ventana"));
    Image1->installEventFilter(this);
}

void DialogFrame::DrawBorder(bool clearFirst)
{
    ensureDrawingCovers(size());
    if (clearFirst)
        m_drawing.fill(Qt::transparent);

    QPainter painter(&m_drawing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto line = [&](QPoint from, QPoint to, QRgb colour) {
        painter.setPen(QPen(QColor(colour), 1));
        painter.drawLine(from, to);
    };
    line({0, 0}, {width() - 1, 0}, BorderLight);
    line({0, height() - 1}, {width() - 1, height() - 1}, BorderDark);
    line({0, 0}, {0, height() - 1}, BorderLight);
    line({width() - 1, 0}, {width() - 1, height() - 1}, BorderDark);
    painter.end();
    update();
}

void DialogFrame::placeTwips(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(Twips::toWholePixels(left), Twips::toWholePixels(top), Twips::toWholePixels(width),
                         Twips::toWholePixels(height));
}

void DialogFrame::placeTwips(QWidget *control, const QRect &twips)
{
    placeTwips(control, twips.x(), twips.y(), twips.width(), twips.height());
}

void DialogFrame::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.drawImage(0, 0, TitleBand::image());
    painter.drawImage(0, 0, m_drawing);
}

bool DialogFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1) {
        const auto press = [this](Qt::MouseButton, float x, float y) { Label1_MouseDown(x, y); };
        const auto move = [this](float x, float y) { Label1_MouseMove(x, y); };
        if (ControlPointer::forward(Label1, event, press, move, [this] { Label1_MouseUp(); }))
            return true;
    } else if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        const auto *release = static_cast<QMouseEvent *>(event);
        // A click: the left button goes up over the image it went down on.
        if (release->button() == Qt::LeftButton && Image1->rect().contains(release->position().toPoint())) {
            Image1_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DialogFrame::Label1_MouseDown(float x, float y)
{
    m_titleDrag.press(x, y);
}

void DialogFrame::Label1_MouseMove(float x, float y)
{
    m_titleDrag.move(x, y);
}

void DialogFrame::Label1_MouseUp()
{
    m_titleDrag.release();
}

void DialogFrame::Image1_Click()
{
    close();
}

void DialogFrame::ensureDrawingCovers(QSize size)
{
    if (m_drawing.width() >= size.width() && m_drawing.height() >= size.height())
        return;
    QImage grown(size.expandedTo(m_drawing.size()), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!m_drawing.isNull()) {
        QPainter copy(&grown);
        copy.drawImage(0, 0, m_drawing);
    }
    m_drawing = std::move(grown);
}
