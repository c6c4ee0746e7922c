#pragma once

#include <QWidget>

// A top-level window that can be given an alpha channel while it shows, so that
// what it leaves unpainted shows the desktop behind it wherever a compositor
// blends windows.
class TranslucentWindow : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    bool isTranslucent() const { return testAttribute(Qt::WA_TranslucentBackground); }

    // A native window's visual is fixed when it is created, so a created one is
    // destroyed: the window is hidden and gets a new native window, with an alpha
    // channel, at the same place when it is next shown or its id is asked for.
    // Its background is no longer filled, which would cover the transparency.
    void makeTranslucent();
};
