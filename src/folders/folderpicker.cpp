#include "folderpicker.h"

#include "folders/drivelist.h"
#include "folders/folderlist.h"
#include "folders/foldersource.h"
#include "platform/errorbox.h"
#include "runtime/twips.h"

#include <QDir>

#include <algorithm>

FolderPicker::FolderPicker(QWidget *parent, const QRect &twips)
    : QWidget(parent)
{
    setGeometry(Twips::toWholePixels(twips.left()), Twips::toWholePixels(twips.top()),
                Twips::toWholePixels(twips.width()), Twips::toWholePixels(twips.height()));
    Drive1 = new DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new FolderList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    // Now, not at the first resize event, which a hidden window only gets when shown.
    arrange();
    connect(Drive1, &DriveList::driveChanged, this, &FolderPicker::Drive1_Change);
    openStartFolder();
}

QString FolderPicker::path() const
{
    return Dir1->path();
}

void FolderPicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void FolderPicker::arrange()
{
    const int listTop = Twips::toWholePixels(FolderListTop);
    Drive1->setGeometry(0, 0, width(), Twips::toWholePixels(DriveListHeight));
    Dir1->setGeometry(0, listTop, width(), std::max(0, height() - listTop));
}

void FolderPicker::openStartFolder()
{
    // The program never changes its working directory, so this is still the
    // folder it was started in.
    Dir1->setPath(QDir::currentPath());
    Drive1->setDrive(FolderSource::current().volumeOf(Dir1->path()));
}

void FolderPicker::Drive1_Change()
{
    const QString root = Drive1->drive();
    if (!runHandler([&] { Dir1->openVolume(root); }))
        Drive1->revert();
}
