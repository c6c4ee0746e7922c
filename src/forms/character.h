#pragma once

#include "drag/windowdrag.h"
#include "platform/translucentwindow.h"
#include "region/figureplacement.h"

class FigureEdges;
class QLabel;
class QMenu;

// The start-up and main window: the instruction card, later the figure, dragged
// with the left or middle button; every command is on its context menu, and says
// what the user asked for through the signals below.
class Character : public TranslucentWindow
{
    Q_OBJECT

public:
    // The drag by the picture: StartX and StartY in twips within Image1.
    struct Fields : WindowDrag::Fields
    {
    };

    explicit Character(Fields &fields);

    QLabel *image() const { return Image1; }
    QMenu *mainMenu() const { return mMainMenu; }
    FigureEdges *edges() const { return m_edges; }

    // Where a figure goes on this window: where the figure it shows went, so that
    // every figure shows where the first did; while it shows the card, by the
    // frame the window system drew around it.
    FigurePlacement figurePlacement() const;

    // Shows the picture only once the window itself is on screen (see the source).
    void setVisible(bool visible) override;

signals:
    void openFigureRequested();
    void creatorRequested();
    void aboutRequested();
    void exitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The menu key and Shift+F10 open the context menu, for the keyboard.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Image1_MouseDown(Qt::MouseButton button, float x, float y);
    void Image1_MouseMove(float x, float y);
    void Image1_MouseUp();

    void mOpenChar_Click();
    void mCreateChar_Click();
    void mAbout_Click();
    void mExit_Click();

    WindowDrag m_drag;
    QLabel *Image1 = nullptr;
    QMenu *mMainMenu = nullptr;
    FigureEdges *m_edges = nullptr;
};
