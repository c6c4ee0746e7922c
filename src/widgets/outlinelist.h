#pragma once

#include <QAbstractScrollArea>
#include <QStringList>

// The creator's list of outline lines: a plain scrolling list of text lines in
// insertion order. Adding a line costs the same however many lines it holds
// (only the rows in view are ever laid out or painted), so tracing stays quick
// on long outlines, which Qt's item views cannot promise: they lay out every
// row again after each insertion.
class OutlineList : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit OutlineList(QWidget *parent = nullptr);

    int count() const { return int(m_lines.size()); }
    const QStringList &lines() const { return m_lines; }
    QString line(int index) const { return m_lines.at(index); }

    void append(const QString &line);
    void insertAtTop(const QString &line);
    void removeLast();
    void removeFirst();
    void setLines(const QStringList &lines);
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int rowHeight() const;
    int rowsInView() const;
    void updateScrollRange();
    void updateRow(int index);

    QStringList m_lines;
};
