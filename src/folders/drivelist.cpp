#include "drivelist.h"

#include "folders/foldersource.h"

#include <QSignalBlocker>

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent)
{
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index == m_current)
            return;
        m_previous = m_current;
        m_current = index;
        emit driveChanged();
    });
}

void DriveList::refresh()
{
    const QSignalBlocker quiet(this);
    clear();
    for (const FolderSource::Volume &volume : FolderSource::current().volumes()) {
        const QString text = volume.label.isEmpty() || volume.label == volume.root
            ? volume.root
            : QStringLiteral("%1 [%2]").arg(volume.root, volume.label);
        addItem(text, volume.root);
    }
    m_current = m_previous = currentIndex();
}

QString DriveList::drive() const
{
    return currentData().toString();
}

void DriveList::setDrive(const QString &root)
{
    const int index = findData(root);
    if (index < 0)
        return;
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
    m_current = m_previous = index;
}

void DriveList::revert()
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(m_previous);
    m_current = m_previous;
}
