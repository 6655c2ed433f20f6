// SPDX-License-Identifier: GPL-2.0-or-later
// Every engine reads its own system environment: two engines with different
// screens, code pages and date formats give their own results, also when
// they run on two threads at once.

#include <gtest/gtest.h>

#include <thread>

#include "metafile_fixture.hpp"

namespace slidemint::testing {
namespace {

// What an engine makes of the same input.
struct Outcome {
    std::u16string shortDate;  // <%ShortDate%>
    std::u16string userValue;  // an 8-bit placeholder value, in the code page
    std::u16string ansiText;   // an 8-bit text record of a metafile
    int fontSize = 0;          // a metafile font 40 pixels high, in points
    double inchFactor = 0;     // engine units per inch
    double a4Width = 0;        // engine units
    int inputResolution = 0;   // InputXRes

    // A defaulted comparison lets the threaded test match whole outcomes, round against round.
    bool operator==(const Outcome&) const = default;
};

// A metafile with a font 40 pixels high and an 8-bit text record holding
// the byte 0xC0 (A grave in code page 1252, Cyrillic A in 1251).
std::vector<std::uint8_t> AnsiTextMetafile() {
    EmfWriter emf(800, 600);
    // LOGFONT face names are 32 UTF-16 units; the zero fill ends the name after the copied
    // letters.
    std::vector<std::uint16_t> name(32, 0);
    const std::string face = "Arial";
    std::copy(face.begin(), face.end(), name.begin());
    // A negative height asks for a 40-pixel character height, and charset 1 is DEFAULT_CHARSET,
    // which leaves the text's bytes to the engine's code page.
    U_LOGFONT font = logfont_set(-40, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, name.data());
    emf.add(U_EMREXTCREATEFONTINDIRECTW_set(1, reinterpret_cast<const char*>(&font), nullptr));
    emf.add(U_EMRSELECTOBJECT_set(1));
    const char text[] = "x\xC0";
    std::uint32_t advances[] = {5, 6};
    // Two 1-byte characters at (7, 8), with one advance each.
    char* body = emrtext_set(pointl(7, 8), 2, 1, const_cast<char*>(text), U_ETO_NONE, rectl(0, 0, 0, 0), advances);
    emf.add(U_EMREXTTEXTOUTA_set(rectl(0, 0, 0, 0), U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body)));
    std::free(body);
    return emf.finish();
}

// Runs one document and collects what the engine's environment decides: the page and unit values
// are read before BeginDoc, and the placeholders and the metafile's text after it.
Outcome RunDocument(MetafileEngine& engine, const std::vector<std::uint8_t>& metafile) {
    Outcome outcome;
    engine.MetafileFonts = std::make_shared<FakeFonts>();
    // Every placeholder name gets the single byte 0xC0, so <%Mine%> shows which code page decodes
    // a user value.
    engine.OnCalcVariables = [](TveCustomDocumentEngine&, const std::string&, std::string& value) { value = "\xC0"; };
    engine.Page().SetPaperSize(TvePaperSize::A4);
    // A4 is 8.27 inches wide, so this is about 8.27 times the screen's pixels per inch.
    outcome.a4Width = engine.Page().InternalWidth();
    outcome.inputResolution = engine.InputXRes;
    engine.SetMeasurementUnit(muInches);
    outcome.inchFactor = engine.UnitFactorValue();
    engine.BeginDoc();
    outcome.shortDate = engine.ExpandVariables(u"<%ShortDate%>", false);
    outcome.userValue = engine.ExpandVariables(u"<%Mine%>", false);
    engine.PlayMetafile(TMetafile(metafile, 800, 600));
    const auto texts = engine.itemsOf<TveTextItem>();
    if (!texts.empty()) {
        outcome.ansiText = texts.front()->Lines.front();
        // The 40-pixel font in points is 40 * 72 / ppi: 30 at 96 ppi and 24 at 120.
        outcome.fontSize = texts.front()->Font.Size;
    }
    engine.EndDoc();
    return outcome;
}

class EngineEnvironmentTest : public FixedEnvironment {
protected:
    void SetUp() override {
        FixedEnvironment::SetUp();  // the process's: 96 ppi, code page 1252, "%d.%m.%Y"
        // The second environment differs in every value an Outcome reads.
        own.setScreenPPI(120);
        own.setCodePage("CP1251");
        own.setFixedNow(LocalDateTime{2025, 1, 2, 3, 4, 5, 0});
        own.setDateTimeFormats(DateTimeFormats{"%Y-%m-%d", "%A", "%H:%M", "%H:%M:%S", "C"});
    }

