// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/import/imported_structure_merge.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "pdf/structure/structure_tree.hpp"

namespace slidemint {

namespace {

using Kind = TveImportedStructureKid::Kind;

bool IsGrouping(const std::string& role) {
    return role == "Document" || role == "Part" || role == "Art" || role == "Sect" || role == "NonStruct" ||
           role == "Private";
}

bool IsHeading(const std::string& role) {
    // Accepts "H" and "H1" to "H6"; for example "H7" is not a heading.
    return role == "H" || (role.size() == 2 && role[0] == 'H' && role[1] >= '1' && role[1] <= '6');
}

class StructureMerger {
public:
    StructureMerger(TveStructureTree& tree, const TveImportedStructure& share, const TveImportedStructureTarget& target)
        : tree_(tree), share_(share), target_(target) {
        // Links the document did not keep (number 0) are not indexed, so structure references to
        // them are dropped.
        for (const auto& [source, number] : target.links)
            if (number > 0) links_.emplace(source, number);
    }

    void Merge() {
        // A page with nothing to read gets no section.
        if (share_.Empty() && links_.empty()) return;
        const int section = tree_.PageSection(target_.pageNumber);
        // Kids the section already had are counted, so TitleFirst looks only at the kids this
        // merge adds.
        const std::size_t before = tree_[section].kids.size();
        std::vector<TveImportedStructureKid> top;
        // A default-built kid is of kind Element, so each top element goes through AddKids like
        // any other kid.
        for (const int index : share_.top) {
            TveImportedStructureKid kid;
            kid.element = index;
            top.push_back(kid);
        }
        AddKids(top, section, "Sect");
        TitleFirst(section, before);
        // Links not placed through the structure each get a "Link" of their own, after everything
        // else and in page order.
        for (const auto& [source, number] : target_.links) {
            if (number <= 0 || usedLinks_.count(number)) continue;
            const int link = Add(section, "Link");
            tree_.AddAnnotation(link, {target_.pageNumber, number});
        }
    }

private:
    // The slide's title is read first: the office may put it after the
    // slide's body.
    void TitleFirst(int section, std::size_t from) {
        auto& kids = tree_[section].kids;
        // The first "H1" among the added kids is found; AddHeading gives that role only to the
        // page's first heading.
        const auto title = std::find_if(kids.begin() + static_cast<std::ptrdiff_t>(from), kids.end(), [&](const auto& kid) {
            const int* element = std::get_if<int>(&kid);
            return element && tree_[*element].role == "H1";
        });
        // Moves the title to the front of the added kids and keeps the others in order: for
        // example, P, L, H1 becomes H1, P, L.
        if (title != kids.end()) std::rotate(kids.begin() + static_cast<std::ptrdiff_t>(from), title, title + 1);
    }

    int Add(int parent, const std::string& role) { return tree_.Add(parent, role, target_.pageNumber); }

    const TveImportedStructureElement& Element(int index) const {
        // at() throws for an index outside the share.
        return share_.elements.at(static_cast<std::size_t>(index));
    }

    void CopyTexts(const TveImportedStructureElement& source, int element) {
        TveStructureElement& target = tree_[element];
        target.alt = source.alt;
        target.actualText = source.actualText;
        target.title = source.title;
        target.language = source.language;
    }

    // Kids in order; list items outside a list are gathered into one.
    void AddKids(const std::vector<TveImportedStructureKid>& kids, int parent, const std::string& parentRole) {
        // Consecutive list items outside a list share one "L", and any other kid ends it: for
        // example LI, LI, P, LI gives L(LI, LI), P, L(LI).
        int openList = -1;
        for (const TveImportedStructureKid& kid : kids) {
            if (kid.kind == Kind::Element && Element(kid.element).role == "LI" && parentRole != "L") {
                if (openList < 0) openList = Add(parent, "L");
                AddElement(kid.element, openList, "L");
                continue;
            }
            openList = -1;
            if (kid.kind == Kind::Element)
                AddElement(kid.element, parent, parentRole);
            else
                AddLeaf(kid, parent, parentRole);
        }
    }

