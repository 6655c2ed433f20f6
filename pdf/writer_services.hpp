// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine/color.hpp"
#include "pdf/compression.hpp"
#include "pdf/content/page_content.hpp"
#include "pdf/pdf_object_writer.hpp"
#include "pdf/resource_registry.hpp"

namespace slidemint {

class SystemEnvironment;
class TveStructureTree;

// One page that is output: its page dictionary's number and its size in
// points.
struct TvePageInfo {
    int ObjectNumber = 0;
    double Width = 0;
    double Height = 0;
};

// What the parts of the PDF writer (images, patterns and graphics, fonts,
// text, outlines, annotations) may ask of the writer they belong to: object
// numbers, objects and streams, strings through the security handler,
// colours, the page being output and its content, coordinates and the
// document's shared resources. The writer implements it; the parts never
// see the engine behind it.
class TvePDFWriterServices {
public:
    virtual ~TvePDFWriterServices() = default;

    // ---- objects and streams ------------------------------------------------
    virtual int NewObjectNumber() = 0;
    // An object whose body is written as it stands (a number, an array,
    // text that is already framed).
    virtual void WriteObject(std::string_view body, int objectNumber, bool close) = 0;
    // A dictionary object, framed as the dictionary says.
    virtual void WriteDictionary(const TvePDFDictionary& dictionary, int objectNumber) = 0;
    // Written into the file at once.
    virtual void WriteStream(const TvePDFStream& stream) = 0;
    // Written after the page being output, with its other deferred objects.
    virtual void WriteDeferredStream(const TvePDFStream& stream) = 0;
    virtual const TveCompression& StreamCompression() const = 0;

    // ---- strings --------------------------------------------------------------
    virtual std::string EncryptString(std::string_view data, int objectNumber, int generation = 0) = 0;
    // UTF-16BE with FE FF, through EncryptString, as hexadecimal digits.
    virtual std::string TextToPdfHex(std::u16string_view text, int objectNumber, int generation = 0) = 0;
    // A colour as "r g b"; system colours are resolved first.
    virtual std::string ColorToRGBText(TColor color) const = 0;

    // ---- pages and coordinates --------------------------------------------
    // The written page object of page n (1-based), or nothing when that page
    // has not been output.
    virtual const TvePageInfo* OutputPageInfo(int pageNumber) const = 0;
    // The number of the page being output (1-based).
    virtual int OutputPageNumber() const = 0;
    virtual TvePageContent& PageContent() = 0;
    virtual double PointsPerPixel() const = 0;
    virtual double ToPdfX(double x) const = 0;
    virtual double ToPdfY(int pageNumber, double y) const = 0;

    // ---- document -------------------------------------------------------------
    virtual TvePDFResourceRegistry& Resources() = 0;
    virtual const SystemEnvironment& Environment() const = 0;
    // The document's logical structure, or nothing when it is not tagged.
    virtual TveStructureTree* Structure() = 0;
};

}  // namespace slidemint
