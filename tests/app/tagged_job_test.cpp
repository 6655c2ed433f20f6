// SPDX-License-Identifier: GPL-2.0-or-later
// "Tagged PDF" through the conversion job: each slide picture read as the
// slide's text, notes as annotation elements, the document's title and
// language, and the metafile route refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/conversion/conversion_job.hpp"
#include "app/conversion/document_language.hpp"
#include "job_fixture.hpp"
#include "pdf/pdf_engine.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint::testing {
namespace {

// A dictionary's value, or null when it lacks the key.
nlohmann::json Field(const nlohmann::json& dictionary, const char* key) {
    // The const operator[] of nlohmann::json must not be given a missing key, so the key is
    // checked first. A value that is not an object also yields null.
    return dictionary.is_object() && dictionary.contains(key) ? dictionary[key] : nlohmann::json();
}

class TaggedJobTest : public JobFixture {
protected:
    ConversionOutcome Convert(const std::string& deck, const std::string& output, ConversionOptions options) {
        // Each conversion gets its own office over the fixture's factory, so renderers shows
        // whether the office was ever started.
        OfficeApplication office(Factory());
        TvePDFEngine engine;
        ConversionJob job(office, engine, observer, environment);
        job.Options = options;
        // The folder does not matter, since the scripted renderer finds decks by file name.
        return job.ConvertPresentation("/decks/" + deck, output);
    }

    static ConversionOptions Tagged() {
        ConversionOptions options;
        options.tagged = true;
        return options;
    }

    // The elements under the structure root in tree order: role and /Alt or
    // the annotation's /Contents.
    static std::vector<std::pair<std::string, std::string>> Tree(const nlohmann::json& document) {
        std::vector<std::pair<std::string, std::string>> found;
        // Records an element before its children, which gives tree order.
        const std::function<void(int)> walk = [&](int number) {
            const nlohmann::json element = pdf_tools::JsonObject(document, number);
            std::string text = pdf_tools::JsonText(Field(element, "/Alt"));
            // A kid with /Obj points at an annotation whose /Contents replaces the /Alt text.
            for (const auto& kid : Field(element, "/K"))
                if (kid.is_object() && kid.contains("/Obj"))
                    text = pdf_tools::JsonText(Field(
                        pdf_tools::JsonObject(document, pdf_tools::JsonReferenceNumber(kid["/Obj"])), "/Contents"));
            found.emplace_back(element["/S"].get<std::string>(), text);
            // Kids given as strings are references to child elements and are walked in turn; other
            // kids are skipped.
            for (const auto& kid : Field(element, "/K"))
                if (kid.is_string()) walk(pdf_tools::JsonReferenceNumber(kid));
        };
        // Object 1 is read as the catalog.
        const nlohmann::json catalog = pdf_tools::JsonObject(document, 1);
        const nlohmann::json root =
            pdf_tools::JsonObject(document, pdf_tools::JsonReferenceNumber(catalog["/StructTreeRoot"]));
        walk(pdf_tools::JsonReferenceNumber(root["/K"]));
        return found;
    }
};

TEST_F(TaggedJobTest, SlidePicturesReadAsTheSlidesTextWithTheirNotes) {
    ScriptedDeck deck = Deck(2);
    deck.titles = {{1, u"Results"}, {2, u"Next steps"}};
    deck.bodies = {{1, u"Sales rose\nCosts fell"}};
    deck.notes = {{1, u"Mention the team"}};
    deck.language = "fr-FR";
    deck.title = u"Quarter in review";
    decks["q3.ppt"] = deck;
    const std::string pdf = Out("q3.pdf");
    ASSERT_EQ(Convert("q3.ppt", pdf, Tagged()), ConversionOutcome::Converted);
    EXPECT_TRUE(pdf_tools::QpdfCheckPasses(pdf));

    std::string error;
    const nlohmann::json document = pdf_tools::ReadQpdfJson(pdf, "", error);
    ASSERT_FALSE(document.is_null()) << error;
    // Each slide gets a /Sect holding a /Figure whose alternate text is the title, a newline and
    // the body. Slide 1's notes follow as an /Annot. Slide 2 has no notes entry, so its notes
    // lookup throws, and the test expects the job to go on with no /Annot for it.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/Document", ""},
        {"/Sect", ""},
        {"/Figure", "Results\nSales rose\nCosts fell"},
        {"/Annot", "Mention the team"},
        {"/Sect", ""},
        {"/Figure", "Next steps"},
    };
    EXPECT_EQ(Tree(document), expected);
    EXPECT_EQ(pdf_tools::JsonText(pdf_tools::JsonObject(document, 1)["/Lang"]), "fr-FR");
    EXPECT_EQ(pdf_tools::InfoValue(pdf_tools::ReadPdfInfo(pdf), "Title"), "Quarter in review");
    EXPECT_TRUE(WorkFoldersEmpty());
}

TEST_F(TaggedJobTest, TitleAndLanguageFallBackToTheFileAndTheSystem) {
    const char* saved = std::getenv("LC_ALL");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("LC_ALL", "pt_BR.UTF-8", 1);
    decks["Annual Plan.ppt"] = Deck(1);
    const std::string pdf = Out("plan.pdf");
    const ConversionOutcome outcome = Convert("Annual Plan.ppt", pdf, Tagged());
    // The variable is restored before any assertion, because a failing ASSERT would return and
    // leave it changed.
    if (previous) ::setenv("LC_ALL", previous->c_str(), 1); else ::unsetenv("LC_ALL");
    ASSERT_EQ(outcome, ConversionOutcome::Converted);
    std::string error;
    const nlohmann::json document = pdf_tools::ReadQpdfJson(pdf, "", error);
    // The deck has no language or title, so the tag comes from the locale and the title from the
    // file name without its extension.
    EXPECT_EQ(pdf_tools::JsonText(pdf_tools::JsonObject(document, 1)["/Lang"]), "pt-BR");
    EXPECT_EQ(pdf_tools::InfoValue(pdf_tools::ReadPdfInfo(pdf), "Title"), "Annual Plan");
}

TEST_F(TaggedJobTest, MetafileRouteIsRefusedBeforeTheOfficeStarts) {
    decks["deck.ppt"] = Deck(1);
    ConversionOptions options = Tagged();
    options.vectorSlides = true;
    options.vectorRoute = VectorRoute::MetafilePlayer;
    // Tagged output with the metafile route is refused with a ConversionError before any renderer
    // is made or any file is written.
    EXPECT_THROW(Convert("deck.ppt", Out("deck.pdf"), options), ConversionError);
    EXPECT_TRUE(renderers.empty());
    EXPECT_FALSE(std::filesystem::exists(Out("deck.pdf")));
    // The office's pages and picture slides are fine.
    options.vectorRoute = VectorRoute::OfficePages;
    // An empty string means no conflict.
    EXPECT_EQ(OptionsConflict(options), "");
    options.vectorSlides = false;
    EXPECT_EQ(OptionsConflict(options), "");
}

TEST(DocumentLanguage, LocaleNamesBecomeLanguageTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"de_DE@euro", "de-DE"}, {"fr", "fr"}, {"C", "en"},
        {"POSIX", "en"},          {"C.UTF-8", "en"},       {"", ""},
    };
    // The underscore becomes a hyphen, and the encoding and modifier are dropped. The C and POSIX
    // locales map to "en", and an empty name stays empty.
    for (const auto& [locale, tag] : cases) EXPECT_EQ(LanguageTagOfLocale(locale), tag) << locale;
}

}  // namespace
}  // namespace slidemint::testing
