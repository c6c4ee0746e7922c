#pragma once

#include "creator/creatordocument.h"
#include "creator/creatorlayout.h"
#include "creator/outlinedetection.h"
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
// point by point into the list, and both saved as a figure folder. The picture
// and the outline are one CreatorDocument that the canvas and the list show;
// each step on the canvas, "Borrar" and "Detectar" can be taken back (Ctrl+Z)
// and done again (Ctrl+Shift+Z, Ctrl+Y).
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
    // A detection still at work is told to stop, and its answer is dropped.
    ~CreateChar() override;

    const CreatorLayout &layout() const { return m_layout; }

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
    void detectOutline();
    // Detection runs beside the event loop; its answer is taken only if the
    // picture and the list are still those it looked at.
    void startDetection(OutlineDetection *detection);
    void detectionFinished();
    void dropDetection();
    void showDetecting(bool detecting);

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
    QPushButton *m_detectButton = nullptr;
    QGroupBox *Frame3 = nullptr;
    FolderPicker *m_picker = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *arr = nullptr;
};
