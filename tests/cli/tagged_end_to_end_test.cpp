// SPDX-License-Identifier: GPL-2.0-or-later
// The slidemint command with --tagged on the demo deck, through the office
// suite: the tree as poppler, qpdf and pdf.js read it, plain and encrypted,
// and the refusal of the metafile route.
#include <gtest/gtest.h>

#include <sstream>

#include "demo_deck_fixture.hpp"
#include "tests/support/pdf_readers.hpp"

namespace slidemint::testing {
namespace {

using test_support::DemoDeckNotes;
using test_support::DemoDeckTitles;

// Every test here works on a copy of the demo deck in ODP form.
class TaggedEndToEnd : public DemoDeckCommandTest {
protected:
    void SetUp() override {
        DemoDeckCommandTest::SetUp();
        // The copy is made only when the base SetUp did not skip, since otherwise the demo folder
        // is empty and the copy would throw.
        if (!IsSkipped()) CopyDemo(".odp", "in/demo.odp");
    }
};

// pdfinfo -struct-text: the lines of the tree, each role with the text it
// holds; the figures' alternate texts are what a reader hears.
TEST_F(TaggedEndToEnd, PictureSlidesReadAsTheirTextWithTitlesFirst) {
    const CommandResult plain = Slidemint("convert --tagged -o " + Quoted(Pdf("plain")) + " " + Quoted(Pdf("in/demo.odp")));
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // Only an owner password is set, so the file still opens without one, and the later reads pass
    // "" for the password.
    const CommandResult crypt = Slidemint("convert --tagged --encryption aes-256 --owner-password o -o " +
                                          Quoted(Pdf("crypt")) + " " + Quoted(Pdf("in/demo.odp")));
    ASSERT_EQ(crypt.exitCode, 0) << crypt.err;

    for (const std::string& pdf : {Pdf("plain/demo.pdf"), Pdf("crypt/demo.pdf")}) {
        EXPECT_TRUE(pdf_tools::QpdfCheckPasses(pdf)) << pdf;
        EXPECT_TRUE(Contains(PdfInfo(pdf), "Tagged:          yes")) << PdfInfo(pdf);
        const pdf_tools::CommandResult tree = pdf_tools::RunTool("pdfinfo", {"-struct-text", pdf});
        EXPECT_EQ(tree.exitCode, 0);
        // "rror" and "arning" catch both capitalised and lowercase error and warning lines.
        EXPECT_FALSE(Contains(tree.output, "rror") || Contains(tree.output, "arning")) << tree.output;

        std::string error;
        const nlohmann::json document = pdf_tools::ReadQpdfJson(pdf, "", error);
        ASSERT_FALSE(document.is_null()) << error;
        std::vector<std::string> alts, roles;
        // The loop walks every object in qpdf's JSON, unwrapping a "value" member where there is
        // one. Only objects of type StructElem that have a role are counted.
        for (const auto& part : document["qpdf"]) {
            if (!part.is_object()) continue;
            for (const auto& [key, object] : part.items()) {
                const nlohmann::json& value = object.contains("value") ? object["value"] : object;
                if (!value.is_object() || !value.contains("/S") || value.value("/Type", "") != "/StructElem") continue;
                roles.push_back(value["/S"].get<std::string>());
                if (value.contains("/Alt")) alts.push_back(pdf_tools::JsonText(value["/Alt"]));
            }
        }
        // There must be exactly one alternate text per slide, in slide order. Each alternate text
        // equals the title, or begins with the title followed by a newline.
        ASSERT_EQ(alts.size(), DemoDeckTitles().size()) << pdf;
        for (std::size_t i = 0; i < alts.size(); ++i)
            EXPECT_TRUE(alts[i] == DemoDeckTitles()[i] || alts[i].rfind(DemoDeckTitles()[i] + "\n", 0) == 0)
                << alts[i];
        // The three Annot roles match the demo deck's slides with notes.
        EXPECT_EQ(std::count(roles.begin(), roles.end(), "/Annot"), 3) << "one per slide with notes";
        EXPECT_EQ(std::count(roles.begin(), roles.end(), "/Document"), 1);
        EXPECT_EQ(std::count(roles.begin(), roles.end(), "/Sect"), 3);
        // Object 1 is taken as the catalog, and its /Lang must not be empty.
        const nlohmann::json catalog = pdf_tools::JsonObject(document, 1);
        EXPECT_FALSE(pdf_tools::JsonText(catalog["/Lang"]).empty());
    }
    // The plain PDF's document title must be set.
    EXPECT_EQ(pdf_tools::InfoValue(pdf_tools::ReadPdfInfo(Pdf("plain/demo.pdf")), "Title").empty(), false);
}

#if defined(SLIDEMINT_PDFJS_MODULE) && defined(SLIDEMINT_PDFJS_SCRIPT)
TEST_F(TaggedEndToEnd, PdfJsGivesTheSameTree) {
    SLIDEMINT_SKIP_UNLESS_PDFJS();
    const CommandResult run = Slidemint("convert --tagged -o " + Quoted(Pdf("out")) + " " + Quoted(Pdf("in/demo.odp")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // struct_tree.mjs sits in the same folder as the pdf.js script.
    const std::string script = (fs::path(SLIDEMINT_PDFJS_SCRIPT).parent_path() / "struct_tree.mjs").string();
    const pdf_tools::CommandResult tree = pdf_tools::RunTool("node", {script, SLIDEMINT_PDFJS_MODULE, Pdf("out/demo.pdf")});
    ASSERT_EQ(tree.exitCode, 0) << tree.output;
    // The tree without its leaves and notes, each alternate text cut after
    // its first line, the title.
    std::vector<std::string> shape;
    std::istringstream lines(tree.output);
    for (std::string line; std::getline(lines, line);) {
        // leaf is the line without its indentation. min guards against an all-space line, where
        // find_first_not_of returns npos.
        const std::string leaf = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (leaf == "content" || leaf == "annotation" || leaf == "Annot") continue;
        const std::size_t alt = line.find(" alt=\"");
        // The alternate text is cut at the first escaped "\n" or at the closing quote, whichever
        // comes first. For example, Figure alt="Title\nBody" becomes Figure alt="Title, which is
        // why the expected lines have no closing quote.
        if (alt != std::string::npos) line = line.substr(0, std::min(line.find("\\n", alt), line.rfind('"')));
        shape.push_back(line);
    }
    std::vector<std::string> expected;
    // The expected shape for every page is page, Root, Document, Sect and a Figure carrying the
    // title.
    for (std::size_t page = 0; page < DemoDeckTitles().size(); ++page)
        for (const std::string& line : {"page " + std::to_string(page + 1), std::string("  Root"),
                                        std::string("    Document"), std::string("      Sect"),
                                        "        Figure alt=\"" + DemoDeckTitles()[page]})
            expected.push_back(line);
    EXPECT_EQ(shape, expected) << tree.output;
    // The notes annotation was filtered out of the shape, so it is checked here on its own.
    EXPECT_TRUE(Contains(tree.output, "        Annot\n          annotation\n")) << tree.output;
}
#endif

// --tagged together with --vector=metafile must be a usage error: exit 2, a single line naming
// --tagged, and no PDF written.
TEST_F(TaggedEndToEnd, MetafileRouteIsRefusedInOneLine) {
    const CommandResult run =
        Slidemint("convert --tagged --vector=metafile -o " + Quoted(Pdf("out")) + " " + Quoted(Pdf("in/demo.odp")));
    EXPECT_EQ(run.exitCode, 2);
    const std::string all = run.out + run.err;
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1) << all;
    EXPECT_TRUE(Contains(all, "--tagged")) << all;
    EXPECT_FALSE(fs::exists(Pdf("out/demo.pdf")));
}

}  // namespace
}  // namespace slidemint::testing
