// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/pdf_format.hpp"
#include "pdf/writer_services.hpp"
#include "platform/system_environment.hpp"

namespace slidemint::testing {

// A stand-in for the PDF writer: it records the objects and streams a writer
// part produces, hands out numbers from `counter`, knows the pages listed in
// `pages` and leaves strings unencrypted. Tests override what they watch.
class FakeWriterServices : public TvePDFWriterServices {
public:
    int NewObjectNumber() override { return ++counter; }
    void WriteObject(std::string_view body, int objectNumber, bool) override {
        written.emplace_back(objectNumber, std::string(body));
    }
    // A dictionary is recorded as the text between its brackets.
    void WriteDictionary(const TvePDFDictionary& dictionary, int objectNumber) override {
        written.emplace_back(objectNumber, dictionary.Body());
    }
    void WriteStream(const TvePDFStream& stream) override { streams.push_back(stream); }
    void WriteDeferredStream(const TvePDFStream& stream) override { streams.push_back(stream); }
    const TveCompression& StreamCompression() const override { return compression; }

    std::string EncryptString(std::string_view data, int, int) override { return std::string(data); }
    std::string TextToPdfHex(std::u16string_view text, int objectNumber, int generation) override {
        return StrToHex(EncryptString(Utf16BeWithMark(text), objectNumber, generation));
    }
    std::string ColorToRGBText(TColor color) const override { return RgbToText(color); }

    const TvePageInfo* OutputPageInfo(int pageNumber) const override {
        auto found = pages.find(pageNumber);
        return found == pages.end() ? nullptr : &found->second;
    }
    int OutputPageNumber() const override { return 1; }
    TvePageContent& PageContent() override { return content; }
    double PointsPerPixel() const override { return 0.75; }
    double ToPdfX(double x) const override { return x * 0.75; }
    double ToPdfY(int pageNumber, double y) const override {
        const TvePageInfo* page = OutputPageInfo(pageNumber);
        return page ? page->Height - y * 0.75 : y * 0.75;
    }
    TvePDFResourceRegistry& Resources() override { return resources; }
    const SystemEnvironment& Environment() const override { return SystemEnvironment::current(); }
    TveStructureTree* Structure() override { return structure; }

    int counter = 10;
    TveStructureTree* structure = nullptr;  // a tagged document's, when a test sets one
    std::map<int, TvePageInfo> pages;
    std::vector<std::pair<int, std::string>> written;
    std::vector<TvePDFStream> streams;
    TveCompression compression;
    TvePageContent content;
    TvePDFResourceRegistry resources;
};

}  // namespace slidemint::testing
