#pragma once

#include "frame/dialogframe.h"

class FolderPicker;
class QPushButton;

// The open dialog: a drive list and a folder list choose a figure folder, and
// "Abrir" asks for that figure on the figure window. A tool window, so it has no
// task-bar button; shown modeless.
class OpenChar : public DialogFrame
{
    Q_OBJECT

public:
    struct Fields : DialogFrame::DragFields
    {
    };

    // Where its own controls lie, in twips.
    static constexpr QPoint CloseImageTwips{6120, 120};
    static constexpr QRect Command1Twips{360, 4200, 1215, 375};
    static constexpr QRect Command2Twips{1800, 4200, 1215, 375};

    explicit OpenChar(Fields &fields);

signals:
    // "Abrir" with this folder, its separator appended. Whoever shows the figure
    // closes the dialog once it shows; a figure that fails leaves it open.
    void folderChosen(const QString &folder);

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    FolderPicker *m_picker = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};
