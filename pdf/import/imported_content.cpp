// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/import/imported_content.hpp"

#include <cstdlib>
#include <limits>
#include <vector>

#include <qpdf/Pl_QPDFTokenizer.hh>
#include <qpdf/Pl_String.hh>

#include "pdf/content/content_operators.hpp"

namespace slidemint {

namespace {

using Token = QPDFTokenizer::Token;

// The kind of resource an operator's name operands refer to, or nothing.
const char* ResourceKindOf(const std::string& op) {
    // Each kind returned here is a key of TveResourceRenames, so an operator's name operands are
    // looked up only among the names of that kind; for scn and SCN a name operand is a pattern,
    // and ID stands for the inline image dictionary just before it.
    if (op == "Tf") return "/Font";
    if (op == "Do") return "/XObject";
    if (op == "gs") return "/ExtGState";
    if (op == "cs" || op == "CS") return "/ColorSpace";
    if (op == "scn" || op == "SCN") return "/Pattern";
    if (op == "sh") return "/Shading";
    if (op == "BDC" || op == "DP") return "/Properties";
    if (op == "ID") return "/ColorSpace";  // an inline image's /CS
    return nullptr;
}

// Gathers each operator's operands and writes them out changed when the
// operator is met.
class ContentRewriter : public QPDFObjectHandle::TokenFilter {
public:
    // Both arguments are held by reference, so they must outlive the rewriter;
    // RewriteImportedContent keeps all three alive for the whole run.
    ContentRewriter(const TveResourceRenames& renames, const std::function<int(int)>& markedContentId)
        : renames_(renames), markedContentId_(markedContentId) {}

    // Every token that is neither an operator nor inline image data, including spaces and
    // comments, waits in operands_ until the next operator, so an operator's operands can be
    // rewritten before any of them is written, in their original order.
    void handleToken(const Token& token) override {
        if (token.getType() == QPDFTokenizer::tt_word) {
            const std::string& op = token.getValue();
            // What it opens it closes, so the page's own state and marked
            // content around it stay as they were.
            if (!Balanced(op)) {
                // A Q or EMC with nothing open to close is dropped along with its buffered
                // operands, so imported content can never pop the page's own graphics state or
                // marked content.
                operands_.clear();
                return;
            }
            Rewrite(op);
            Flush();
            writeToken(token);
            return;
        }
        if (token.getType() == QPDFTokenizer::tt_inline_image) {
            // Flushing first keeps any buffered whitespace ahead of the image data, as it was in
            // the source.
            Flush();
            writeToken(token);
            return;
        }
        operands_.push_back(token);
    }

    // Operands left after the last operator pass unchanged, then every BMC/BDC still open is
    // closed before every q, innermost first. For example, content ending in "q /Span BMC" gains
    // EMC and then Q.
    void handleEOF() override {
        Flush();
        while (markedDepth_-- > 0) write("\n" + EndMarkedContentText());
        while (stateDepth_-- > 0) write("\n" + RestoreStateText());
    }

private:
    // Counts openings and checks closings; returns false only for a Q or EMC at depth zero.
    bool Balanced(const std::string& op) {
        if (op == "q") ++stateDepth_;
        if (op == "BMC" || op == "BDC") ++markedDepth_;
        if (op == "Q") {
            if (stateDepth_ == 0) return false;
            --stateDepth_;
        }
        if (op == "EMC") {
            if (markedDepth_ == 0) return false;
            --markedDepth_;
        }
        return true;
    }

    void Flush() {
        for (const Token& token : operands_) writeToken(token);
        operands_.clear();
    }

    // Replaces a name token in place when renames_ holds it under kind; other tokens and unknown
    // names stay as they are.
    bool Renamed(Token& token, const char* kind) const {
        if (token.getType() != QPDFTokenizer::tt_name) return false;
        const auto names = renames_.find(kind);
        if (names == renames_.end()) return false;
        const auto found = names->second.find(token.getValue());
        if (found == names->second.end()) return false;
        token = Token(QPDFTokenizer::tt_name, found->second);
        return true;
    }

