#pragma once

#include <QRect>
#include <QWidget>

class DriveList;
class FolderList;

// Choosing a folder: the drive list over the folder list. Picking another drive
// opens its root in the folder list; a drive that cannot be read is named in
// the error box and the drive list goes back to the drive it had. It starts in
// the folder the program was started in, on the volume that holds it, as every
// load of a form that shows one does.
class FolderPicker : public QWidget
{
    Q_OBJECT

public:
    // Placed in parent at twips (left, top, width, height): the drive list across
    // its top, the folder list filling the rest.
    FolderPicker(QWidget *parent, const QRect &twips);

    // Twips: the drive list's height, and where the folder list begins below it.
    static constexpr int DriveListHeight = 315;
    static constexpr int FolderListTop = 360;

    // The opened folder.
    QString path() const;

    DriveList *driveList() const { return Drive1; }
    FolderList *folderList() const { return Dir1; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();
    void openStartFolder();
    void Drive1_Change();

    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
};
