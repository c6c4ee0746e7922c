#pragma once

#include "widgets/persistentdrawing.h"

#include <QRect>
#include <QWidget>

#include <functional>

class QLabel;

// The about box: the program's name, pictures, notice and links over a banded
// gradient that its load paints once into the window's kept drawing. Shown
// modally from the figure window; "Aceptar" or the frame's close button unloads it.
//
// The window draws in twips and answers to the gradient
// painter's member names.
class about : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoRedraw READ autoRedraw WRITE setAutoRedraw)
    Q_PROPERTY(double ScaleHeight READ scaleHeight)
    Q_PROPERTY(double ScaleWidth READ scaleWidth)

public:
    struct Fields {
    };

    // The product's own texts, in one place.
    static const QString ProductName;
    static const QString Notice;
    static const QString WebAddress;
    static const QString MailAddress;

    // "Aceptar", in twips.
    static constexpr QRect Command1Twips{120, 3840, 1095, 255};

    explicit about(Fields &fields);

    bool autoRedraw() const { return m_drawing.autoRedraw(); }
    void setAutoRedraw(bool on) { m_drawing.setAutoRedraw(on); }
    double scaleHeight() const;
    double scaleWidth() const;
    Q_INVOKABLE void Line(int Options, double X1, double Y1, double X2, double Y2, int Color);

    const QImage &keptDrawing() const { return m_drawing.image(); }

    // Sees every Line call of every about window, the load's included; returns
    // the observer it replaces. Tests record the painting with it.
    using LineObserver = std::function<void(int Options, double X1, double Y1, double X2, double Y2, int Color)>;
    static LineObserver setLineObserver(LineObserver observer);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void command1_Click();
    void Label3_Click();
    void Label4_Click();

    PersistentDrawing m_drawing;
    QLabel *Image3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *command1 = nullptr;
};
