#include "folderlist.h"

#include "folders/foldersource.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>
#include <vector>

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
    // Folded once per name rather than in every comparison: a folder of
    // thousands of subfolders sorts several times faster.
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(children.size());
    for (const QString &name : children)
        keyed.emplace_back(name.toCaseFolded(), name);
    std::sort(keyed.begin(), keyed.end());

    const QString root = FolderSource::current().volumeOf(folder);
    QStringList chain{root};
    for (const QString &step : folder.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        chain.append(childPath(chain.constLast(), step));

    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // Entries get their data before they join the list: data set on an entry
    // already in it is announced to the view, which costs a search per entry.
    const auto entry = [](const QIcon &icon, const QString &text, const QString &path, int depth) {
        auto *item = new QListWidgetItem(icon, text);
        item->setData(PathRole, path);
        item->setData(DepthRole, depth);
        return item;
    };
    setUpdatesEnabled(false);
    clear();
    QListWidgetItem *opened = nullptr;
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString &step = chain.at(depth);
        opened = entry(openIcon, depth == 0 ? step : step.section(QLatin1Char('/'), -1), step, depth);
        addItem(opened);
    }
    const int childDepth = int(chain.size());
    for (const auto &[key, name] : keyed)
        addItem(entry(closedIcon, name, childPath(folder, name), childDepth));
    if (failure) {
        QListWidgetItem *notice = entry(style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                        Failure::kindText(failure->kind()), QString(), childDepth);
        notice->setToolTip(failure->userText());
        notice->setFlags(Qt::NoItemFlags);
        addItem(notice);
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
