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
    // At 96 ppi the scale is 0.75, so with a page height of 842 a Top of 100 engine units becomes
    // 842 - 75 = 767.
    const double scale = services.PointsPerPixel();
    const TvePageInfo* page = services.OutputPageInfo(pageNumber);
    const double height = page ? page->Height : 0.0;
    const auto x = [&](double value) { return FormatReal(value * scale); };
    const auto y = [&](double value) { return FormatReal(height - value * scale); };
    return "/Rect [" + x(rect.Left) + " " + y(rect.Top) + " " + x(rect.Right) + " " + y(rect.Bottom) + "]";
}

}  // namespace

// The entry is left out when there is no structure tree, or when this object number has no key in
// the tree.
std::string StructParentEntry(int objectNumber, TvePDFWriterServices& services) {
    const TveStructureTree* tree = services.Structure();
    if (!tree) return {};
    const auto key = tree->AnnotationKeys().find(objectNumber);
    return key == tree->AnnotationKeys().end() ? std::string() : "/StructParent " + IntToStr(key->second);
}

// Each field is zero-padded to its fixed width, so month 3 is written "03".
std::string AnnotationDate(const LocalDateTime& moment) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d", moment.year, moment.month, moment.day,
                  moment.hour, moment.minute, moment.second);
    return std::string("D:") + digits + "+05'30'";
}

// The same object number goes to every call that turns text into hex, so all strings of one object
// share that number. The date is passed already formatted. It is encrypted, escaped as a binary
// literal and put in parentheses, where the texts are written in hex.
TvePDFDictionary TextAnnotationDictionary(const TvePDFTextAnnot& annot, int objectNumber, const std::string& date,
                                          TvePDFWriterServices& services) {
    TvePDFDictionary dictionary;
    dictionary.Add("Type", " /Annot").AddEntries(RectEntry(annot.Rect, annot.PageNo, services));
    dictionary.Add("Subtype", " /Text");
    dictionary.AddEntries(" ").Add("T", " <" + services.TextToPdfHex(annot.Title, objectNumber) + ">");
    dictionary.Add("C", " [" + services.ColorToRGBText(annot.Color) + "]");
    dictionary.Add("Subj", "<" + services.TextToPdfHex(annot.Subject, objectNumber) + ">");
    dictionary.Add("M", "(" + EscapeBinaryString(services.EncryptString(date, objectNumber)) + ")");
    dictionary.Add("Name", std::string(" /") + TextAnnotIconName(annot.Icon));
    dictionary.Add("Contents", " <" + services.TextToPdfHex(annot.Contents, objectNumber) + ">");
    // In PDF, Open gives whether the annotation's pop-up is shown open at first.
    dictionary.Add("Open", annot.Open ? " true" : " false");
    // This adds nothing for an untagged document.
    dictionary.AddEntries(StructParentEntry(objectNumber, services));
    return dictionary;
}

void WriteAnnotationObjects(const TveAnnotationList& list, const LocalDateTime& moment,
                            TvePDFWriterServices& services) {
    // The date is formatted once, so every annotation of the list carries the same stamp. Each
    // entry is written under the object number it was given in Add.
    const std::string date = AnnotationDate(moment);
    for (const TveAnnotationEntry& entry : list.Entries())
        services.WriteDictionary(TextAnnotationDictionary(*entry.Annot, entry.ObjectNumber, date, services),
                                 entry.ObjectNumber);
}

}  // namespace slidemint