    // The process environment formats its fixed date through "%d.%m.%Y", decodes the byte through
    // code page 1252 and sizes everything at 96 ppi.
    const Outcome kProcess{u"05.03.2024", u"\u00C0", u"x\u00C0", 30, 96, 8.27 * 96, 96};
    // The own environment formats its fixed clock through "%Y-%m-%d", decodes the byte through
    // CP1251 and sizes everything at 120 ppi.
    const Outcome kOwn{u"2025-01-02", u"\u0410", u"x\u0410", 24, 120, 8.27 * 120, 120};
    const std::vector<std::uint8_t> metafile = AnsiTextMetafile();
    SystemEnvironment own;
};

TEST_F(EngineEnvironmentTest, EachEngineReadsItsOwnEnvironment) {
    MetafileEngine first;
    MetafileEngine second;
    second.SetEnvironment(own);
    EXPECT_EQ(&second.Environment(), &own);
    // An engine with no environment set uses the process's.
    EXPECT_EQ(&first.Environment(), &SystemEnvironment::current());
    // The two engines run one after the other here; running them at the same time is left to the
    // threaded test.
    const Outcome outcomes[] = {RunDocument(first, metafile), RunDocument(second, metafile)};
    const Outcome* expected[] = {&kProcess, &kOwn};
    for (int i = 0; i < 2; ++i) {
        const Outcome& got = outcomes[i];
        const Outcome& want = *expected[i];
        EXPECT_EQ(got.shortDate, want.shortDate) << "engine " << i;
        EXPECT_EQ(got.userValue, want.userValue) << "engine " << i;
        EXPECT_EQ(got.ansiText, want.ansiText) << "engine " << i;
        EXPECT_EQ(got.fontSize, want.fontSize) << "engine " << i;
        EXPECT_DOUBLE_EQ(got.inchFactor, want.inchFactor) << "engine " << i;
        // 8.27 rounds A4's 8.2677 inches, about 0.2 units off at 96 ppi, hence the tolerance of 1.
        EXPECT_NEAR(got.a4Width, want.a4Width, 1) << "engine " << i;
        EXPECT_EQ(got.inputResolution, want.inputResolution) << "engine " << i;
    }
}

// Only values the caller never set follow a new environment: InputXRes and the source DPI were set
// here, InputYRes was not.
TEST_F(EngineEnvironmentTest, ValuesSetByTheCallerStayWhenTheEnvironmentChanges) {
    MetafileEngine engine;
    engine.InputXRes = 300;
    engine.ImageSettings().SetSourceDPI(72);
    engine.SetEnvironment(own);
    EXPECT_EQ(engine.InputXRes, 300);
    EXPECT_EQ(engine.InputYRes, 120);  // it followed the screen
    EXPECT_EQ(engine.ImageSettings().SourceDPI(), 72);
    // The page is stored in engine units, so handing it to the 120 ppi engine rescales it: 8.5 *
    // 120 = 1020, and back at 96 ppi it is 816.
    TvePageSettings letter;  // measured at the process's 96 pixels per inch
    letter.SetPaperSize(TvePaperSize::Letter);
    engine.SetPage(letter);
    EXPECT_NEAR(engine.Page().InternalWidth(), 8.5 * 120, 0.01);
    engine.SetEnvironment(SystemEnvironment::current());
    EXPECT_NEAR(engine.Page().InternalWidth(), 8.5 * 96, 0.01);
    EXPECT_EQ(engine.InputYRes, 96);
}

TEST_F(EngineEnvironmentTest, EnginesOnTwoThreadsKeepTheirOwnResults) {
    constexpr int kRounds = 20;
    std::vector<Outcome> firstResults, secondResults;
    // Each round builds a fresh engine; a null environment leaves it on the process's.
    auto run = [this](SystemEnvironment* environment, std::vector<Outcome>& results) {
        for (int round = 0; round < kRounds; ++round) {
            MetafileEngine engine;
            if (environment) engine.SetEnvironment(*environment);
            results.push_back(RunDocument(engine, metafile));
        }
    };
    // std::thread copies its arguments, so std::ref is needed for each thread to fill the vector
    // declared here.
    std::thread first(run, nullptr, std::ref(firstResults));
    std::thread second(run, &own, std::ref(secondResults));
    first.join();
    second.join();
    ASSERT_EQ(firstResults.size(), std::size_t{kRounds});
    ASSERT_EQ(secondResults.size(), std::size_t{kRounds});
    // Every round must equal the first, so a value leaking between the threads shows up as a round
    // that differs.
    for (int round = 0; round < kRounds; ++round) {
        EXPECT_EQ(firstResults[round], firstResults.front());
        EXPECT_EQ(secondResults[round], secondResults.front());
    }
    // The rounds must also hold the right values, not only agree with each other.
    EXPECT_EQ(firstResults.front().ansiText, kProcess.ansiText);
    EXPECT_EQ(secondResults.front().ansiText, kOwn.ansiText);
    EXPECT_EQ(secondResults.front().shortDate, kOwn.shortDate);
    EXPECT_EQ(secondResults.front().fontSize, kOwn.fontSize);
}

}  // namespace
}  // namespace slidemint::testing
