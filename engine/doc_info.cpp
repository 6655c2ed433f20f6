// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/doc_info.hpp"

#include "engine/custom_document_engine.hpp"
#include "engine/doc_settings.hpp"

namespace slidemint {

// An engine's field follows the shared value only while it still equals it, so an engine that
// changed its own copy keeps that copy. With no owner the field is simply overwritten.
void TveDocInfo::set(Member member, const std::u16string& value) {
    if (owner_) {
        // This is a copy rather than a reference, because the loop must compare against the value
        // as it stood before any write.
        const std::u16string oldValue = this->*member;
        for (TveCustomDocumentEngine* engine : owner_->LinkedEngines()) {
            TveDocInfo& target = engine->DocInfo();
            if (target.*member == oldValue) target.set(member, value);
        }
    }
    // The own field is written only after the loop, since the loop compares engines against its
    // current value.
    this->*member = value;
}

void TveDocInfo::SetAuthor(const std::u16string& value) { set(&TveDocInfo::author_, value); }
void TveDocInfo::SetSubject(const std::u16string& value) { set(&TveDocInfo::subject_, value); }
void TveDocInfo::SetCreator(const std::u16string& value) { set(&TveDocInfo::creator_, value); }
void TveDocInfo::SetTitle(const std::u16string& value) { set(&TveDocInfo::title_, value); }
void TveDocInfo::SetKeywords(const std::u16string& value) { set(&TveDocInfo::keywords_, value); }

// Each field goes through its setter, so assigning into an owned object also passes the new values
// on to linked engines.
void TveDocInfo::Assign(const TveDocInfo& source) {
    if (this == &source) return;
    SetAuthor(source.Author());
    SetSubject(source.Subject());
    SetCreator(source.Creator());
    SetTitle(source.Title());
    SetKeywords(source.Keywords());
}

}  // namespace slidemint
