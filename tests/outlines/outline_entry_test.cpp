// SPDX-License-Identifier: GPL-2.0-or-later
// Which outline entries the engine accepts, and where they land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pdf/pdf_test_support.hpp"

namespace slidemint {
namespace {

using pdf_test::PdfWriterTest;

// When an addition is attempted: before the document is begun, between BeginDoc and EndDoc, or
// after EndDoc.
enum class Moment { BeforeBeginDoc, InDocument, AfterEndDoc };

// One attempted addition. expected is the index that AddOutlineEntry or AddOutlineLink must
// return, or -1 for a refusal that leaves the list unchanged.
struct AdditionCase {
    const char* name;
    Moment moment;
    int parentIndex;
    int pageNo;      // 0 with isLink
    bool isLink;
    int expected;    // with two entries already present in a three-page document
};

// A document of three pages that already holds entries 0 and 1.
const AdditionCase kAdditions[] = {
    {"before BeginDoc", Moment::BeforeBeginDoc, -1, 1, false, -1},
    {"after EndDoc", Moment::AfterEndDoc, -1, 1, false, -1},
    {"link before BeginDoc", Moment::BeforeBeginDoc, -1, 0, true, -1},
    {"page 0", Moment::InDocument, -1, 0, false, -1},
    {"page one past the pages begun", Moment::InDocument, -1, 4, false, -1},
    {"last page begun", Moment::InDocument, -1, 3, false, 2},
    {"parent -2", Moment::InDocument, -2, 1, false, -1},
    {"parent equal to the entry count", Moment::InDocument, 2, 1, false, -1},
    {"parent equal to the last index", Moment::InDocument, 1, 1, false, 2},
    {"link with parent -2", Moment::InDocument, -2, 0, true, -1},
    {"link with parent equal to the entry count", Moment::InDocument, 2, 0, true, -1},
    {"link nested under the first entry", Moment::InDocument, 0, 0, true, 2},
};

class OutlineAdditionTest : public PdfWriterTest {};

TEST_F(OutlineAdditionTest, AcceptsOnlyOpenDocumentsExistingParentsAndBegunPages) {
    for (const AdditionCase& c : kAdditions) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine and its own output name from its position in kAdditions,
        // so the fifth case writes to "add4".
        auto engine = MakeEngine(std::string("add") + std::to_string(&c - kAdditions));
        // Link cases go through AddOutlineLink, which takes no page number. The others ask for
        // page pageNo with a top of 10.0.
        const auto add = [&] {
            return c.isLink ? engine->AddOutlineLink(u"X", c.parentIndex, "http://example.org/")
                            : engine->AddOutlineEntry(u"X", c.parentIndex, c.pageNo, 10.0);
        };
        if (c.moment == Moment::BeforeBeginDoc) {
            EXPECT_EQ(add(), c.expected);
            EXPECT_TRUE(engine->OutlineEntries().empty());
            continue;
        }
        // BeginDoc begins page 1 and the two NewPage calls begin pages 2 and 3, so page 3 is
        // accepted and page 4 is refused.
        engine->BeginDoc();
        engine->NewPage();
        engine->NewPage();
        // ASSERT stops the case here if the two preset entries cannot be made, because every
        // expected index assumes that entries 0 and 1 exist.
        ASSERT_EQ(engine->AddOutlineEntry(u"A", -1, 1, 0.0), 0);
        ASSERT_EQ(engine->AddOutlineEntry(u"B", -1, 2, 0.0), 1);
        // After EndDoc the list reads empty, so a refused addition is checked against an empty
        // list rather than against the two presets.
        if (c.moment == Moment::AfterEndDoc) {
            engine->EndDoc();
            EXPECT_EQ(add(), c.expected);
            EXPECT_TRUE(engine->OutlineEntries().empty());
            continue;
        }
        EXPECT_EQ(add(), c.expected);
        // An accepted addition raises the count from 2 to 3, and a refusal keeps it at 2.
        EXPECT_EQ(engine->OutlineEntries().size(), c.expected == -1 ? 2u : 3u);
        engine->EndDoc();
    }
}

TEST_F(OutlineAdditionTest, StoresTheEntryAsGivenAndStartsEachDocumentEmpty) {
    auto engine = MakeEngine();
    // Inches are set so that any conversion of Top would show, and the 2.5 must come back
    // unchanged.
    engine->SetMeasurementUnit(muInches);
    engine->BeginDoc();
    ASSERT_EQ(engine->AddOutlineEntry(u"Title", -1, 1, 2.5), 0);
    // The link nests under entry 0. Its URL is stored as given, blanks included, and its page is
    // 0.
    ASSERT_EQ(engine->AddOutlineLink(u"Link", 0, " http://example.org/ "), 1);
    const std::vector<TveTOCItem>& entries = engine->OutlineEntries();
    EXPECT_EQ(entries[0].Title, u"Title");
    EXPECT_EQ(entries[0].PageNo, 1);
    EXPECT_EQ(entries[0].ParentIndex, -1);
    // Left comes back as 0.0 because AddOutlineEntry is given only a top.
    EXPECT_EQ(entries[0].Left, 0.0);
    EXPECT_EQ(entries[0].Top, 2.5);  // not converted from the unit
    EXPECT_TRUE(entries[0].URL.empty());
    EXPECT_EQ(entries[1].PageNo, 0);
    EXPECT_EQ(entries[1].ParentIndex, 0);
    EXPECT_EQ(entries[1].URL, " http://example.org/ ");
    engine->EndDoc();

    // A second BeginDoc on the same engine starts from an empty list, so numbering restarts at
    // index 0.
    engine->BeginDoc();
    EXPECT_TRUE(engine->OutlineEntries().empty());
    EXPECT_EQ(engine->AddOutlineEntry(u"Again", -1, 1, 0.0), 0);
    engine->EndDoc();
}

}  // namespace
}  // namespace slidemint
