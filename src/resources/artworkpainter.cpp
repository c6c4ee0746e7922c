#include "artworkpainter.h"

#include "artwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace ArtworkPainter {

namespace {

using Artwork::GradientEnd;
using Artwork::GradientStart;
using Artwork::StepDigit;

// Written pixel by pixel rather than with QLinearGradient, so both corners carry
// the end colours exactly.
void fillDiagonalGradient(QImage &image)
{
    Q_ASSERT(image.format() == QImage::Format_RGB888);
    const int w = image.width();
    const int h = image.height();
    const auto channel = [](int from, int to, double t) { return uchar(qRound(from + (to - from) * t)); };
    for (int y = 0; y < h; ++y) {
        uchar *pixel = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const double t = (double(x) / (w - 1) + double(y) / (h - 1)) / 2;
            *pixel++ = channel(qRed(GradientStart), qRed(GradientEnd), t);
            *pixel++ = channel(qGreen(GradientStart), qGreen(GradientEnd), t);
            *pixel++ = channel(qBlue(GradientStart), qBlue(GradientEnd), t);
        }
    }
}

// The mascot, drawn in a 100 x 140 box scaled into `box`: a waving little person
// in warm colours that stand out on the blue gradient.
void drawMascot(QPainter &p, const QRectF &box)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 140.0);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QRectF(22, 128, 56, 10));

    const QColor outline(40, 20, 60);
    const auto limb = [&](QPointF a, QPointF b, const QColor &colour, double width) {
        p.setPen(QPen(outline, width + 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    };
    const QColor trousers(45, 60, 140);
    const QColor skin(255, 213, 170);
    limb({41, 98}, {37, 128}, trousers, 11);
    limb({59, 98}, {64, 128}, trousers, 11);
    p.setPen(QPen(outline, 1.5));
    p.setBrush(QColor(60, 30, 30));
    p.drawRoundedRect(QRectF(27, 125, 16, 8), 4, 4);
    p.drawRoundedRect(QRectF(58, 125, 16, 8), 4, 4);

    limb({31, 62}, {14, 88}, QColor(250, 176, 40), 9);
    limb({69, 62}, {88, 38}, QColor(250, 176, 40), 9);
    p.setPen(QPen(outline, 1.5));
    p.setBrush(skin);
    p.drawEllipse(QPointF(13, 91), 5.5, 5.5);
    p.drawEllipse(QPointF(89, 34), 5.5, 5.5);

    QPainterPath shirt;
    shirt.addRoundedRect(QRectF(28, 54, 44, 48), 12, 12);
    p.setBrush(QColor(250, 176, 40));
    p.drawPath(shirt);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 60));
    p.drawRect(QRectF(29.5, 74, 41, 7));

    p.setPen(QPen(outline, 1.5));
    p.setBrush(skin);
    p.drawEllipse(QPointF(50, 32), 22, 22);
    QPainterPath hair;
    hair.moveTo(28.5, 30);
    hair.cubicTo(28, 6, 72, 6, 71.5, 30);
    hair.cubicTo(62, 18, 42, 16, 28.5, 30);
    p.setBrush(QColor(120, 60, 30));
    p.drawPath(hair);

    p.setPen(Qt::NoPen);
    p.setBrush(outline);
    p.drawEllipse(QPointF(42, 33), 2.6, 3.4);
    p.drawEllipse(QPointF(58, 33), 2.6, 3.4);
    p.setBrush(QColor(255, 140, 150, 160));
    p.drawEllipse(QPointF(36, 41), 4, 2.5);
    p.drawEllipse(QPointF(64, 41), 4, 2.5);
    p.setPen(QPen(outline, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(42, 34, 16, 12), 200 * 16, 140 * 16);
    p.restore();
}

void drawStep(QPainter &p, int top, char digit, const QStringList &lines)
{
    const QRectF disc(106, top, 26, 26);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(disc);

    QFont digitFont(QStringLiteral("Liberation Sans"));
    digitFont.setPixelSize(20);
    digitFont.setBold(true);
    p.setFont(digitFont);
    p.setPen(QColor::fromRgb(StepDigit));
    p.drawText(disc, Qt::AlignCenter, QString(QLatin1Char(digit)));

    QFont textFont(QStringLiteral("Liberation Sans"));
    textFont.setPixelSize(13);
    textFont.setBold(true);
    p.setFont(textFont);
    p.setPen(Qt::white);
    const int lineHeight = 15;
    const int firstBaseline = top + 13 - (lines.size() - 1) * lineHeight / 2 + 5;
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QPointF(140, firstBaseline + i * lineHeight), lines[i]);
}

} // namespace

QImage instructionCard()
{
    QImage image(Artwork::InstructionCardSize, QImage::Format_RGB888);
    fillDiagonalGradient(image);
    QPainter p(&image);
    drawMascot(p, QRectF(8, 22, 88, 123));
    drawStep(p, 18, '1', {QStringLiteral("Pulsa el botón derecho"), QStringLiteral("sobre la figura")});
    drawStep(p, 66, '2', {QStringLiteral("Elige «Abrir caracter...»")});
    drawStep(p, 114, '3', {QStringLiteral("Arrastra la figura"), QStringLiteral("por la pantalla")});
    return image;
}

QImage aboutPicture()
{
    QImage image(Artwork::AboutPictureSize, QImage::Format_RGB888);
    fillDiagonalGradient(image);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 50));
    p.drawEllipse(QPointF(48, 50), 40, 40);
    drawMascot(p, QRectF(16, 8, 64, 88));
    return image;
}


} // namespace ArtworkPainter
