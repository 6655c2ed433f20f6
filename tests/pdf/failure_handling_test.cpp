// SPDX-License-Identifier: GPL-2.0-or-later
// A document that fails while it is written leaves no truncated file behind:
// an earlier good file survives and no temporary file remains.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "pdf_test_support.hpp"

namespace slidemint {
namespace {

using pdf_test::PdfWriterTest;

// A sink that fails once a given number of bytes has been written.
class FailingSink : public ByteSink {
public:
    // limit counts all bytes accepted across writes. A write that would pass it throws without
    // appending anything, so a limit of 0 fails on the first non-empty write.
    explicit FailingSink(std::size_t limit) : limit_(limit) {}
    using ByteSink::write;
    void write(const char* data, std::size_t size) override {
        if (bytes_.size() + size > limit_) throw EngineError("disk full");
        bytes_.append(data, size);
    }

private:
    std::size_t limit_;
    std::string bytes_;
};

// Every entry counts, including any leftover temporary file, which is what the checks below rely
// on.
std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

struct FailureCase {
    const char* name;
    std::function<void(TvePDFEngine&)> arm;  // makes the document fail in EndDoc
};

// This lets gtest show the case's name in test output.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedEndDocTest : public PdfWriterTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedEndDocTest, KeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    auto good = MakeEngine();
    good->BeginDoc();
    good->EndDoc();
    // The good engine and the failing one write to the same path.
    const std::string earlier = pdf_test::ReadFile(PathOf());
    ASSERT_FALSE(earlier.empty());

    auto engine = MakeEngine();
    engine->BeginDoc();
    engine->NewPage();
    // arm installs an event handler that throws during EndDoc.
    GetParam().arm(*engine);
    EXPECT_THROW(engine->EndDoc(), std::exception);

    // The failed document must not replace the earlier file.
    EXPECT_EQ(pdf_test::ReadFile(PathOf()), earlier);
    // Exactly one file must remain: the earlier one, and no temporary file.
    EXPECT_EQ(FilesIn(Folder()), 1u);
    EXPECT_FALSE(engine->DocumentOpen());

    // The engine starts the next document afresh.
    engine->OnBeforeEndDoc = nullptr;
    engine->OnAfterBeginPage = nullptr;
    engine->OnBeforeEndPage = nullptr;
    engine->BeginDoc();
    engine->EndDoc();
    // An empty document equals the earlier one, showing that nothing from the failed run remains.
    EXPECT_EQ(pdf_test::ReadFile(PathOf()), earlier);
    EXPECT_EQ(FilesIn(Folder()), 1u);
}

void Throw(TveCustomDocumentEngine&) { throw std::runtime_error("event failed"); }

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedEndDocTest,
    ::testing::Values(FailureCase{"BeforeEndDoc", [](TvePDFEngine& e) { e.OnBeforeEndDoc = Throw; }},
                      FailureCase{"AfterBeginPage", [](TvePDFEngine& e) { e.OnAfterBeginPage = Throw; }},
                      FailureCase{"SecondPageEnd",
                                  [](TvePDFEngine& e) {
                                      // Only the end of page 2 throws, so page 1 ends normally and
                                      // the failure comes partway through the document.
                                      e.OnBeforeEndPage = [](TveCustomDocumentEngine& sender) {
                                          if (sender.CurrentPage() == 2) Throw(sender);
                                      };
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PdfWriterTest, FailingUserStreamPropagatesAndTheWriterRecovers) {
    // Each limit makes the sink fail at a different point in the output.
    for (std::size_t limit : {0u, 17u, 300u, 900u}) {
        auto engine = MakeEngine();
        FailingSink sink(limit);
        engine->Preferences().SetOutputToUserStream(true);
        engine->SetUserStream(&sink);
        // Both calls sit inside the check because the sink may fail in either one.
        EXPECT_THROW(
            {
                engine->BeginDoc();
                engine->EndDoc();
            },
            EngineError)
            << limit;
        // After the failure the same engine is reused with a working sink and must write a
        // complete document.
        EXPECT_FALSE(engine->DocumentOpen());
        MemoryByteSink good;
        engine->SetUserStream(&good);
        engine->BeginDoc();
        engine->EndDoc();
        EXPECT_EQ(good.bytes().substr(good.bytes().size() - 5), "%%EOF");
    }
}

TEST_F(PdfWriterTest, UserStreamWithoutASinkIsAClearError) {
    auto engine = MakeEngine();
    engine->Preferences().SetOutputToUserStream(true);
    try {
        engine->BeginDoc();
        FAIL() << "BeginDoc without a user stream succeeded";
    } catch (const EngineError& error) {
        // The error message must name the missing UserStream setting.
        EXPECT_NE(std::string(error.what()).find("UserStream"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(engine->DocumentOpen());
}

TEST_F(PdfWriterTest, UncreatableOutputRaisesFileCreateError) {
    auto engine = MakeEngine();
    // The parent folder does not exist, so the output file cannot be created.
    engine->SetFileName((Folder() / "missing-folder" / "out.pdf").string());
    EXPECT_THROW(engine->BeginDoc(), EFileCreateError);
    EXPECT_FALSE(engine->DocumentOpen());
    EXPECT_EQ(engine->EngineStatus(), esOutputFailed);
    // Not even a temporary file may be left behind.
    EXPECT_EQ(FilesIn(Folder()), 0u);
}

}  // namespace
}  // namespace slidemint
