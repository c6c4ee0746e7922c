#pragma once

#include "runtime/failure.h"

#include <functional>
#include <memory>
#include <new>

class QMessageBox;

// The one place where a failure reaches the user: a critical box titled
// "Quelvarino" with one button "Aceptar", modal to the whole program. The handler
// that failed stops at the failing step; the program goes on.
namespace ErrorBox {

void show(const Failure &failure);

// The box show() opens, not yet shown: the failure in Spanish, then its path or
// value and its detail, each a few lines at most, so that the box always fits
// the screen it opens on.
std::unique_ptr<QMessageBox> create(const Failure &failure);

// Replaces what show() does, returning what it did before; tests record with it.
// An empty presenter brings the message box back.
using Presenter = std::function<void(const Failure &)>;
Presenter setPresenter(Presenter presenter);

} // namespace ErrorBox

// Runs one event handler's steps. A Failure thrown by a step ends the handler
// there and is shown; returns whether the handler ran to its end.
template <typename Steps>
bool runHandler(Steps &&steps)
{
    try {
        steps();
        return true;
    } catch (const Failure &failure) {
        ErrorBox::show(failure);
    } catch (const std::bad_alloc &) {
        ErrorBox::show(Failure(Failure::Kind::OutOfMemory, {}));
    }
    return false;
}
