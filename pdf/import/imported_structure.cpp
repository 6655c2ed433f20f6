// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/import/imported_structure.hpp"

#include <functional>
#include <map>

#include <qpdf/QPDF.hh>
#include <qpdf/QUtil.hh>

namespace slidemint {

namespace {

// Deeper trees than this are damaged or hostile: their deeper parts are left out.
constexpr int kMaxDepth = 64;

// Skips the two-byte byte order mark, then joins each big-endian byte pair into one char16_t; an
// odd last byte is dropped. For example, the bytes 0x00 0x41 after the mark give u"A".
std::u16string TextOf(QPDFObjectHandle value) {
    // UTF-16BE with its byte order mark, as qpdf converts the string's UTF-8.
    const std::string bytes = QUtil::utf8_to_utf16(value.getUTF8Value());
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]));
    return text;
}

// A missing key comes back as null from getKey, so it gives nullopt, as does a value that is not a
// string.
std::optional<std::u16string> OptionalText(QPDFObjectHandle dictionary, const char* key) {
    QPDFObjectHandle value = dictionary.getKey(key);
    if (!value.isString()) return std::nullopt;
    return TextOf(value);
}

// Walks the tree depth first and appends each element only after its kids, so every kid element
// has a lower index than its parent.
class StructureReader {
public:
    StructureReader(QPDF& qpdf, QPDFObjectHandle root) : qpdf_(qpdf) {
        QPDFObjectHandle roleMap = root.getKey("/RoleMap");
        // roleMap_ stays uninitialized without a /RoleMap dictionary; Role checks for that before
        // looking up.
        if (roleMap.isDictionary()) roleMap_ = roleMap;
    }

    TveImportedStructure Read(QPDFObjectHandle root) {
        std::vector<TveImportedStructureKid> kids;
        // Kids of the root inherit no page (-1) until an element or reference names one with /Pg.
        ReadKids(root.getKey("/K"), -1, kids, 0);
        // Only element kids become top elements; marked content or annotations directly under the
        // root are dropped.
        for (const TveImportedStructureKid& kid : kids)
            if (kid.kind == TveImportedStructureKid::Kind::Element) structure_.top.push_back(kid.element);
        return std::move(structure_);
    }

private:
    int PageIndex(QPDFObjectHandle page) const {
        // Only an indirect object can be looked up among the pages; a direct dictionary gives -1.
        if (!page.isIndirect()) return -1;
        try {
            return qpdf_.findPage(page.getObjGen());
        } catch (const std::exception&) {
            return -1;
        }
    }

    std::string Role(QPDFObjectHandle type) const {
        if (!type.isName()) return {};
        // getName keeps the leading slash, so "/P" becomes "P".
        std::string role = type.getName().substr(1);
        // A role map may map to another mapped role; a circle ends the walk.
        for (int step = 0; step < 16 && !IsStandardStructureRole(role) && roleMap_.isInitialized(); ++step) {
            QPDFObjectHandle mapped = roleMap_.getKey("/" + role);
            if (!mapped.isName()) break;
            role = mapped.getName().substr(1);
        }
        return role;
    }

    void ReadKids(QPDFObjectHandle value, int pageIndex, std::vector<TveImportedStructureKid>& kids, int depth) {
        if (value.isArray()) {
            for (int i = 0; i < value.getArrayNItems(); ++i) ReadKid(value.getArrayItem(i), pageIndex, kids, depth);
        } else if (!value.isNull()) {
            ReadKid(value, pageIndex, kids, depth);
        }
    }

    void ReadKid(QPDFObjectHandle value, int pageIndex, std::vector<TveImportedStructureKid>& kids, int depth) {
        TveImportedStructureKid kid;
        // A bare integer is a marked-content id on the page inherited from the enclosing element.
        if (value.isInteger()) {
            kid.kind = TveImportedStructureKid::Kind::Content;
            kid.pageIndex = pageIndex;
            kid.mcid = value.getIntValueAsInt();
            kids.push_back(kid);
            return;
        }
        // Values that are neither integers nor dictionaries are ignored.
        if (!value.isDictionary()) return;
        QPDFObjectHandle type = value.getKey("/Type");
        if (type.isNameAndEquals("/MCR")) {
            QPDFObjectHandle mcid = value.getKey("/MCID");
            if (!mcid.isInteger()) return;
            kid.kind = TveImportedStructureKid::Kind::Content;
            // /Pg on the reference overrides the inherited page; a page that cannot be found gives
            // -1, which matches no page in PageShare.
            kid.pageIndex = value.hasKey("/Pg") ? PageIndex(value.getKey("/Pg")) : pageIndex;
            kid.mcid = mcid.getIntValueAsInt();
            // An indirect /Stm means the content lies in a form XObject; PageShare leaves such
            // content out.
            kid.inForm = value.getKey("/Stm").isIndirect();
            kids.push_back(kid);
            return;
        }
        if (type.isNameAndEquals("/OBJR")) {
            QPDFObjectHandle object = value.getKey("/Obj");
            if (!object.isIndirect()) return;
            kid.kind = TveImportedStructureKid::Kind::Annotation;
            kid.annotation = object.getObjGen();
            kids.push_back(kid);
            return;
        }
        // Any other dictionary is read as an element one level deeper; one that is not a valid
        // element is dropped.
        const int element = ReadElement(value, pageIndex, depth + 1);
        if (element < 0) return;
        kid.element = element;
        kids.push_back(kid);
    }

