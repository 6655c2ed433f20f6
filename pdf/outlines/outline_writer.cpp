// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/outlines/outline_writer.hpp"

#include "pdf/pdf_format.hpp"

namespace slidemint {

// One sibling chain being written: its entries, their object numbers, and
// how many of them (counted from the end) still wait to be written.
struct TveOutlineWriter::Chain {
    // Entry indices of the siblings, in list order. Objects holds their object numbers at the same
    // positions.
    std::vector<int> Entries;
    std::vector<int> Objects;
    int ParentObject = -1;
    // Entries from Pending to the end have been written.
    std::size_t Pending = 0;
    // The children of Entries[Pending - 1], once they have been written.
    std::optional<ChainSummary> ChildrenOfPending;
    // Set once the child chain of Entries[Pending - 1] has been pushed, so that when control
    // returns to this chain the entry is written instead of being descended into again.
    bool ChildrenStarted = false;
};

std::string TrimOutlineUri(std::string_view uri) {
    // Only bytes above the space count as visible, so bytes of 128 and above (such as UTF-8) stay.
    // Blanks and controls are removed only at the two ends.
    const auto visible = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    std::size_t begin = 0;
    std::size_t end = uri.size();
    while (begin < end && !visible(uri[begin])) ++begin;
    while (end > begin && !visible(uri[end - 1])) --end;
    return std::string(uri.substr(begin, end - begin));
}

TveOutlineWriter::TveOutlineWriter(const std::vector<TveTOCItem>& items, TvePDFWriterServices& services)
    : items_(items), services_(services), tree_(items) {}

void TveOutlineWriter::WriteOutlines(int rootNumber) {
    // The summary of the top-level chain gives the root's First, Last and Count, where Count is
    // the number of top-level entries.
    const ChainSummary top = WriteChains(rootNumber);
    services_.WriteDictionary(TvePDFDictionary()
                                  .Add("First", " " + ObjectRef(top.First))
                                  .Add("Last", " " + ObjectRef(top.Last))
                                  .Add("Count", " " + IntToStr(top.Count)),
                              rootNumber);
}

TveOutlineWriter::Chain TveOutlineWriter::StartChain(int parent, int parentObject) {
    Chain chain;
    chain.Entries = tree_.Children(parent);
    chain.Objects.reserve(chain.Entries.size());
    // Every number of a chain is taken before any child chain starts, so siblings get consecutive
    // numbers.
    for (std::size_t i = 0; i < chain.Entries.size(); ++i) chain.Objects.push_back(services_.NewObjectNumber());
    chain.ParentObject = parentObject;
    chain.Pending = chain.Entries.size();
    return chain;
}

TveOutlineWriter::ChainSummary TveOutlineWriter::WriteChains(int topParentObject) {
    std::vector<Chain> stack;
    stack.push_back(StartChain(-1, topParentObject));
    ChainSummary finished;
    while (!stack.empty()) {
        Chain& chain = stack.back();
        // When a chain is done, its summary goes to the pending entry of the chain below it. For
        // the top chain it stays in finished.
        if (chain.Pending == 0) {
            finished = {chain.Objects.front(), chain.Objects.back(), static_cast<int>(chain.Objects.size())};
            stack.pop_back();
            if (!stack.empty()) stack.back().ChildrenOfPending = finished;
            continue;
        }
        // Entries are handled from the last sibling back to the first.
        const std::size_t k = chain.Pending - 1;
        const int index = chain.Entries[k];
        // Take entries A, B (child of A) and C, with objects n and n+1 for the top chain [A, C].
        // First C is written with Prev n. Then B's chain gets n+2, B is written with Parent n, and
        // A is written with First = Last = n+2 and Next n+1.
        if (!chain.ChildrenStarted && tree_.HasChildren(index)) {
            chain.ChildrenStarted = true;
            const int object = chain.Objects[k];
            // push_back may reallocate the stack, so the loop continues and takes stack.back()
            // again rather than using chain.
            stack.push_back(StartChain(index, object));  // invalidates `chain`
            continue;
        }
        ItemLinks links;
        links.Parent = chain.ParentObject;
        links.Prev = k > 0 ? chain.Objects[k - 1] : -1;
        links.Next = k + 1 < chain.Objects.size() ? chain.Objects[k + 1] : -1;
        links.Children = chain.ChildrenOfPending;
        WriteOutlineItem(index, chain.Objects[k], links);
        chain.Pending = k;
        // Clears the child state before moving on, so entry k - 1 starts fresh.
        chain.ChildrenOfPending.reset();
        chain.ChildrenStarted = false;
    }
    return finished;
}

std::string TveOutlineWriter::TargetEntry(const TveTOCItem& item, int objectNumber) {
    // A URL takes precedence over a page target. It is trimmed, encrypted under this entry's
    // object number, and written as a hex string.
    if (!item.URL.empty())
        return "/A <</S /URI /URI<" +
               StrToHex(services_.EncryptString(TrimOutlineUri(item.URL), objectNumber)) + "> >>";
    const TvePageInfo* page = services_.OutputPageInfo(item.PageNo);
    // An entry whose page was not output gets no target entry at all.
    if (!page) return {};
    const double pointsPerPixel = services_.PointsPerPixel();
    // Left is converted to points. Top, measured downward in pixels, is turned into a height from
    // the bottom: Left 100, Top 50, 0.75 points per pixel and height 842 give 75 and 804.5. A null
    // zoom keeps the viewer's zoom.
    return "/Dest [" + ObjectRef(page->ObjectNumber) + " /XYZ " + FormatReal(item.Left * pointsPerPixel) +
           " " + FormatReal(page->Height - item.Top * pointsPerPixel) + " null]";
}

void TveOutlineWriter::WriteOutlineItem(int index, int objectNumber, const ItemLinks& links) {
    const TveTOCItem& item = items_[static_cast<std::size_t>(index)];
    TvePDFDictionary dictionary;
    dictionary.Add("Title", " <" + services_.TextToPdfHex(item.Title, objectNumber) + ">");
    dictionary.AddEntries(TargetEntry(item, objectNumber));
    dictionary.Add("Parent", " " + ObjectRef(links.Parent));
    if (links.Prev != -1) dictionary.Add("Prev", " " + ObjectRef(links.Prev));
    if (links.Next != -1) dictionary.Add("Next", " " + ObjectRef(links.Next));
    if (links.Children) {
        const ChainSummary& children = *links.Children;
        dictionary.Add("First", " " + ObjectRef(children.First)).Add("Last", " " + ObjectRef(children.Last));
        // Count is the number of direct children only, negated below the top level so that deeper
        // entries start closed.
        dictionary.Add("Count", " " + std::string(item.ParentIndex == -1 ? "" : "-") + IntToStr(children.Count));
    }
    services_.WriteDictionary(dictionary, objectNumber);
}

}  // namespace slidemint
