#pragma once

#include "creator/creatordocument.h"
#include "creator/creatorlayout.h"
#include "creator/detectionhelper.h"
#include "frame/dialogframe.h"

class FolderPicker;
class QGroupBox;
class QLabel;
class QPushButton;
class OutlineList;
class PictureDrop;
class TracingCanvas;

// The figure creator: a picture is dropped on the canvas, its outline traced
// point by point into the list or found by "Detectar", corrected by strokes
// painted over the picture, and saved as a figure folder. The picture, the
// outline and the strokes are one CreatorDocument that the canvas and the list
// show; each step on the canvas, "Borrar" and "Detectar" can be taken back
// (Ctrl+Z) and done again (Ctrl+Shift+Z, Ctrl+Y).
class CreateChar : public DialogFrame
{
    Q_OBJECT

public:
    // The creator's own state; it outlives the window. In the design's order:
    // Dragging, StartX, StartY (the drags'), LastX, LastY (the last traced point),
    // Resizing.
    struct Fields : DialogFrame::DragFields, OutlineListLines::LastPoint
    {
        Checked::Int16 Resizing = Checked::False;
    };

    explicit CreateChar(Fields &fields);
    // The detection helper ends with the window, at work or not.
    ~CreateChar() override;

    const CreatorLayout &layout() const { return m_layout; }

    static QString welcomeText();
    static QString dropHintText();
    static QString savedText();
    static QString nothingFoundText();
    static QString searchingText();
    // Why "Detectar" found nothing this time: its helper did not answer.
    static QString helperFailureText(DetectionHelper::Failure failure);
    // The model could not be read: the outline was found by colours.
    static QString modelUnreadableText();
    // A photo told apart by colours: the model would see its figure.
    static QString modelHintText();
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
    void Picture1_Stroke(const OutlineDetection::Stroke &stroke);
    void Picture1_DragDrop(const PictureDrop &drop);
    void Command1_Click();
    void Command2_Click();
    void detectOutline();
    // Detection runs in the helper; its answer is taken only if the picture
    // and the list are still those it looked at.
    void detectionAnswered(const DetectionProtocol::Answer &answer);
    void detectionFailed(DetectionHelper::Failure failure);
    void dropDetection();
    void showDetecting(bool detecting);
    void tellDetection(const QString &text);

    void addUndoKeys();
    // Whether the user wants a picture of this size reduced to fit the canvas.
    bool askToFit(QSize picture, QSize canvas);

    Fields &m_fields;
    CreatorLayout m_layout;
    // The picture, the list and the segments start empty at each load; the last
    // point is the fields'.
    CreatorDocument m_document{m_fields};
    QSize m_requestedSize;
    bool m_settingSize = false;
    bool m_laidOut = false;
    DetectionHelper *m_detection = nullptr;
    // From the press until the answer is taken or dropped.
    bool m_detecting = false;
    // The model's hint is given once each time the creator is opened.
    bool m_modelHintGiven = false;
    // What the status line goes back to once detection is over.
    QString m_statusAfterDetection;
    // The status line tells how the last detection went (a failure, the
    // model): the next one goes back to what it said before that.
    bool m_statusTellsDetection = false;

    QGroupBox *Frame1 = nullptr;
    TracingCanvas *Picture1 = nullptr;
    QLabel *estado = nullptr;
    QGroupBox *Frame2 = nullptr;
    OutlineList *List1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *m_detectButton = nullptr;
    QGroupBox *Frame3 = nullptr;
    FolderPicker *m_picker = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *arr = nullptr;
};