    void AddLeaf(const TveImportedStructureKid& kid, int parent, const std::string& parentRole) {
        if (kid.kind == Kind::Content) {
            // An empty mapping keeps the source id as it is.
            const int mcid = target_.markedContentId ? target_.markedContentId(kid.mcid) : kid.mcid;
            if (mcid < 0) return;  // not in the page's content
            tree_.AddContent(parent, {target_.pageNumber, mcid, target_.streamObject});
            return;
        }
        const auto found = links_.find(kid.annotation);
        // Annotations that are not kept links are skipped, and so is a link already placed; each
        // link number is placed at most once.
        if (found == links_.end() || !usedLinks_.insert(found->second).second) return;
        // An annotation that is not already inside a "Link" or "Annot" gets a "Link" of its own.
        if (parentRole != "Link" && parentRole != "Annot") parent = Add(parent, "Link");
        tree_.AddAnnotation(parent, {target_.pageNumber, found->second});
    }

    void AddElement(int index, int parent, const std::string& parentRole) {
        const TveImportedStructureElement& source = Element(index);
        const std::string& role = source.role;
        // A grouping element adds nothing itself: its kids go straight into parent under parent's
        // role.
        if (IsGrouping(role)) return AddKids(source.kids, parent, parentRole);
        if (IsHeading(role)) return AddHeading(source, parent);
        if (role == "LI") return AddListItem(source, parent);
        if (role == "L") return AddList(source, parent);
        const int element = Add(parent, role);
        CopyTexts(source, element);
        AddKids(source.kids, element, role);
    }

    void AddHeading(const TveImportedStructureElement& source, int parent) {
        // headingSeen_ belongs to this merger, which handles one page: the page's first heading
        // becomes "H1" and every later one "H2", whatever level the source gave them.
        const int heading = Add(parent, headingSeen_ ? "H2" : "H1");
        headingSeen_ = true;
        CopyTexts(source, heading);
        // Flattening drops the roles and texts of elements nested in the heading; only their
        // content and annotations are kept.
        Flatten(source, heading);
    }

    // Every piece of content below source, in order, straight into element.
    void Flatten(const TveImportedStructureElement& source, int element) {
        for (const TveImportedStructureKid& kid : source.kids) {
            if (kid.kind == Kind::Element)
                Flatten(Element(kid.element), element);
            else
                AddLeaf(kid, element, "H");
        }
    }

    void AddListItem(const TveImportedStructureElement& source, int parent) {
        const int item = Add(parent, "LI");
        CopyTexts(source, item);
        int body = -1;
        for (const TveImportedStructureKid& kid : source.kids) {
            // "Lbl" and "LBody" are kept as they are; other kids are gathered into an "LBody", and
            // each "Lbl" or "LBody" starts a new one. For example Lbl, Span, Span, LBody, P gives
            // Lbl, LBody(Span, Span), LBody, LBody(P).
            if (kid.kind == Kind::Element && (Element(kid.element).role == "Lbl" || Element(kid.element).role == "LBody")) {
                AddElement(kid.element, item, "LI");
                body = -1;
                continue;
            }
            if (body < 0) body = Add(item, "LBody");
            if (kid.kind == Kind::Element)
                AddElement(kid.element, body, "LBody");
            else
                AddLeaf(kid, body, "LBody");
        }
    }

    void AddList(const TveImportedStructureElement& source, int parent) {
        const int list = Add(parent, "L");
        CopyTexts(source, list);
        for (const TveImportedStructureKid& kid : source.kids) {
            if (kid.kind == Kind::Element && Element(kid.element).role == "LI") {
                AddElement(kid.element, list, "L");
                continue;
            }
            // Each list kid that is not an item gets its own "LI" holding an "LBody".
            const int body = Add(Add(list, "LI"), "LBody");
            if (kid.kind == Kind::Element)
                AddElement(kid.element, body, "LBody");
            else
                AddLeaf(kid, body, "LBody");
        }
    }

    TveStructureTree& tree_;
    const TveImportedStructure& share_;
    const TveImportedStructureTarget& target_;
    std::map<QPDFObjGen, int> links_;
    std::set<int> usedLinks_;
    bool headingSeen_ = false;
};

}  // namespace

void MergeImportedStructure(TveStructureTree& tree, const TveImportedStructure& share,
                            const TveImportedStructureTarget& target) {
    // The merger is built for one call; its heading and link state do not carry over to another
    // page.
    StructureMerger(tree, share, target).Merge();
}

}  // namespace slidemint
