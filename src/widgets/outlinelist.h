#pragma once

#include <QAbstractScrollArea>

class OutlineModel;

// The creator's list of outline lines: shows the lines of an OutlineModel, a
// plain scrolling list of text lines in their order. Adding a line costs the
// same however many lines there are (only the rows in view are ever laid out
// or painted), so tracing stays quick on long outlines, which Qt's item views
// cannot promise: they lay out every row again after each insertion.
class OutlineList : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit OutlineList(OutlineModel &model, QWidget *parent = nullptr);

    OutlineModel &model() const { return m_model; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int rowHeight() const;
    int rowsInView() const;
    void updateScrollRange();
    void linesChanged(int first);

    OutlineModel &m_model;
};
