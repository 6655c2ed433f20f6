// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/annotations/annotation_writer.hpp"

#include <cstdio>

#include "pdf/pdf_format.hpp"
#include "pdf/structure/structure_tree.hpp"

namespace slidemint {

namespace {

// The annotation's rectangle in default user space: x and y in points,
// y flipped at the page height (not flipped when the page was not output).
std::string RectEntry(const TveRect& rect, int pageNumber, const TvePDFWriterServices& services) {
    const double scale = services.PointsPerPixel();
    const TvePageInfo* page = services.OutputPageInfo(pageNumber);
    const double height = page ? page->Height : 0.0;
    const auto x = [&](double value) { return FormatReal(value * scale); };
    const auto y = [&](double value) { return FormatReal(height - value * scale); };
    return "/Rect [" + x(rect.Left) + " " + y(rect.Top) + " " + x(rect.Right) + " " + y(rect.Bottom) + "]";
}

}  // namespace

std::string StructParentEntry(int objectNumber, TvePDFWriterServices& services) {
    const TveStructureTree* tree = services.Structure();
    if (!tree) return {};
    const auto key = tree->AnnotationKeys().find(objectNumber);
    return key == tree->AnnotationKeys().end() ? std::string() : "/StructParent " + IntToStr(key->second);
}

std::string AnnotationDate(const LocalDateTime& moment) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d", moment.year, moment.month, moment.day,
                  moment.hour, moment.minute, moment.second);
    return std::string("D:") + digits + "+05'30'";
}

std::string TextAnnotationBody(const TvePDFTextAnnot& annot, int objectNumber, const std::string& date,
                               TvePDFWriterServices& services) {
    std::string body = "/Type /Annot" + RectEntry(annot.Rect, annot.PageNo, services);
    body += "/Subtype /Text";
    body += " /T <" + services.TextToPdfHex(annot.Title, objectNumber) + ">";
    body += "/C [" + services.ColorToRGBText(annot.Color) + "]";
    body += "/Subj<" + services.TextToPdfHex(annot.Subject, objectNumber) + ">";
    body += "/M(" + EscapeBinaryString(services.EncryptString(date, objectNumber)) + ")";
    body += std::string("/Name /") + TextAnnotIconName(annot.Icon);
    body += "/Contents <" + services.TextToPdfHex(annot.Contents, objectNumber) + ">";
    body += annot.Open ? "/Open true" : "/Open false";
    body += StructParentEntry(objectNumber, services);
    return body + std::string(kCrLf);
}

void WriteAnnotationObjects(const TveAnnotationList& list, const LocalDateTime& moment,
                            TvePDFWriterServices& services) {
    const std::string date = AnnotationDate(moment);
    for (const TveAnnotationEntry& entry : list.Entries())
        services.WriteObject(TextAnnotationBody(*entry.Annot, entry.ObjectNumber, date, services),
                             entry.ObjectNumber, true);
}

}  // namespace slidemint
