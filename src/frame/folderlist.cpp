#include "folderlist.h"

#include "frame/foldersource.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int IndentStep = 12;

// Indents each entry by its depth, so the chain reads as a path going down.
class IndentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(option.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    static int indent(const QModelIndex &index) { return index.data(FolderList::DepthRole).toInt() * IndentStep; }
};

QString childPath(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString absoluteClean(const QString &folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

FolderList::FolderList(QWidget *parent)
    : QListWidget(parent)
{
    setItemDelegate(new IndentDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Activation on this platform depends on the style; opening is wired here
    // explicitly to a double-click and to Enter.
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::openEntry);
}

void FolderList::setPath(const QString &folder)
{
    const QString clean = absoluteClean(folder);
    QStringList children;
    std::optional<Failure> failure;
    try {
        children = FolderSource::current().subfolders(clean);
    } catch (const Failure &unlisted) {
        failure = unlisted;
    }
    fill(clean, children, std::move(failure));
}

void FolderList::openVolume(const QString &root)
{
    const QString clean = absoluteClean(root);
    fill(clean, FolderSource::current().subfolders(clean), std::nullopt);
}

void FolderList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openEntry(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FolderList::fill(const QString &folder, const QStringList &children, std::optional<Failure> failure)
{
    QStringList sorted = children;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });

    const QString root = FolderSource::current().volumeOf(folder);
    QStringList chain{root};
    for (const QString &step : folder.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        chain.append(childPath(chain.constLast(), step));

    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    setUpdatesEnabled(false);
    clear();
    QListWidgetItem *opened = nullptr;
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString &step = chain.at(depth);
        opened = new QListWidgetItem(openIcon, depth == 0 ? step : step.section(QLatin1Char('/'), -1), this);
        opened->setData(PathRole, step);
        opened->setData(DepthRole, depth);
    }
    const int childDepth = int(chain.size());
    for (const QString &name : std::as_const(sorted)) {
        auto *item = new QListWidgetItem(closedIcon, name, this);
        item->setData(PathRole, childPath(folder, name));
        item->setData(DepthRole, childDepth);
    }
    if (failure) {
        auto *item = new QListWidgetItem(style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                         Failure::kindText(failure->kind()), this);
        item->setData(DepthRole, childDepth);
        item->setToolTip(failure->userText());
        item->setFlags(Qt::NoItemFlags);
    }
    setCurrentItem(opened);
    scrollToItem(opened);
    setUpdatesEnabled(true);

    m_path = folder;
    m_listingFailure = std::move(failure);
}

void FolderList::openEntry(QListWidgetItem *item)
{
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    setPath(item->data(PathRole).toString());
}
