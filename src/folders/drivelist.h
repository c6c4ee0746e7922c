#pragma once

#include <QComboBox>

// A drop-down list of the volumes, each shown by its root path. driveChanged
// is emitted when the user picks another volume, never for setDrive() or
// revert(), so a form can set its defaults quietly.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveList(QWidget *parent = nullptr);

    // Reads the volumes again from FolderSource::current().
    void refresh();

    // The selected volume's root path.
    QString drive() const;
    // Selects the volume with this root, if listed.
    void setDrive(const QString &root);
    // Goes back to the volume selected before the last change.
    void revert();

signals:
    void driveChanged();

private:
    int m_current = -1;
    int m_previous = -1;
};
