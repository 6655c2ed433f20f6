// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/renderer/refusing_interaction_handler.hpp"

#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionDisapprove.hpp>
#include <com/sun/star/task/XInteractionRequest.hpp>

namespace slidemint {

namespace {

// Selects the first continuation of the kind Refusal and returns true, or returns false when none
// is offered.
template <class Refusal>
bool selectFirst(const css::uno::Sequence<css::uno::Reference<css::task::XInteractionContinuation>>& choices) {
    for (const auto& choice : choices) {
        css::uno::Reference<Refusal> refusal(choice, css::uno::UNO_QUERY);
        if (refusal.is()) {
            refusal->select();
            return true;
        }
    }
    return false;
}

}  // namespace

void RefusingInteractionHandler::handle(const css::uno::Reference<css::task::XInteractionRequest>& request) {
    // A null request is ignored.
    if (!request.is()) return;
    auto choices = request->getContinuations();
    // Abort is preferred; disapprove is tried only when no abort is offered, and when neither is
    // offered nothing is selected.
    if (!selectFirst<css::task::XInteractionAbort>(choices)) selectFirst<css::task::XInteractionDisapprove>(choices);
}

}  // namespace slidemint
