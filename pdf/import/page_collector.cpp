// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/import/page_collector.hpp"

#include <algorithm>
#include <cmath>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "pdf/import/imported_keys.hpp"
#include "pdf/import/pdf_import_error.hpp"

namespace slidemint {

namespace {

// Nodes of the source's document structure: a reference to one of them is
// never followed (it would take the source's other pages along).
bool IsDocumentNode(QPDFObjectHandle object) {
    if (!object.isDictionary()) return false;
    QPDFObjectHandle type = object.getKey("/Type");
    if (!type.isName()) return false;
    const std::string name = type.getName();
    return name == "/Page" || name == "/Pages" || name == "/Catalog";
}

bool IsRectangleArray(QPDFObjectHandle value) {
    if (!value.isArray() || value.getArrayNItems() != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (!value.getArrayItem(i).isNumber() || !std::isfinite(value.getArrayItem(i).getNumericValue())) return false;
    return true;
}

TvePDFBox BoxOf(QPDFObjectHandle value) {
    const double a = value.getArrayItem(0).getNumericValue();
    const double b = value.getArrayItem(1).getNumericValue();
    const double c = value.getArrayItem(2).getNumericValue();
    const double d = value.getArrayItem(3).getNumericValue();
    // The corners are put in order, so [612 792 0 0] gives x0 0, y0 0, x1 612, y1 792.
    return TvePDFBox{std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d)};
}

bool FilterNames(QPDFObjectHandle filter, const char* name) {
    // /Filter may be a single name or an array of names; either matches when name appears in it.
    if (filter.isName()) return filter.getName() == name;
    if (!filter.isArray()) return false;
    for (int i = 0; i < filter.getArrayNItems(); ++i)
        if (filter.getArrayItem(i).isName() && filter.getArrayItem(i).getName() == name) return true;
    return false;
}

}  // namespace

TveImportedPage TvePDFPageCollector::Collect(int index) {
    QPDF& qpdf = *pdf_.qpdf_;
    const std::vector<QPDFObjectHandle>& pages = qpdf.getAllPages();
    // The message names the page 1-based, as the caller asked for it.
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size())
        throw TvePDFImportError(pdf_.FileName(), "it has no page " + std::to_string(index + 1) + " (it has " +
                                                     std::to_string(pages.size()) + ")");
    QPDFObjectHandle page = pages[static_cast<std::size_t>(index)];
    page_.sourceIndex = index;
    ReadBoxes(page);
    QPDFPageObjectHelper helper(page);
    // qpdf's helper also finds the attribute on a parent node of the page tree when the page does
    // not have it itself.
    QPDFObjectHandle resources = helper.getAttribute("/Resources", false);
    if (resources.isDictionary()) {
        page_.resources = resources;
        // Everything the resources reach is collected into fresh_ before the content is read.
        Walk(resources);
    }
    QPDFObjectHandle group = page.getKey("/Group");
    if (group.isDictionary()) {
        page_.group = group;
        Walk(group);
    }
    ReadContent(page.getKey("/Contents"));
    ReadLinks(page.getKey("/Annots"));
    return page_;
}

void TvePDFPageCollector::Commit() {
    // emplace leaves an id already in objects_ untouched.
    for (auto& [id, object] : fresh_) pdf_.objects_.emplace(id, std::move(object));
    fresh_.clear();
}

// nulls_ holds the indirect objects this page reached that qpdf read as null.
void TvePDFPageCollector::MarkBroken() { pdf_.broken_.insert(nulls_.begin(), nulls_.end()); }

void TvePDFPageCollector::ReadBoxes(QPDFObjectHandle page) {
    QPDFPageObjectHelper helper(page);
    QPDFObjectHandle media = helper.getAttribute("/MediaBox", false);
    if (!IsRectangleArray(media)) throw TvePDFImportError(pdf_.FileName(), "the page has no valid /MediaBox");
    TvePDFBox box = BoxOf(media);
    QPDFObjectHandle crop = helper.getAttribute("/CropBox", false);
    if (IsRectangleArray(crop)) {
        const TvePDFBox c = BoxOf(crop);
        // The visible box is the crop box cut to the media box: media 0 0 612 792 and crop 10 10
        // 700 700 give 10 10 612 700.
        box = TvePDFBox{std::max(box.x0, c.x0), std::max(box.y0, c.y0), std::min(box.x1, c.x1), std::min(box.y1, c.y1)};
    }
    // The negated tests also catch NaN; a crop box lying outside the media box gives a width or
    // height of zero or less.
    if (!(box.Width() > 0) || !(box.Height() > 0)) throw TvePDFImportError(pdf_.FileName(), "the page is empty");
    page_.box = box;
    QPDFObjectHandle rotate = helper.getAttribute("/Rotate", false);
    if (rotate.isInteger()) {
        // Negative turns are brought into 0 to 359, so -90 becomes 270; a turn that is not a
        // multiple of 90 leaves page_.rotate as it was.
        const long long degrees = ((rotate.getIntValue() % 360) + 360) % 360;
        if (degrees % 90 == 0) page_.rotate = static_cast<int>(degrees);
    }
}

