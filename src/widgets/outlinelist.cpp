#include "outlinelist.h"

#include "creator/outlinemodel.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

OutlineList::OutlineList(OutlineModel &model, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_model(model)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    connect(&m_model, &OutlineModel::linesChanged, this, &OutlineList::linesChanged);
    updateScrollRange();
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
    verticalScrollBar()->setRange(0, std::max(0, m_model.lineCount() - rowsInView()));
    verticalScrollBar()->setPageStep(rowsInView());
}

void OutlineList::linesChanged(int first)
{
    updateScrollRange();
    // Only the rows in view from the first one changed down.
    const int shown = std::max(0, first - verticalScrollBar()->value());
    if (shown <= rowsInView())
        viewport()->update(0, shown * rowHeight(), viewport()->width(), viewport()->height() - shown * rowHeight());
}

void OutlineList::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const QStringList &lines = m_model.lines();
    const int height = rowHeight();
    const int first = verticalScrollBar()->value();
    const int firstShown = std::max(0, event->rect().top() / height);
    const int lastShown = event->rect().bottom() / height;
    for (int shown = firstShown; shown <= lastShown && first + shown < m_model.lineCount(); ++shown) {
        const QRect row(2, shown * height, viewport()->width() - 4, height);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, lines.at(first + shown));
    }
}

void OutlineList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}
