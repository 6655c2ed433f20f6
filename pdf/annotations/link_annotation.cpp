// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/annotations/link_annotation.hpp"

#include "pdf/annotations/annotation_writer.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/structure/structure_tree.hpp"
#include "pdf/text/link_finder.hpp"

namespace slidemint {

TvePDFDictionary LinkAnnotationDictionary(const TvePDFLinkArea& link, int objectNumber,
                                          TvePDFWriterServices& services) {
    // The action stands on lines of its own, and its closing bracket closes
    // the annotation's line too.
    TvePDFDictionary action(TveDictionaryFraming::OpeningLine);
    if (link.target.find('@') != std::string::npos)
        action.Add("S", "/URI")
            .AddEntries(" ")
            .Add("URI", "<" + StrToHex(services.EncryptString("mailto:" + link.target, objectNumber, 0)) + ">")
            .LineBreak();
    else
        action.Add("Type", " /Action")
            .Add("S", " /Launch")
            .Add("F", " (" + EscapeBinaryString(services.EncryptString(LaunchPath(link.target), objectNumber, 0)) +
                          ")")
            .AddEntries(" ")
            .Add("NewWindow", " true");
    TvePDFDictionary dictionary(TveDictionaryFraming::OpeningLine);
    dictionary.Add("Type", "/Annot").Add("Border", " []").Add("H", "/I").Add("Subtype", "/Link").Add("F", " 0");
    dictionary.Add("C", " [11 00 01]");
    dictionary.Add("Rect", " [" + FormatReal(link.left) + " " + FormatReal(link.top) + " " + FormatReal(link.right) +
                               " " + FormatReal(link.bottom) + "]");
    dictionary.LineBreak().Add("A", "").LineBreak().AddEntries(action.Text());
    // In a tagged document the link is a Link element of the page's section,
    // and says where it leads.
    if (TveStructureTree* tree = services.Structure()) {
        const int page = services.OutputPageNumber();
        const int element = tree->Add(tree->PageSection(page), "Link", page);
        tree->AddAnnotation(element, TveAnnotationRef{page, objectNumber});
        dictionary.AddEntries(StructParentEntry(objectNumber, services));
        dictionary.Add("Contents", " <" + StrToHex(services.EncryptString(link.target, objectNumber, 0)) + ">");
    }
    return dictionary;
}

}  // namespace slidemint
