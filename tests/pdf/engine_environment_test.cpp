// SPDX-License-Identifier: GPL-2.0-or-later
// A PDF engine writes from its own system environment: its dates and its
// screen, while another engine with another environment writes at the same
// time on another thread.

#include <gtest/gtest.h>

#include <thread>

#include "pdf/pdf_engine.hpp"
#include "pdf/pdf_format.hpp"
#include "tests/pdf/pdf_test_support.hpp"

namespace slidemint::pdf_test {
namespace {

class PdfEngineEnvironmentTest : public PdfWriterTest {};

// One A4 page with a line 40 mm long, 10 mm from the corner.
void WriteLinePage(TvePDFEngine& engine) {
    engine.Compression().Enabled = false;
    engine.Page().SetPaperSize(TvePaperSize::A4);
    engine.SetMeasurementUnit(muMM);
    engine.BeginDoc();
    engine.Line(10, 10, 50, 10);
    engine.EndDoc();
}

std::string Between(const std::string& bytes, const std::string& from, const std::string& to) {
    const std::size_t start = bytes.find(from);
    if (start == std::string::npos) return {};
    const std::size_t end = bytes.find(to, start + from.size());
    return end == std::string::npos ? std::string() : bytes.substr(start, end - start);
}

TEST_F(PdfEngineEnvironmentTest, TwoEnginesOnTwoThreadsWriteFromTheirOwnEnvironments) {
    SystemEnvironment own(SystemEnvironment::current());  // a copy of the process's ...
    own.setScreenPPI(120);                                 // ... then changed
    own.setFixedNow(LocalDateTime{2025, 1, 2, 3, 4, 5, 0});
    own.setTimeZoneBiasMinutes(0);
    auto first = MakeEngine("first");
    auto second = MakeEngine("second");
    second->SetEnvironment(own);
    EXPECT_DOUBLE_EQ(first->PointsPerPixel(), 0.75);
    EXPECT_DOUBLE_EQ(second->PointsPerPixel(), 0.6);

    std::thread firstThread([&] { WriteLinePage(*first); });
    std::thread secondThread([&] { WriteLinePage(*second); });
    firstThread.join();
    secondThread.join();

    const std::string firstBytes = ReadFile(PathOf("first"));
    const std::string secondBytes = ReadFile(PathOf("second"));
    EXPECT_NE(firstBytes.find("/CreationDate <" + StrToHex("D:20240309070504+01'00'") + ">"), std::string::npos);
    EXPECT_NE(secondBytes.find("/CreationDate <" + StrToHex("D:20250102030405+00'00'") + ">"), std::string::npos);
    // The same page and line at either resolution; a pen one pixel wide is
    // one pixel of the engine's own screen.
    const std::string mediaBox = Between(firstBytes, "/MediaBox", "]");
    EXPECT_EQ(mediaBox, "/MediaBox [0 0 595.2744 841.8888");
    EXPECT_EQ(Between(secondBytes, "/MediaBox", "]"), mediaBox);
    const std::string line = "RG 28.3464 813.5424 m 141.7320 813.5424 l S";
    EXPECT_NE(firstBytes.find("0.7500 w 0.0000 0.0000 0.0000 " + line), std::string::npos);
    EXPECT_NE(secondBytes.find("0.6000 w 0.0000 0.0000 0.0000 " + line), std::string::npos);
}

}  // namespace
}  // namespace slidemint::pdf_test
