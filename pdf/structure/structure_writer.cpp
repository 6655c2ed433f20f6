// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/structure/structure_writer.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "pdf/pdf_dictionary.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

namespace {

// The objects of one tree as they are being written.
class StructureObjects {
public:
    // Every element gets its object number before anything is written, so a parent can name
    // children and a child its parent regardless of index order; numbers_[i] is the object of tree
    // element i.
    StructureObjects(const TveStructureTree& tree, int rootObject, TvePDFWriterServices& services)
        : tree_(tree), rootObject_(rootObject), services_(services) {
        numbers_.reserve(static_cast<std::size_t>(tree.Size()));
        for (int i = 0; i < tree.Size(); ++i) numbers_.push_back(services.NewObjectNumber());
    }

    void Write() {
        // The parent tree's number is taken after all element numbers, and the elements are
        // written first. The root dictionary comes last, once everything it references has a
        // number.
        const int parentTree = services_.NewObjectNumber();
        for (int i = 0; i < tree_.Size(); ++i) WriteElement(i);
        WriteParentTree(parentTree);
        TvePDFDictionary root;
        // The root's /K names only the element at kDocument. Every other element is reached
        // through the /K arrays of its ancestors.
        root.Add("Type", "/StructTreeRoot")
            .Add("K", " " + ObjectRef(numbers_[TveStructureTree::kDocument]))
            .Add("ParentTree", " " + ObjectRef(parentTree))
            .Add("ParentTreeNextKey", " " + IntToStr(tree_.NextParentKey()));
        services_.WriteDictionary(root, rootObject_);
    }

private:
    // The page object of a document page, 0 when it was not output.
    int PageObject(int pageNumber) const {
        // Page numbers of 0 or below skip the lookup entirely. A page with no output info also
        // yields 0, and callers treat 0 as "leave this reference out".
        const TvePageInfo* page = pageNumber > 0 ? services_.OutputPageInfo(pageNumber) : nullptr;
        return page ? page->ObjectNumber : 0;
    }

    std::string ElementRef(int index) const { return ObjectRef(numbers_[static_cast<std::size_t>(index)]); }

    // The text is hex-encoded by the writer services with the holding element's object number, so
    // each element's strings are tied to that element's object.
    std::string TextString(const std::u16string& text, int objectNumber) {
        return "<" + services_.TextToPdfHex(text, objectNumber) + ">";
    }

    // A kid as /K lists it: an element's reference, a marked-content id of
    // the element's own page's content, a marked-content reference to
    // another page or a form XObject, or an object reference to an
    // annotation. Empty for content of a page that was not output.
    std::string KidText(const TveStructureElement& element, const TveStructureElement::Kid& kid) const {
        // An int kid is the index of a child element in the same tree, so it becomes that
        // element's object reference.
        if (const int* index = std::get_if<int>(&kid)) return ElementRef(*index);
        if (const auto* content = std::get_if<TveMarkedContentRef>(&kid)) {
            const int page = PageObject(content->pageNumber);
            // Content on a page that was not output gives an empty string, which WriteElement
            // skips so that no reference points at a missing page.
            if (page == 0) return {};
            // A bare MCID is only valid for page content (streamObject 0) on the element's own /Pg
            // page. For example, element on page 3 with mcid 5 on page 3 writes "5"; the same mcid
            // on page 4 writes "<</Type /MCR /Pg page-4-object /MCID 5>>".
            if (content->streamObject == 0 && content->pageNumber == element.pageNumber)
                return IntToStr(content->mcid);
            TvePDFDictionary reference;
            reference.Add("Type", "/MCR").Add("Pg", " " + ObjectRef(page));
            if (content->streamObject != 0) reference.Add("Stm", " " + ObjectRef(content->streamObject));
            reference.Add("MCID", " " + IntToStr(content->mcid));
            return reference.InlineText();
        }
        // Anything that is neither an element index nor marked content is read as an annotation
        // reference and becomes an /OBJR dictionary.
        const auto& annotation = std::get<TveAnnotationRef>(kid);
        const int page = PageObject(annotation.pageNumber);
        if (page == 0) return {};
        TvePDFDictionary reference;
        reference.Add("Type", "/OBJR")
            .Add("Pg", " " + ObjectRef(page))
            .Add("Obj", " " + ObjectRef(annotation.objectNumber));
        return reference.InlineText();
    }

