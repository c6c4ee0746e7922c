#include "errorbox.h"

#include <QMessageBox>

namespace ErrorBox {

namespace {

void showMessageBox(const Failure &failure)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quelvarino"), failure.userText(), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

Presenter &presenter()
{
    static Presenter current = showMessageBox;
    return current;
}

} // namespace

void show(const Failure &failure)
{
    presenter()(failure);
}

Presenter setPresenter(Presenter replacement)
{
    if (!replacement)
        replacement = showMessageBox;
    return std::exchange(presenter(), std::move(replacement));
}

} // namespace ErrorBox
