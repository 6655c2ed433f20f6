// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What readers make of a tagged document's logical structure: poppler's
// `pdfinfo -struct-text` and pdf.js's getStructTree, each as lines of
// "role" and "\"text\"" indented two blanks per level, so a test compares
// them with a table.
//
// AttachStructure writes the model of a document's structure into a copy of
// the written file with qpdf, the way the writer lays it out (a
// /StructTreeRoot, elements, a parent tree, /StructParents of the pages and
// /StructParent of annotations), so that the import's tree can be read back
// before the writer's own structure output is at hand.

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include "pdf/structure/structure_tree.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint::structure_readers {

inline std::string Utf8(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text) out += QUtil::toUTF8(c);
    return out;
}

inline void AttachStructure(const std::filesystem::path& written, const std::filesystem::path& copy,
                            const TveStructureTree& tree) {
    QPDF pdf;
    pdf.processFile(written.string().c_str());
    const std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
    QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /StructTreeRoot >>"));
    std::vector<QPDFObjectHandle> elements;
    for (int i = 0; i < tree.Size(); ++i)
        elements.push_back(pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /StructElem >>")));
    std::map<int, std::map<int, QPDFObjectHandle>> streamEntries;  // key -> mcid -> element
    std::map<int, QPDFObjectHandle> annotationEntries;
    for (int i = 0; i < tree.Size(); ++i) {
        const TveStructureElement& element = tree[i];
        QPDFObjectHandle e = elements[static_cast<std::size_t>(i)];
        e.replaceKey("/S", QPDFObjectHandle::newName("/" + element.role));
        e.replaceKey("/P", element.parent < 0 ? root : elements[static_cast<std::size_t>(element.parent)]);
        if (element.pageNumber > 0) e.replaceKey("/Pg", pages.at(static_cast<std::size_t>(element.pageNumber - 1)));
        if (element.alt) e.replaceKey("/Alt", QPDFObjectHandle::newUnicodeString(Utf8(*element.alt)));
        QPDFObjectHandle kids = QPDFObjectHandle::newArray();
        for (const TveStructureElement::Kid& kid : element.kids) {
            if (const int* child = std::get_if<int>(&kid)) {
                kids.appendItem(elements[static_cast<std::size_t>(*child)]);
            } else if (const auto* content = std::get_if<TveMarkedContentRef>(&kid)) {
                QPDFObjectHandle page = pages.at(static_cast<std::size_t>(content->pageNumber - 1));
                QPDFObjectHandle mcr = QPDFObjectHandle::parse("<< /Type /MCR >>");
                mcr.replaceKey("/Pg", page);
                mcr.replaceKey("/MCID", QPDFObjectHandle::newInteger(content->mcid));
                if (content->streamObject > 0) mcr.replaceKey("/Stm", pdf.getObjectByID(content->streamObject, 0));
                kids.appendItem(mcr);
                const auto key = tree.StreamKeys().find({content->pageNumber, content->streamObject});
                if (key != tree.StreamKeys().end()) streamEntries[key->second][content->mcid] = e;
            } else if (const auto* annotation = std::get_if<TveAnnotationRef>(&kid)) {
                QPDFObjectHandle objr = QPDFObjectHandle::parse("<< /Type /OBJR >>");
                objr.replaceKey("/Obj", pdf.getObjectByID(annotation->objectNumber, 0));
                objr.replaceKey("/Pg", pages.at(static_cast<std::size_t>(annotation->pageNumber - 1)));
                kids.appendItem(objr);
                const auto key = tree.AnnotationKeys().find(annotation->objectNumber);
                if (key != tree.AnnotationKeys().end()) annotationEntries[key->second] = e;
            }
        }
        e.replaceKey("/K", kids);
    }
    QPDFObjectHandle nums = QPDFObjectHandle::newArray();
    for (int key = 0; key < tree.NextParentKey(); ++key) {
        if (const auto found = annotationEntries.find(key); found != annotationEntries.end()) {
            nums.appendItem(QPDFObjectHandle::newInteger(key));
            nums.appendItem(found->second);
            continue;
        }
        const auto found = streamEntries.find(key);
        if (found == streamEntries.end()) continue;
        QPDFObjectHandle array = QPDFObjectHandle::newArray();
        const int last = found->second.rbegin()->first;
        for (int mcid = 0; mcid <= last; ++mcid) {
            const auto owner = found->second.find(mcid);
            array.appendItem(owner == found->second.end() ? QPDFObjectHandle::newNull() : owner->second);
        }
        nums.appendItem(QPDFObjectHandle::newInteger(key));
        nums.appendItem(array);
    }
    for (const auto& [stream, key] : tree.StreamKeys()) {
        if (stream.second != 0) continue;
        QPDFObjectHandle page = pages.at(static_cast<std::size_t>(stream.first - 1));
        page.replaceKey("/StructParents", QPDFObjectHandle::newInteger(key));
    }
    root.replaceKey("/K", elements.front());
    QPDFObjectHandle parentTree = QPDFObjectHandle::newDictionary();
    parentTree.replaceKey("/Nums", nums);
    root.replaceKey("/ParentTree", parentTree);
    root.replaceKey("/ParentTreeNextKey", QPDFObjectHandle::newInteger(tree.NextParentKey()));
    pdf.getRoot().replaceKey("/StructTreeRoot", root);
    pdf.getRoot().replaceKey("/MarkInfo", QPDFObjectHandle::parse("<< /Marked true >>"));
    QPDFWriter writer(pdf, copy.string().c_str());
    writer.setStaticID(true);
    writer.write();
}

// Lines of poppler's output with lines of attributes (" /Placement ...")
// and empty ones left out, roles without what follows them ("H1 (block)",
// "Figure:"); its warnings stay in.
inline std::vector<std::string> PopplerLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const std::size_t text = line.find_first_not_of(' ');
        if (text == std::string::npos || line[text] == '/') continue;
        std::string rest = line.substr(text);
        // "H1 (block)" and "Figure:" become the role alone.
        if (rest[0] != '"') rest = rest.substr(0, rest.find_first_of(" :"));
        lines.push_back(std::string(text, ' ') + rest);
    }
    return lines;
}

// pdfinfo -struct-text of file, as lines.
inline std::vector<std::string> PopplerStructure(const std::filesystem::path& file) {
    return PopplerLines(pdf_tools::RunTool("pdfinfo", {"-struct-text", file.string()}).output);
}

// Lines of text, without a last empty one.
inline std::vector<std::string> Lines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

#if defined(SLIDEMINT_PDFJS_MODULE) && defined(SLIDEMINT_PDFJS_STRUCT_TEXT_SCRIPT)
// pdf.js's structure of every page (tests/support/pdfjs/struct_text.mjs),
// as lines; pdf_readers::PdfJsAvailable says whether it can run.
inline std::vector<std::string> PdfJsStructure(const std::filesystem::path& file) {
    return Lines(pdf_tools::RunTool("node", {SLIDEMINT_PDFJS_STRUCT_TEXT_SCRIPT, SLIDEMINT_PDFJS_MODULE, file.string()}).output);
}
#endif

}  // namespace slidemint::structure_readers