    void WriteElement(int index) {
        const TveStructureElement& element = tree_[index];
        const int number = numbers_[static_cast<std::size_t>(index)];
        TvePDFDictionary dictionary;
        dictionary.Add("Type", "/StructElem").Add("S", "/" + element.role);
        // A negative parent index marks a top-level element, whose /P is the structure tree root
        // itself.
        const int parent = element.parent >= 0 ? numbers_[static_cast<std::size_t>(element.parent)] : rootObject_;
        dictionary.Add("P", " " + ObjectRef(parent));
        if (const int page = PageObject(element.pageNumber)) dictionary.Add("Pg", " " + ObjectRef(page));
        std::string kids;
        // Kids keep their order and are separated by single spaces. When every kid was dropped, /K
        // is left out altogether rather than written as an empty array.
        for (const TveStructureElement::Kid& kid : element.kids) {
            const std::string text = KidText(element, kid);
            if (text.empty()) continue;
            if (!kids.empty()) kids += ' ';
            kids += text;
        }
        if (!kids.empty()) dictionary.Add("K", " [" + kids + "]");
        if (element.title) dictionary.Add("T", TextString(*element.title, number));
        // /Lang is run through EncryptString with the element's number and then hex-encoded,
        // unlike the other strings, which go through TextString.
        if (!element.language.empty())
            dictionary.Add("Lang", "<" + StrToHex(services_.EncryptString(element.language, number)) + ">");
        if (element.alt) dictionary.Add("Alt", TextString(*element.alt, number));
        if (element.actualText) dictionary.Add("ActualText", TextString(*element.actualText, number));
        services_.WriteDictionary(dictionary, number);
    }

    // One leaf of number-tree entries in the order of their keys: per
    // content stream an array of the owning elements by marked-content id
    // (null where an id is owned by none), per annotation its element.
    void WriteParentTree(int objectNumber) {
        // Every element's kids are scanned, including kids on pages that were not output. If two
        // elements claim the same mcid of one stream or the same annotation, the element with the
        // higher index wins, because the map assignment overwrites.
        std::map<std::pair<int, int>, std::map<int, int>> streamOwners;  // (page, stream) -> mcid -> element
        std::map<int, int> annotationOwners;                             // object -> element
        for (int i = 0; i < tree_.Size(); ++i) {
            for (const TveStructureElement::Kid& kid : tree_[i].kids) {
                if (const auto* content = std::get_if<TveMarkedContentRef>(&kid))
                    streamOwners[{content->pageNumber, content->streamObject}][content->mcid] = i;
                else if (const auto* annotation = std::get_if<TveAnnotationRef>(&kid))
                    annotationOwners[annotation->objectNumber] = i;
            }
        }
        // values is keyed by the parent-tree key, so iterating it yields the ascending key order
        // that a number tree's /Nums array requires.
        std::map<int, std::string> values;
        // Only streams the tree gave a key to are written. A keyed stream that no element owns
        // gets no entry.
        for (const auto& [stream, key] : tree_.StreamKeys()) {
            const auto owners = streamOwners.find(stream);
            if (owners == streamOwners.end() || owners->second.empty()) continue;
            // The array runs from mcid 0 to the highest owned mcid, with null in the gaps. For
            // example, owners {0: e2, 2: e5} give "[ref(e2) null ref(e5)]".
            const int last = owners->second.rbegin()->first;
            std::string array = "[";
            for (int mcid = 0; mcid <= last; ++mcid) {
                if (mcid > 0) array += ' ';
                const auto owner = owners->second.find(mcid);
                array += owner == owners->second.end() ? "null" : ElementRef(owner->second);
            }
            values[key] = array + "]";
        }
        // An annotation key whose annotation is owned by no element is skipped.
        for (const auto& [object, key] : tree_.AnnotationKeys()) {
            const auto owner = annotationOwners.find(object);
            if (owner != annotationOwners.end()) values[key] = ElementRef(owner->second);
        }
        // /Nums is a flat list of alternating key and value: "key1 value1 key2 value2 ...".
        std::string nums;
        for (const auto& [key, value] : values) {
            if (!nums.empty()) nums += ' ';
            nums += IntToStr(key) + " " + value;
        }
        TvePDFDictionary parentTree;
        parentTree.Add("Nums", " [" + nums + "]");
        services_.WriteDictionary(parentTree, objectNumber);
    }

    const TveStructureTree& tree_;
    int rootObject_;
    TvePDFWriterServices& services_;
    std::vector<int> numbers_;
};

}  // namespace

// The temporary reserves all element numbers in its constructor, and Write then emits the
// elements, the parent tree and the root into objects already allocated.
void WriteStructureTree(const TveStructureTree& tree, int rootObject, TvePDFWriterServices& services) {
    StructureObjects(tree, rootObject, services).Write();
}

}  // namespace slidemint
