// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/import/imported_page_writer.hpp"

#include "pdf/content/form_xobject.hpp"

#include "pdf/import/imported_content.hpp"
#include "pdf/import/imported_keys.hpp"
#include "pdf/import/imported_structure_merge.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/structure/structure_tree.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

namespace {

std::string BoxText(const TvePDFBox& box) {
    return "[" + FormatReal(box.x0) + " " + FormatReal(box.y0) + " " + FormatReal(box.x1) + " " + FormatReal(box.y1) +
           "]";
}

// Reads four numbers and orders the corners, so [100 80 20 50] gives x0 20, y0 50, x1 100, y1 80.
TvePDFBox RectangleOf(QPDFObjectHandle rect) {
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = rect.getArrayItem(i).getNumericValue();
    return {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
}

// Quadrilaterals of a link (eight numbers each) mapped onto the page; empty
// when the source's are not usable.
std::string QuadPointsText(QPDFObjectHandle points, const TvePDFMatrix& toPage) {
    // The whole array is given up if its length is not a positive multiple of eight or any
    // coordinate is not a number.
    if (!points.isArray() || points.getArrayNItems() == 0 || points.getArrayNItems() % 8 != 0) return {};
    std::string text = "[";
    // Takes coordinates two at a time, and each x,y point goes through toPage on its own.
    for (int i = 0; i < points.getArrayNItems(); i += 2) {
        QPDFObjectHandle x = points.getArrayItem(i);
        QPDFObjectHandle y = points.getArrayItem(i + 1);
        if (!x.isNumber() || !y.isNumber()) return {};
        const TvePDFPoint p = toPage.Apply(x.getNumericValue(), y.getNumericValue());
        if (i > 0) text += ' ';
        text += FormatReal(p.x) + " " + FormatReal(p.y);
    }
    return text + "]";
}

}  // namespace

// Order matters: source objects get their numbers and are written first, so the resources, form
// and links below can refer to them. Inline content is tried only when there is a structure share,
// and the form is the fallback.
TveImportedPageObjects TvePDFImportedPageWriter::Write(const TveImportedPdf& pdf, const TveImportedPage& page,
                                                         const TvePDFMatrix& toPage,
                                                         const PageObjectOf& pageObjectOf) {
    WriteSourceObjects(pdf, page);
    const TveImportedStructure share = StructureShare(pdf, page);
    TveImportedPageObjects objects;
    TveImportedStructureTarget target;
    target.pageNumber = services_.OutputPageNumber();
    std::map<int, int> ids;
    // The drawing goes inline only when the page takes part of the source's structure; otherwise
    // the form is used.
    if (!share.Empty()) {
        try {
            objects.content = InlineContent(page, ids);
        } catch (const std::exception&) {
            objects.content.clear();  // its content cannot be decoded: drawn as a form, untagged
            // Ids assigned before the failure would point into content that is no longer written.
            ids.clear();
        }
    }
    // Also reached when InlineContent returned empty because the content is not a single stream.
    if (objects.content.empty()) {
        objects.form = WriteForm(page);
    } else {
        services_.Structure()->StreamParentKey(target.pageNumber);
        // Captures ids by reference, which holds only because MergeImportedStructure uses it
        // before this call returns. Ids that never occurred in the content map to -1.
        target.markedContentId = [&ids](int id) {
            const auto found = ids.find(id);
            return found == ids.end() ? -1 : found->second;
        };
    }
    // A link that cannot be kept (number 0) is left out of objects.links but still reported to the
    // structure with 0.
    for (const QPDFObjectHandle& link : page.links) {
        const int number = WriteLink(pdf, link, toPage, pageObjectOf);
        if (number > 0) objects.links.push_back(number);
        target.links.emplace_back(link.getObjGen(), number);
    }
    // A page drawn as a form merges an empty share, since its marked content is not in the page's
    // content.
    if (TveStructureTree* tree = services_.Structure())
        MergeImportedStructure(*tree, objects.content.empty() ? TveImportedStructure{} : share, target);
    return objects;
}

// Stored data is decoded here with generalized decoding, which can throw; Write catches that and
// falls back to a form.
std::string TvePDFImportedPageWriter::InlineContent(const TveImportedPage& page, std::map<int, int>& ids) {
    std::string content = page.content;
    if (!page.contentDecoded) {
        QPDFObjectHandle contents = page.contents;
        if (!contents.isStream()) return {};
        std::shared_ptr<Buffer> data = contents.getStreamData(qpdf_dl_generalized);
        content.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    TveResourceRenames renames;
    QPDFObjectHandle resources = page.resources;
    if (resources.isDictionary()) {
        // Each resource becomes /Ofc plus its object number, so /F1 naming object 57 becomes
        // /Ofc57, and names of one shared object get the same new name. /ProcSet is skipped.
        for (const std::string& kind : resources.getKeys()) {
            QPDFObjectHandle names = resources.getKey(kind);
            if (!names.isDictionary() || kind == "/ProcSet") continue;
            for (const std::string& name : names.getKeys()) {
                const int number = ResourceObject(names.getKey(name));
                const std::string renamed = "Ofc" + IntToStr(number);
                services_.Resources().AddImported(kind, renamed, number);
                renames[kind][name] = "/" + renamed;
            }
        }
    }
    TveStructureTree& tree = *services_.Structure();
    const int pageNumber = services_.OutputPageNumber();
    // The first time a source id is seen, it takes the page's next free id; later sightings reuse
    // it. Source ids 0,1,0 on a page already holding 0-4 become 5,6,5.
    const std::function<int(int)> renumber = [&](int id) {
        const auto [found, added] = ids.try_emplace(id, 0);
        if (added) found->second = tree.NextMarkedContentId(pageNumber);
        return found->second;
    };
    return RewriteImportedContent(content, renames, renumber);
}

int TvePDFImportedPageWriter::ResourceObject(QPDFObjectHandle value) {
    // A resource the source shares between pages keeps one name; a direct
    // one becomes an object of its own, so that its strings are encrypted
    // with a number of their own.
    int number = 0;
    if (value.isIndirect()) {
        const auto found = numbers_.find(value.getObjGen());
        if (found != numbers_.end()) number = found->second;
    }
    // Reached for a direct value, and for an indirect one that was not written as a reached
    // object; its value is then written again under a fresh number.
    if (number == 0) {
        number = services_.NewObjectNumber();
        if (value.isDictionary())
            services_.WriteDictionary(text_.Dictionary(value, number), number);
        else
            services_.WriteObject(text_.Body(value, number), number, true);
    }
    return number;
}

// Only indirect links can be matched against the source's structure, by their source ids.
TveImportedStructure TvePDFImportedPageWriter::StructureShare(const TveImportedPdf& pdf, const TveImportedPage& page) {
    if (!services_.Structure()) return {};
    std::set<QPDFObjGen> links;
    for (const QPDFObjectHandle& link : page.links)
        if (link.isIndirect()) links.insert(link.getObjGen());
    return pdf.Structure().PageShare(page.sourceIndex, links);
}

void TvePDFImportedPageWriter::WriteSourceObjects(const TveImportedPdf& pdf, const TveImportedPage& page) {
    // Every new object gets its number before any is written, so references
    // between them (forwards, backwards, in circles) all resolve.
    std::vector<std::pair<const TveImportedObject*, int>> fresh;
    // Skips objects already written for an earlier page and ids the source does not hold, so a
    // shared object is written once.
    for (const QPDFObjGen& id : page.reached) {
        if (numbers_.count(id)) continue;
        const TveImportedObject* object = pdf.Object(id);
        if (!object) continue;
        const int number = services_.NewObjectNumber();
        numbers_.emplace(id, number);
        fresh.emplace_back(object, number);
    }
    for (const auto& [object, number] : fresh) WriteSourceObject(*object, number);
}

void TvePDFImportedPageWriter::WriteSourceObject(const TveImportedObject& object, int number) {
    QPDFObjectHandle handle = object.handle;
    if (!handle.isStream()) {
        if (handle.isDictionary())
            services_.WriteDictionary(text_.Dictionary(handle, number), number);
        else
            services_.WriteObject(text_.Body(handle, number), number, true);
        return;
    }
    // The data goes out as stored, under its own filters: only the security
    // handler changes it.
    TvePDFStream stream;
    stream.objectNumber = number;
    // Without stored data, the stream is written with empty data.
    if (object.streamData)
        stream.data.assign(reinterpret_cast<const char*>(object.streamData->getBuffer()), object.streamData->getSize());
    // The data is already encoded under the filters its dictionary names, so compressing it again
    // would make the filter list wrong.
    stream.compress = false;
    const std::string entries = text_.Entries(handle.getDict(), number,
                                              [](std::string_view key) { return IsDroppedKey(key, true); });
    // entries is captured by value because the writer calls this later with the final length.
    stream.dictionary = [entries](const std::string& length, bool) {
        return TvePDFDictionary().AddEntries(entries).Add("Length", " " + length);
    };
    services_.WriteStream(stream);
}

int TvePDFImportedPageWriter::WriteForm(const TveImportedPage& page) {
    QPDFObjectHandle resources = page.resources;
    QPDFObjectHandle group = page.group;
    QPDFObjectHandle filter = page.filter;
    QPDFObjectHandle decodeParms = page.decodeParms;
    TvePDFFormXObject form;
    const int number = form.objectNumber = services_.NewObjectNumber();
    TvePDFDictionary& entries = form.entries;
    // BBox is the visible box in the source's user space, the space toPage maps from.
    entries.Add("BBox", " " + BoxText(page.box));
    if (resources.isInitialized() && !resources.isNull())
        entries.Add("Resources", " " + text_.Value(resources, number));
    if (group.isInitialized() && !group.isNull()) entries.Add("Group", " " + text_.Value(group, number));
    // Filter and DecodeParms describe only stored data; decoded, joined content carries neither
    // and is compressed by the writer instead (compress below).
    if (!page.contentDecoded && filter.isInitialized() && !filter.isNull()) {
        entries.Add("Filter", " " + text_.Value(filter, number));
        if (decodeParms.isInitialized() && !decodeParms.isNull())
            entries.Add("DecodeParms", " " + text_.Value(decodeParms, number));
    }
    // The source's drawing, taken over as it stands.
    form.content.Append(page.content);
    form.compress = page.contentDecoded;
    services_.WriteStream(FormXObjectStream(form));
    return number;
}

int TvePDFImportedPageWriter::WriteLink(const TveImportedPdf& pdf, QPDFObjectHandle link, const TvePDFMatrix& toPage,
                                        const PageObjectOf& pageObjectOf) {
    // The number is taken first because strings copied into the link are encrypted under it.
    const int number = services_.NewObjectNumber();
    std::string entries = text_.Entries(link, number, [](std::string_view key) {
        return IsDroppedLinkKey(key) || key == "/Dest" || key == "/A";
    });
    QPDFObjectHandle destination = link.getKey("/Dest");
    if (!destination.isNull()) {
        const std::string target = Destination(pdf, destination, number, pageObjectOf);
        if (target.empty()) return 0;
        entries += "/Dest " + target;
    }
    QPDFObjectHandle action = link.getKey("/A");
    if (action.isDictionary()) {
        QPDFObjectHandle kind = action.getKey("/S");
        // Only GoTo actions are rewritten to a page of the document, and a GoTo whose page is not
        // shown drops the link; other actions, URI for example, are copied.
        if (kind.isName() && kind.getName() == "/GoTo") {
            const std::string target = Destination(pdf, action.getKey("/D"), number, pageObjectOf);
            if (target.empty()) return 0;
            entries += "/A <</S/GoTo/D " + target + ">>";
        } else {
            entries += "/A " + text_.Value(action, number);
        }
    }
    // The link's Rect is mapped from the source page's space through toPage and written with its
    // corners ordered.
    entries += "/Rect " + BoxText(MappedBox(toPage, RectangleOf(link.getKey("/Rect"))));
    const std::string quadPoints = QuadPointsText(link.getKey("/QuadPoints"), toPage);
    if (!quadPoints.empty()) entries += "/QuadPoints " + quadPoints;
    // In a tagged document each link gets a parent-tree key of its own, under its new number.
    if (TveStructureTree* tree = services_.Structure())
        entries += "/StructParent " + IntToStr(tree->AnnotationParentKey(number));
    services_.WriteDictionary(TvePDFDictionary().AddEntries(entries), number);
    return number;
}

// The destination's view is dropped: only its first item, the page object, is used. It is mapped
// to a source page index, and pageObjectOf gives the document's destination for that index (empty
// when no page shows it).
std::string TvePDFImportedPageWriter::Destination(const TveImportedPdf& pdf, QPDFObjectHandle destination, int,
                                                  const PageObjectOf& pageObjectOf) {
    // Only explicit destinations to a page that the document shows are kept;
    // the view shows the whole page, since a place on the source page means
    // nothing here.
    if (!destination.isArray() || destination.getArrayNItems() < 1) return {};
    QPDFObjectHandle target = destination.getArrayItem(0);
    if (!target.isIndirect()) return {};
    const int index = pdf.PageIndexOf(target.getObjGen());
    if (index < 0) return {};
    return pageObjectOf(index);
}

}  // namespace slidemint