    void Rewrite(const std::string& op) {
        const char* kind = ResourceKindOf(op);
        if (!kind) return;
        if (op == "ID") {
            // In an inline image's dictionary only a colour space names a resource.
            const Token* key = nullptr;
            // key points at a name that still waits for its value. Any later token, renamed or
            // not, clears it. For "/W 4 /CS /CS0", /W is the key for 4, then /CS is the key for
            // /CS0, which is renamed as a colour space.
            for (Token& token : operands_) {
                if (token.getType() == QPDFTokenizer::tt_space || token.getType() == QPDFTokenizer::tt_comment) continue;
                if (key && (key->getValue() == "/CS" || key->getValue() == "/ColorSpace")) Renamed(token, kind);
                key = token.getType() == QPDFTokenizer::tt_name && key == nullptr ? &token : nullptr;
            }
            return;
        }
        // MCIDs are renumbered before names are renamed; both rewrite tokens in operands_ in
        // place.
        if (op == "BDC") RenumberMarkedContent();
        // The name operand is the first for Tf, the last otherwise; for BDC
        // and DP the second (the first is the tag).
        int names = 0;
        // Every name operand is renamed except the tag of BDC or DP. Tf stops after its first
        // name, the font.
        for (Token& token : operands_) {
            if (token.getType() != QPDFTokenizer::tt_name) continue;
            ++names;
            const bool tag = (op == "BDC" || op == "DP") && names == 1;
            if (!tag) Renamed(token, kind);
            if (op == "Tf") break;
        }
    }

    // Only an integer that directly follows /MCID at the property list's top level is replaced;
    // spaces and comments in between are skipped. Negative ids and ids beyond int range stay as
    // written. For example, "/P <</MCID 3>> BDC" becomes "/P <</MCID n>> BDC", where n is
    // markedContentId_(3).
    void RenumberMarkedContent() {
        bool afterKey = false;
        int depth = 0;
        for (Token& token : operands_) {
            switch (token.getType()) {
                case QPDFTokenizer::tt_dict_open: ++depth; break;
                case QPDFTokenizer::tt_dict_close: --depth; break;
                case QPDFTokenizer::tt_space:
                case QPDFTokenizer::tt_comment: continue;
                default: break;
            }
            if (afterKey && token.getType() == QPDFTokenizer::tt_integer) {
                const long long id = std::strtoll(token.getValue().c_str(), nullptr, 10);
                if (id >= 0 && id <= std::numeric_limits<int>::max())
                    token = Token(QPDFTokenizer::tt_integer, std::to_string(markedContentId_(static_cast<int>(id))));
            }
            // Computed after any replacement, so only the next non-space token can be the id; a
            // nested /MCID (depth 2) is not a key.
            afterKey = depth == 1 && token.getType() == QPDFTokenizer::tt_name && token.getValue() == "/MCID";
        }
    }

    const TveResourceRenames& renames_;
    const std::function<int(int)>& markedContentId_;
    // Tokens since the last operator, whitespace included.
    std::vector<Token> operands_;
    // Open q and BMC/BDC not yet closed in the imported content; handleEOF closes whatever is
    // still open.
    int stateDepth_ = 0;
    int markedDepth_ = 0;
};

}  // namespace

// Data runs tokenizer → ContentRewriter → string sink. finish() ends the stream, which calls
// handleEOF and so adds the closing operators.
std::string RewriteImportedContent(std::string_view content, const TveResourceRenames& renames,
                                   const std::function<int(int)>& markedContentId) {
    std::string rewritten;
    Pl_String sink("imported content", nullptr, rewritten);
    ContentRewriter rewriter(renames, markedContentId);
    Pl_QPDFTokenizer tokenizer("imported content", &rewriter, &sink);
    tokenizer.write(reinterpret_cast<const unsigned char*>(content.data()), content.size());
    tokenizer.finish();
    return rewritten;
}

}  // namespace slidemint
