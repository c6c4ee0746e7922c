#pragma once

#include "region/translucentwindow.h"
#include "runtime/checked.h"

class QLabel;
class QMenu;
class QMouseEvent;

// The start-up and main window: the instruction card, later the figure, dragged
// with the left or middle button; every command is on its context menu.
class Character : public TranslucentWindow
{
    Q_OBJECT

public:
    struct Fields
    {
        Checked::Int16 Dragging = Checked::False;
        float StartX = 0; // twips within Image1 at the press
        float StartY = 0;
    };

    explicit Character(Fields &fields);

    QLabel *image() const { return m_image; }
    QMenu *mainMenu() const { return m_mainMenu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Image1_MouseDown(Qt::MouseButton button, float x, float y, QPoint globalPosition);
    void Image1_MouseMove(float x, float y);
    void Image1_MouseUp();

    void mOpenChar_Click();
    void mCreateChar_Click();
    void mAbout_Click();
    void mExit_Click();

    Fields &m_fields;
    QLabel *m_image = nullptr;
    QMenu *m_mainMenu = nullptr;
};
