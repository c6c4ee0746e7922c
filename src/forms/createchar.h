#pragma once

#include "creator/creatorlayout.h"
#include "creator/outlinedetection.h"
#include "creator/tracingsteps.h"
#include "creator/tracingtarget.h"
#include "frame/dialogframe.h"

#include <QFutureWatcher>

class FolderPicker;
class QGroupBox;
class QLabel;
class QPushButton;
class OutlineList;
class PictureDrop;
class TracingCanvas;

// The figure creator: a picture is dropped on the canvas, its outline traced
// point by point into the list, and both saved as a figure folder. Each step on
// the canvas and "Borrar" can be taken back (Ctrl+Z) and done again (Ctrl+Shift+Z,
// Ctrl+Y); the window is the target of those steps.
class CreateChar : public DialogFrame, private TracingTarget
{
    Q_OBJECT

public:
    // The creator's own state; it outlives the window.
    struct Fields : DialogFrame::DragFields
    {
        float LastX = 0; // canvas twips; 0 means no point yet
        float LastY = 0;
        Checked::Int16 Resizing = Checked::False;
    };

    explicit CreateChar(Fields &fields);
    // A detection still at work is told to stop, and its answer is dropped.
    ~CreateChar() override;

    const CreatorLayout &layout() const { return m_layout; }
    // The steps taken since the window was loaded.
    TracingSteps &steps() { return m_steps; }

    static QString welcomeText();
    static QString dropHintText();
    static QString savedText();
    static QString nothingFoundText();
    static QString searchingText();
    // Where "Detectar" cannot load the detection module, with the reason.
    static QString moduleMissingText(const QString &reason);
    // The question asked when a dropped picture is larger than the canvas.
    static QString fitQuestion(QSize picture, QSize canvas);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void applyLayout();
    void resizeWindowTo(QSize pixels);

    // The grip; x and y in twips within it.
    void arr_MouseDown(float x, float y);
    void arr_MouseMove(float x, float y);
    void arr_MouseUp();

    void Picture1_MouseDown(Qt::MouseButton button, float x, float y);
    void Picture1_MouseMove();
    void Picture1_DragDrop(const PictureDrop &drop);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Detection runs beside the event loop; its answer is taken only if the
    // picture and the list are still those it looked at.
    void startDetection(const OutlineDetection *detection);
    void detectionFinished();
    void dropDetection();
    void showDetecting(bool detecting);

    void addUndoKeys();
    // Whether the user wants a picture of this size reduced to fit the canvas.
    bool askToFit(QSize picture, QSize canvas);

    // TracingTarget: the list, the canvas's segments and the last traced point.
    QStringList lines() const override;
    int lineCount() const override;
    void appendLine(const QString &line) override;
    void insertLineAtTop(const QString &line) override;
    void removeLastLine() override;
    void removeTopLine() override;
    void setLines(const QStringList &lines) override;
    QList<QLineF> segments() const override;
    void addSegment(const QLineF &twips) override;
    void removeLastSegment() override;
    void setSegments(const QList<QLineF> &twips) override;
    float &lastX() override;
    float &lastY() override;

    Fields &m_fields;
    CreatorLayout m_layout;
    TracingSteps m_steps{*this};
    QSize m_requestedSize;
    bool m_settingSize = false;
    bool m_laidOut = false;
    QFutureWatcher<OutlineDetection::Result> m_detection;
    // From the press until the answer is taken or dropped.
    bool m_detecting = false;
    // What the status line goes back to once detection is over.
    QString m_statusAfterDetection;

    QGroupBox *Frame1 = nullptr;
    TracingCanvas *Picture1 = nullptr;
    QLabel *estado = nullptr;
    QGroupBox *Frame2 = nullptr;
    OutlineList *List1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command3 = nullptr;
    QGroupBox *Frame3 = nullptr;
    FolderPicker *m_picker = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *arr = nullptr;
};
