#pragma once

#include "creator/creatorlayout.h"
#include "frame/dialogframe.h"

class FolderPicker;
class QGroupBox;
class QLabel;
class QPushButton;
class OutlineList;
class PictureDrop;
class TracingCanvas;

// The figure creator: a picture is dropped on the canvas, its outline traced
// point by point into the list, and both saved as a figure folder.
class CreateChar : public DialogFrame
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

    const CreatorLayout &layout() const { return m_layout; }

    static QString welcomeText();
    static QString dropHintText();
    static QString savedText();
    static QString nothingFoundText();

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

    Fields &m_fields;
    CreatorLayout m_layout;
    QSize m_requestedSize;
    bool m_settingSize = false;
    bool m_laidOut = false;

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
