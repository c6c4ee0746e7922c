#include "outlinelist.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

OutlineList::OutlineList(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
}

void OutlineList::append(const QString &line)
{
    m_lines.append(line);
    updateScrollRange();
    updateRow(count() - 1);
}

void OutlineList::insertAtTop(const QString &line)
{
    m_lines.prepend(line);
    updateScrollRange();
    // Every row in view moves down one.
    viewport()->update();
}

void OutlineList::removeLast()
{
    m_lines.removeLast();
    updateScrollRange();
    updateRow(count());
}

void OutlineList::removeFirst()
{
    m_lines.removeFirst();
    updateScrollRange();
    viewport()->update();
}

void OutlineList::setLines(const QStringList &lines)
{
    m_lines = lines;
    updateScrollRange();
    viewport()->update();
}

void OutlineList::clear()
{
    setLines({});
}

int OutlineList::rowHeight() const
{
    return fontMetrics().height();
}

int OutlineList::rowsInView() const
{
    return std::max(1, viewport()->height() / rowHeight());
}

void OutlineList::updateScrollRange()
{
    verticalScrollBar()->setRange(0, std::max(0, count() - rowsInView()));
    verticalScrollBar()->setPageStep(rowsInView());
}

void OutlineList::updateRow(int index)
{
    const int shown = index - verticalScrollBar()->value();
    if (shown >= 0 && shown <= rowsInView())
        viewport()->update(0, shown * rowHeight(), viewport()->width(), rowHeight());
}

void OutlineList::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int height = rowHeight();
    const int first = verticalScrollBar()->value();
    const int firstShown = std::max(0, event->rect().top() / height);
    const int lastShown = event->rect().bottom() / height;
    for (int shown = firstShown; shown <= lastShown && first + shown < count(); ++shown) {
        const QRect row(2, shown * height, viewport()->width() - 4, height);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, m_lines.at(first + shown));
    }
}

void OutlineList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}