void TvePDFPageCollector::ReadContent(QPDFObjectHandle contents) {
    if (contents.isStream()) {
        QPDFObjectHandle dictionary = contents.getDict();
        if (dictionary.hasKey("/F")) throw TvePDFImportError(pdf_.FileName(), "its content lies in another file");
        // A single stream is kept as stored, still filtered; its /Filter and /DecodeParms are kept
        // so it can be written out the same way.
        std::shared_ptr<Buffer> data = contents.getRawStreamData();
        page_.contents = contents;
        page_.content.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        QPDFObjectHandle filter = dictionary.getKey("/Filter");
        if (!filter.isNull()) {
            page_.filter = filter;
            Walk(filter);
            QPDFObjectHandle parms = dictionary.getKey("/DecodeParms");
            if (!parms.isNull()) {
                page_.decodeParms = parms;
                Walk(parms);
            }
        }
        return;
    }
    if (!contents.isArray()) return;  // no content: an empty page
    // Several streams are decoded and joined, so the content is marked as decoded and no filter is
    // kept.
    page_.contentDecoded = true;
    for (int i = 0; i < contents.getArrayNItems(); ++i) {
        QPDFObjectHandle part = contents.getArrayItem(i);
        if (!part.isStream()) continue;
        // qpdf throws when a part cannot be decoded; ReadPage reports that as the page's cause.
        std::shared_ptr<Buffer> data = part.getStreamData(qpdf_dl_generalized);
        page_.content.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        page_.content += '\n';  // operators never run across two streams
    }
}

void TvePDFPageCollector::ReadLinks(QPDFObjectHandle annots) {
    if (!annots.isArray()) return;
    for (int i = 0; i < annots.getArrayNItems(); ++i) {
        QPDFObjectHandle annot = annots.getArrayItem(i);
        if (!annot.isDictionary()) continue;
        QPDFObjectHandle subtype = annot.getKey("/Subtype");
        // Only link annotations with a valid /Rect are kept; every other annotation is dropped.
        if (!subtype.isName() || subtype.getName() != "/Link" || !IsRectangleArray(annot.getKey("/Rect"))) continue;
        page_.links.push_back(annot);
        QPDFObjectHandle action = annot.getKey("/A");
        // A /Dest or a GoTo action means the link points to a page, not outside the file.
        if (annot.hasKey("/Dest") || (action.isDictionary() && action.getKey("/S").isNameAndEquals("/GoTo")))
            page_.linksToPages = true;
        // The annotation dictionary is walked with the link flag: it is not recorded, and only
        // keys not dropped by IsDroppedLinkKey are followed.
        Walk(annot, true);
    }
}

void TvePDFPageCollector::Walk(QPDFObjectHandle value, bool linkDictionary) {
    // An explicit stack is used instead of recursion, so deeply nested objects do not deepen the
    // call stack.
    std::vector<QPDFObjectHandle> pending;
    // Only the first value can be a link dictionary; everything it reaches is handled as ordinary
    // objects.
    Visit(value, pending, linkDictionary);
    while (!pending.empty()) {
        QPDFObjectHandle next = pending.back();
        pending.pop_back();
        Visit(next, pending, false);
    }
}

void TvePDFPageCollector::Visit(QPDFObjectHandle& value, std::vector<QPDFObjectHandle>& pending,
                                bool linkDictionary) {
    // A link annotation itself is written anew for the page; only what it
    // reaches is taken over as it is.
    if (value.isIndirect() && !linkDictionary) {
        const QPDFObjGen id = value.getObjGen();
        // seen_ belongs to this collector, so each indirect object is visited once per page, which
        // also ends cycles.
        if (!seen_.insert(id).second) return;
        // An object an earlier page could not read fails this page as well.
        if (pdf_.broken_.count(id))
            throw TvePDFImportError(pdf_.FileName(), "it shares object " + id.unparse(' ') + " with a page that cannot be read");
        // An indirect object that reads as null is noted, so it can be marked broken if this page
        // fails, and is not followed.
        if (value.isNull()) {
            nulls_.push_back(id);
            return;
        }
        // Page tree nodes and the catalog are neither recorded nor followed.
        if (IsDocumentNode(value)) return;
        // reached lists every indirect object the page uses, including those an earlier page
        // already imported.
        page_.reached.push_back(id);
        // Only objects not imported before are read and held in fresh_ until Commit.
        if (!pdf_.objects_.count(id)) {
            TveImportedObject object{value, nullptr};
            if (value.isStream()) {
                if (value.getDict().hasKey("/F"))
                    throw TvePDFImportError(pdf_.FileName(), "a stream's data lies in another file");
                object.streamData = value.getRawStreamData();
            }
            fresh_.emplace(id, std::move(object));
        }
    }
    if (value.isArray()) {
        const int count = value.getArrayNItems();
        // Items are pushed in reverse so popping takes them in array order.
        for (int i = count - 1; i >= 0; --i) pending.push_back(value.getArrayItem(i));
        return;
    }
    const bool stream = value.isStream();
    if (!stream && !value.isDictionary()) return;
    QPDFObjectHandle dictionary = stream ? value.getDict() : value;
    NoteVersion(dictionary, stream);
    const std::set<std::string> keys = dictionary.getKeys();
    // Keys are pushed in reverse so they are visited in sorted order.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        if (linkDictionary ? IsDroppedLinkKey(*key) : IsDroppedKey(*key, stream)) continue;
        pending.push_back(dictionary.getKey(*key));
    }
}

void TvePDFPageCollector::NoteVersion(QPDFObjectHandle dictionary, bool stream) {
    // Each dictionary can only raise page_.version: a JPXDecode filter, a 16-bit stream or an /OC
    // entry asks for at least 15, an OpenType font stream for 16.
    int needed = kBasePdfVersion;
    if (FilterNames(dictionary.getKey("/Filter"), "/JPXDecode")) needed = 15;
    QPDFObjectHandle bits = dictionary.getKey("/BitsPerComponent");
    if (stream && bits.isInteger() && bits.getIntValue() == 16) needed = std::max(needed, 15);
    if (dictionary.hasKey("/OC")) needed = std::max(needed, 15);
    QPDFObjectHandle subtype = dictionary.getKey("/Subtype");
    if (stream && subtype.isName() && subtype.getName() == "/OpenType") needed = std::max(needed, 16);
    page_.version = std::max(page_.version, needed);
}

}  // namespace slidemint