    int ReadElement(QPDFObjectHandle dictionary, int pageIndex, int depth) {
        // Elements past kMaxDepth or without a name in /S are dropped together with everything
        // below them.
        if (depth > kMaxDepth || !dictionary.getKey("/S").isName()) return -1;
        // An indirect element already read is skipped, which also ends cycles in the tree.
        if (dictionary.isIndirect() && !seen_.insert(dictionary.getObjGen()).second) return -1;
        // An element's /Pg becomes the page its content kids inherit.
        if (dictionary.hasKey("/Pg")) pageIndex = PageIndex(dictionary.getKey("/Pg"));
        TveImportedStructureElement element;
        element.role = Role(dictionary.getKey("/S"));
        element.alt = OptionalText(dictionary, "/Alt");
        element.actualText = OptionalText(dictionary, "/ActualText");
        element.title = OptionalText(dictionary, "/T");
        if (QPDFObjectHandle lang = dictionary.getKey("/Lang"); lang.isString()) element.language = lang.getUTF8Value();
        ReadKids(dictionary.getKey("/K"), pageIndex, element.kids, depth);
        // A role still non-standard after the role map becomes "P" when any direct kid is content
        // or an annotation, otherwise "Div"; for example a custom role whose kids are all elements
        // becomes "Div".
        if (!IsStandardStructureRole(element.role)) {
            bool holdsContent = false;
            for (const TveImportedStructureKid& kid : element.kids)
                holdsContent = holdsContent || kid.kind != TveImportedStructureKid::Kind::Element;
            element.role = holdsContent ? "P" : "Div";
        }
        // The index is taken only after the kids were read, since reading them appended their own
        // elements first.
        const int index = static_cast<int>(structure_.elements.size());
        structure_.elements.push_back(std::move(element));
        return index;
    }

    QPDF& qpdf_;
    mutable QPDFObjectHandle roleMap_;
    std::set<QPDFObjGen> seen_;
    TveImportedStructure structure_;
};

}  // namespace

bool IsStandardStructureRole(const std::string& role) {
    static const std::set<std::string> standard = {
        "Document", "Part",  "Art",   "Sect",      "Div",   "BlockQuote", "Caption", "TOC",      "TOCI",
        "Index",    "NonStruct", "Private", "P",   "H",     "H1",         "H2",      "H3",       "H4",
        "H5",       "H6",    "L",     "LI",        "Lbl",   "LBody",      "Table",   "TR",       "TH",
        "TD",       "THead", "TBody", "TFoot",     "Span",  "Quote",      "Note",    "Reference", "BibEntry",
        "Code",     "Link",  "Annot", "Ruby",      "RB",    "RT",         "RP",      "Warichu",  "WT",
        "WP",       "Figure", "Formula", "Form"};
    return standard.count(role) > 0;
}

TveImportedStructure ReadImportedStructure(QPDF& qpdf) {
    QPDFObjectHandle root = qpdf.getRoot().getKey("/StructTreeRoot");
    // Without a /StructTreeRoot dictionary the PDF counts as untagged.
    if (!root.isDictionary()) return {};
    return StructureReader(qpdf, root).Read(root);
}

// Builds a new element list with new indices; as in the reader, kids are appended before the
// element that holds them.
TveImportedStructure TveImportedStructure::PageShare(int pageIndex, const std::set<QPDFObjGen>& annotations) const {
    TveImportedStructure share;
    // Depth first; an element is copied once one of its kids is kept.
    std::function<int(int, int)> copy = [&](int index, int depth) -> int {
        // Bad indices and trees deeper than kMaxDepth give -1, which drops that branch.
        if (index < 0 || index >= static_cast<int>(elements.size()) || depth > kMaxDepth) return -1;
        const TveImportedStructureElement& source = elements[static_cast<std::size_t>(index)];
        TveImportedStructureElement element = source;
        element.kids.clear();
        for (const TveImportedStructureKid& kid : source.kids) {
            switch (kid.kind) {
                case TveImportedStructureKid::Kind::Content:
                    // For example, an element with content on pages 0 and 1 keeps only the page 1
                    // content in PageShare(1, ...).
                    if (kid.pageIndex == pageIndex && !kid.inForm) element.kids.push_back(kid);
                    break;
                case TveImportedStructureKid::Kind::Annotation:
                    if (annotations.count(kid.annotation)) element.kids.push_back(kid);
                    break;
                case TveImportedStructureKid::Kind::Element: {
                    TveImportedStructureKid copied = kid;
                    // The kid now points to the element's index in share, not in this structure.
                    copied.element = copy(kid.element, depth + 1);
                    if (copied.element >= 0) element.kids.push_back(copied);
                    break;
                }
            }
        }
        // An element left with no kids is dropped, and so is an ancestor whose kids were all
        // dropped.
        if (element.kids.empty()) return -1;
        share.elements.push_back(std::move(element));
        return static_cast<int>(share.elements.size()) - 1;
    };
    for (const int index : top)
        if (const int copied = copy(index, 0); copied >= 0) share.top.push_back(copied);
    return share;
}

}  // namespace slidemint
