#pragma once

#include "runtime/failure.h"

#include <QListWidget>

#include <optional>

// A classic folder list: the opened folder's chain from its volume root,
// indented, then the opened folder's subfolders sorted without regard to case.
// Double-click or Enter on an entry opens it. The opened folder is the list's
// path; the highlighted entry is only a candidate until it is opened.
class FolderList : public QListWidget
{
    Q_OBJECT

public:
    explicit FolderList(QWidget *parent = nullptr);

    QString path() const { return m_path; }

    // Opens the folder. One that cannot be listed still opens, with an entry
    // saying why its subfolders are missing.
    void setPath(const QString &folder);

    // Opens a volume's root, or throws the Failure that stops it from being
    // listed and leaves the list as it was.
    void openVolume(const QString &root);

    // Why the opened folder could not be listed, if it could not.
    const std::optional<Failure> &listingFailure() const { return m_listingFailure; }

    // Data role of an entry: the folder it opens.
    static constexpr int PathRole = Qt::UserRole;
    // Data role of an entry: how many steps it is indented.
    static constexpr int DepthRole = Qt::UserRole + 1;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill(const QString &folder, const QStringList &children, std::optional<Failure> failure);
    void openEntry(QListWidgetItem *item);

    QString m_path;
    std::optional<Failure> m_listingFailure;
};
