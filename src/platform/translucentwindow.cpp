#include "translucentwindow.h"

void TranslucentWindow::makeTranslucent()
{
    if (isTranslucent())
        return;
    hide();
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    destroy();
}
