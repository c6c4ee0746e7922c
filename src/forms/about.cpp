#include "about.h"

#include "gradient/drawgradient.h"
#include "platform/classicfont.h"
#include "platform/errorbox.h"
#include "platform/launcher.h"
#include "resources/artwork.h"
#include "runtime/checked.h"
#include "runtime/twips.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <utility>

const QString about::ProductName = QStringLiteral("Quelvarino");
const QString about::Notice = QStringLiteral("Versión " QUELVARINO_VERSION "\nFiguras para tu escritorio");
const QString about::WebAddress = QStringLiteral("https://www.quelvarino.es");
const QString about::MailAddress = QStringLiteral("contacto@quelvarino.es");

namespace {

constexpr QSize InnerArea(377, 281);

// The layout is kept in twips, as designed; Qt is given the pixels.
QRect twips(int left, int top, int width, int height)
{
    return QRect(Twips::toWholePixels(left), Twips::toWholePixels(top), Twips::toWholePixels(width),
                 Twips::toWholePixels(height));
}

QRect twips(const QRect &area)
{
    return twips(area.x(), area.y(), area.width(), area.height());
}

QFont sansSerif(qreal points, bool bold = false, bool underline = false)
{
    QFont font = ClassicFont::sansSerif(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QLabel *label(QWidget *parent, const char *name, QRect geometry, const QString &caption, const QFont &font)
{
    auto *control = new QLabel(caption, parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    control->setFont(font);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

QLabel *image(QWidget *parent, const char *name, QRect geometry, const QImage &picture)
{
    auto *control = new QLabel(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    control->setPixmap(QPixmap::fromImage(picture));
    control->setScaledContents(true);
    return control;
}

about::LineObserver &lineObserver()
{
    static about::LineObserver observer;
    return observer;
}

void makeLink(QLabel *control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255)); // &H00FF0000
    control->setPalette(palette);
    control->setCursor(Qt::PointingHandCursor);
}

} // namespace

about::about(Fields &)
    : m_drawing(InnerArea, palette().color(QPalette::Window))
{
    setObjectName(QStringLiteral("about"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The kept drawing covers every pixel: no background fill underneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Acerca de..."));
    setFixedSize(InnerArea);

    // Created back to front: later siblings stack above earlier ones.
    const QImage picture = Artwork::aboutPicture();
    Image3 = image(this, "Image3", twips(120, 120, 2760, 2880), picture);
    Label1 = label(this, "Label1", twips(2880, 120, 3015, 375), ProductName, sansSerif(13.5));
    Label2 = label(this, "Label2", twips(2880, 600, 3015, 615), Notice, sansSerif(12));
    Label2->setWordWrap(true);
    Label3 = label(this, "Label3", twips(2880, 1560, 2775, 255), WebAddress, sansSerif(8.25, false, true));
    Label4 = label(this, "Label4", twips(2880, 1800, 2775, 255), MailAddress, sansSerif(8.25, false, true));
    makeLink(Label3);
    makeLink(Label4);
    Image1 = image(this, "Image1", twips(2280, 2280, 1440, 1440), picture);
    Image2 = image(this, "Image2", twips(3480, 3480, 480, 480), Artwork::programIconImage());
    command1 = label(this, "command1", twips(Command1Twips), QStringLiteral("Aceptar"), sansSerif(8.25, true));
    command1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    command1->setAutoFillBackground(true);
    QPalette palette = command1->palette();
    palette.setColor(QPalette::Window, QColor(0xff, 0xc0, 0xc0));   // &H00C0C0FF
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00)); // &H00000080
    command1->setPalette(palette);

    for (QLabel *clickable : {command1, Label3, Label4})
        clickable->installEventFilter(this);

    runHandler([this] { Form_Load(); });
}

double about::scaleHeight() const
{
    return Twips::fromWholePixels(InnerArea.height());
}

double about::scaleWidth() const
{
    return Twips::fromWholePixels(InnerArea.width());
}

about::LineObserver about::setLineObserver(LineObserver observer)
{
    return std::exchange(lineObserver(), std::move(observer));
}

void about::Line(int Options, double X1, double Y1, double X2, double Y2, int Color)
{
    if (lineObserver())
        lineObserver()(Options, X1, Y1, X2, Y2, Color);
    m_drawing.line(LineOptions::fromInt(Options), X1, Y1, X2, Y2, Color);
    // While the load paints, the window is not shown yet and nothing needs a repaint.
    if (isVisible())
        update();
}

void about::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_drawing.paint(painter);
}

bool about::eventFilter(QObject *watched, QEvent *event)
{
    // A click: the left button released over the control it was pressed on.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *control = qobject_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && control && control->rect().contains(mouse->position().toPoint())) {
            if (watched == command1)
                command1_Click();
            else if (watched == Label3)
                Label3_Click();
            else if (watched == Label4)
                Label4_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void about::Form_Load()
{
    QObject *window = this;
    Checked::Int16 colorRed = 0;
    Checked::Int16 colorGreen = 414;
    Checked::Int16 colorBlue = 185;
    Checked::Int16 colorStop = 349;
    Checked::Int16 bandSize = 5;
    Checked::Int16 startLine = 0;
    Checked::Int16 stopLine = Checked::toInt16(scaleHeight());
    Checked::Int16 modLine = 1;
    Checked::Int16 autoRedraw = Checked::True;
    Checked::Int16 moreR = 4;
    Checked::Int16 moreG = 3;
    Checked::Int16 moreB = 2;
    DrawGradient(window, colorRed, colorGreen, colorBlue, colorStop, bandSize, startLine, stopLine, modLine,
                 autoRedraw, moreR, moreG, moreB);
}

void about::command1_Click()
{
    close();
}

void about::Label3_Click()
{
    runHandler([this] { Launcher::open(Label3->text()); });
}

// The desktop's opener takes a bare address for a file name: the scheme makes
// it open the mail program.
void about::Label4_Click()
{
    runHandler([this] { Launcher::open(QStringLiteral("mailto:") + Label4->text()); });
}
