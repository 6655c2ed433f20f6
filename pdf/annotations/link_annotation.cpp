// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/annotations/link_annotation.hpp"

#include "pdf/pdf_format.hpp"
#include "pdf/structure/structure_tree.hpp"
#include "pdf/text/link_finder.hpp"

namespace slidemint {

std::string LinkAnnotationBody(const TvePDFLinkArea& link, int objectNumber, TvePDFWriterServices& services) {
    std::string body = "/Type/Annot/Border []/H/I/Subtype/Link/F 0/C [11 00 01]/Rect [" + FormatReal(link.left) +
                       " " + FormatReal(link.top) + " " + FormatReal(link.right) + " " + FormatReal(link.bottom) +
                       "]\r\n/A\r\n<<\r\n";
    if (link.target.find('@') != std::string::npos)
        body += "/S/URI /URI<" + StrToHex(services.EncryptString("mailto:" + link.target, objectNumber, 0)) + ">\r\n";
    else
        body += "/Type /Action/S /Launch/F (" +
                EscapeBinaryString(services.EncryptString(LaunchPath(link.target), objectNumber, 0)) +
                ") /NewWindow true";
    body += ">>";
    // In a tagged document the link is a Link element of the page's section,
    // and says where it leads.
    if (TveStructureTree* tree = services.Structure()) {
        const int page = services.OutputPageNumber();
        const int element = tree->Add(tree->PageSection(page), "Link", page);
        tree->AddAnnotation(element, TveAnnotationRef{page, objectNumber});
        body += "/StructParent " + IntToStr(tree->AnnotationParentKey(objectNumber));
        body += "/Contents <" + StrToHex(services.EncryptString(link.target, objectNumber, 0)) + ">";
    }
    return body;
}

}  // namespace slidemint
