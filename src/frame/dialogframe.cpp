#include "dialogframe.h"

#include "forms/errorbox.h"
#include "frame/drivelist.h"
#include "frame/folderlist.h"
#include "frame/foldersource.h"
#include "region/platformwindow.h"
#include "resources/closeicon.h"
#include "resources/titleband.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QRgb BorderLight = qRgb(255, 255, 255);
constexpr QRgb BorderDark = qRgb(128, 128, 128);

int twipsToPixels(double twips)
{
    return Checked::toInt32(twips / DialogFrame::TwipsPerPixel);
}

} // namespace

DialogFrame::DialogFrame(DragFields &fields, Qt::WindowType type)
    : QWidget(nullptr, type | Qt::FramelessWindowHint)
    , m_drag(fields)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(Label1, 120, 120, 5535, 255);
    QFont titleFont;
    // MS Sans Serif is rarely installed on Linux; the set-up installs
    // Liberation Sans to stand in for it.
    titleFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    titleFont.setPointSizeF(9.75);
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
    Image1->resize(CloseIcon::Size, CloseIcon::Size);
    Image1->setToolTip(QStringLiteral("Cerrar la ventana"));
    Image1->installEventFilter(this);

    Drive1 = new DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new FolderList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    connect(Drive1, &DriveList::driveChanged, this, &DialogFrame::Drive1_Change);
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
    control->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void DialogFrame::resizeTwips(int width, int height)
{
    resize(twipsToPixels(width), twipsToPixels(height));
}

bool DialogFrame::forwardPointer(QWidget *control, QEvent *event, const std::function<void(float, float)> &press,
                                 const std::function<void(float, float)> &move, const std::function<void()> &release)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const QPointF at = PlatformWindow::pointerWithin(control, *static_cast<QMouseEvent *>(event)) * TwipsPerPixel;
        runHandler([&] {
            const float x = Checked::toSingle(at.x());
            const float y = Checked::toSingle(at.y());
            if (event->type() == QEvent::MouseMove)
                move(x, y);
            else
                press(x, y);
        });
        return true;
    }
    case QEvent::MouseButtonRelease:
        release();
        return true;
    default:
        return false;
    }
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
        const auto press = [this](float x, float y) { Label1_MouseDown(x, y); };
        const auto move = [this](float x, float y) { Label1_MouseMove(x, y); };
        if (forwardPointer(Label1, event, press, move, [this] { Label1_MouseUp(); }))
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
    m_drag.Dragging = Checked::True;
    m_drag.StartX = x;
    m_drag.StartY = y;
}

void DialogFrame::Label1_MouseMove(float x, float y)
{
    if (m_drag.Dragging != Checked::True)
        return;
    const float left = Checked::toSingle(double(this->x()) * TwipsPerPixel);
    const float top = Checked::toSingle(double(this->y()) * TwipsPerPixel);
    const float newLeft = Checked::sum(Checked::sum(left, -m_drag.StartX), x);
    const float newTop = Checked::sum(Checked::sum(top, -m_drag.StartY), y);
    move(twipsToPixels(newLeft), twipsToPixels(newTop));
}

void DialogFrame::Label1_MouseUp()
{
    m_drag.Dragging = Checked::False;
}

void DialogFrame::openStartFolder()
{
    // The program never changes its working directory, so this is still the
    // folder it was started in.
    Dir1->setPath(QDir::currentPath());
    Drive1->setDrive(FolderSource::current().volumeOf(Dir1->path()));
}

void DialogFrame::Image1_Click()
{
    close();
}

void DialogFrame::Drive1_Change()
{
    const QString root = Drive1->drive();
    if (!runHandler([&] { Dir1->openVolume(root); }))
        Drive1->revert();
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
