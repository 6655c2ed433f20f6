// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/preferences.hpp"

#include "engine/custom_document_engine.hpp"
#include "engine/doc_settings.hpp"

namespace slidemint {

// The old value is read before the loop, so linked engines are compared with this object's
// previous value. Only engines still holding that value follow: if the old value is true and false
// is set, an engine already switched to false by hand keeps its own choice. target.set runs with
// the target's own owner, so the change can spread along its links too. Without an owner only this
// member changes.
void TvePreferences::set(Member member, bool value) {
    if (owner_) {
        const bool oldValue = this->*member;
        for (TveCustomDocumentEngine* engine : owner_->LinkedEngines()) {
            TvePreferences& target = engine->Preferences();
            if (target.*member == oldValue) target.set(member, value);
        }
    }
    this->*member = value;
}

void TvePreferences::SetOpenAfterCreate(bool value) { set(&TvePreferences::openAfterCreate_, value); }
void TvePreferences::SetOutputToUserStream(bool value) { set(&TvePreferences::outputToUserStream_, value); }
void TvePreferences::SetProcessAfterEachPage(bool value) { set(&TvePreferences::processAfterEachPage_, value); }
void TvePreferences::SetShowSetupDialog(bool value) { set(&TvePreferences::showSetupDialog_, value); }

// Going through the setters means an Assign also passes the four linked flags on to linked
// engines. CalculateVariables is stored without that.
void TvePreferences::Assign(const TvePreferences& source) {
    if (this == &source) return;
    SetOpenAfterCreate(source.OpenAfterCreate());
    SetOutputToUserStream(source.OutputToUserStream());
    SetProcessAfterEachPage(source.ProcessAfterEachPage());
    SetShowSetupDialog(source.ShowSetupDialog());
    SetCalculateVariables(source.CalculateVariables());
}

}  // namespace slidemint
