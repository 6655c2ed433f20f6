// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdio>

#include "app/cli/cli_arguments.hpp"
#include "app/cli/console_reporter.hpp"

namespace slidemint {
namespace {

// Takes the vector by value, so tests can pass brace lists directly.
ParseResult Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLine, ConvertOptionsFillTheOptions) {
    const ParseResult parsed =
        Parse({"convert", "-o", "/out", "-q", "very-high", "--toc", "--no-notes", "--author", "Ana", "--creator",
               "Me", "--full-screen", "--animation", "--hide-toolbar", "--encrypt", "--user-password", "u",
               "--owner-password", "o", "--open", "-j", "3", "--timeout", "5", "--vector", "a.ppt", "dir"});
    ASSERT_TRUE(parsed.arguments) << parsed.output;
    const CliArguments& a = *parsed.arguments;
    EXPECT_EQ(a.command, CliArguments::Command::Convert);
    EXPECT_EQ(a.outputDir, "/out");
    // "very-high" is quality index 2, as QualityWords maps it.
    EXPECT_EQ(a.options.qualityIndex, 2);
    EXPECT_TRUE(a.options.addToc && !a.options.addSlideNotes && a.options.fullScreen && a.options.animation &&
                a.options.hideToolBar && a.options.encrypt && a.options.openAfterConversion &&
                a.options.vectorSlides);
    EXPECT_EQ(a.options.author, "Ana");
    EXPECT_EQ(a.options.creator, "Me");
    EXPECT_EQ(a.options.userPassword, "u");
    EXPECT_EQ(a.options.ownerPassword, "o");
    EXPECT_EQ(a.jobs, 3);
    EXPECT_EQ(a.timeoutSeconds, 5);
    // Words that are not options become inputs in order, files and folders alike.
    EXPECT_EQ(a.inputs, (std::vector<std::string>{"a.ppt", "dir"}));
}

// The typed text becomes the PDFDocEncoding bytes, which readers hash; a
// password the encoding cannot hold is refused rather than written as "?".
TEST(CommandLine, PasswordsAreTakenInPdfDocEncoding) {
    const ParseResult western =
        Parse({"convert", "--encrypt", "--user-password", "p\u00e4ssw\u00f6rd", "--owner-password", "\u00e9t\u00e9",
               "a.ppt"});
    ASSERT_TRUE(western.arguments) << western.output;
    // ä, ö and é keep the byte values of their code points, 0xE4, 0xF6 and 0xE9.
    EXPECT_EQ(western.arguments->options.userPassword, "p\xE4ssw\xF6rd");
    EXPECT_EQ(western.arguments->options.ownerPassword, "\xE9t\xE9");

    const ParseResult chinese = Parse({"convert", "--encrypt", "--user-password", "\u5bc6\u7801", "a.ppt"});
    EXPECT_FALSE(chinese.arguments);
    EXPECT_EQ(chinese.exitCode, 2);
    EXPECT_NE(chinese.output.find("cannot represent"), std::string::npos) << chinese.output;
}

// The typographic signs have other bytes in PDFDocEncoding than in code page
// 1252; Cyrillic has none, so no file is made and the exit code is 2.
TEST(CommandLine, PasswordSignsTakeTheirPdfDocEncodingBytesAndCyrillicIsRefused) {
    const ParseResult signs = Parse({"convert", "--user-password", "don\u2019t \u20ac\u2026", "a.ppt"});
    ASSERT_TRUE(signs.arguments) << signs.output;
    // No --encrypt is given here; a password alone is enough (see APasswordTurnsTheEncryptionOn).
    // ’, € and … become 0x90, 0xA0 and 0x83.
    EXPECT_EQ(signs.arguments->options.userPassword, "don\x90t \xA0\x83");

    const ParseResult cyrillic = Parse({"convert", "--owner-password", "\u043f\u0430\u0440\u043e\u043b\u044c", "a.ppt"});
    EXPECT_FALSE(cyrillic.arguments);
    EXPECT_EQ(cyrillic.exitCode, 2);
    // The refusal names the first character it cannot hold, with its code, here п as U+043F.
    EXPECT_NE(cyrillic.output.find("\u043f\" (U+043F)"), std::string::npos) << cyrillic.output;
}

// --encryption names the method and asks for encryption; AES-256 takes a
// password in any script as UTF-8.
TEST(CommandLine, EncryptionNamesTheMethodAndAes256TakesAnyScript) {
    const ParseResult aes = Parse({"convert", "--encryption", "aes-256", "--user-password",
                                   "\u043f\u0430\u0440\u043e\u043b\u044c", "a.ppt"});
    ASSERT_TRUE(aes.arguments) << aes.output;
    EXPECT_TRUE(aes.arguments->options.encrypt);
    EXPECT_EQ(aes.arguments->options.encryptionLevel, TvePDFEncryptionLevel::elAES256bit);
    // With AES-256 the password is kept as the UTF-8 that was typed.
    EXPECT_EQ(aes.arguments->options.userPassword, "\u043f\u0430\u0440\u043e\u043b\u044c");

    // The password comes before --encryption rc4-40 yet is still turned into PDFDocEncoding. The
    // encoding is therefore chosen after all options are read, not when the password is seen.
    const ParseResult rc4 = Parse({"convert", "--user-password", "\u2019", "--encryption", "rc4-40", "a.ppt"});
    ASSERT_TRUE(rc4.arguments) << rc4.output;
    EXPECT_EQ(rc4.arguments->options.encryptionLevel, TvePDFEncryptionLevel::el40bit);
    EXPECT_EQ(rc4.arguments->options.userPassword, "\x90");
    // Without --encryption the level is 128-bit.
    EXPECT_EQ(Parse({"convert", "a.ppt"}).arguments->options.encryptionLevel, TvePDFEncryptionLevel::el128bit);

    const ParseResult unknown = Parse({"convert", "--encryption", "des", "a.ppt"});
    EXPECT_EQ(unknown.exitCode, 2);
    // An unknown method is a usage error whose message lists the four accepted names.
    EXPECT_NE(unknown.output.find("rc4-40, rc4-128, aes-128 or aes-256"), std::string::npos) << unknown.output;
}

TEST(CommandLine, Defaults) {
    const ParseResult parsed = Parse({"convert", "a.ppt"});
    ASSERT_TRUE(parsed.arguments);
    // Index 0 is "normal". Notes are on and the table of contents and vector slides are off unless
    // asked for.
    EXPECT_EQ(parsed.arguments->options.qualityIndex, 0);
    EXPECT_TRUE(parsed.arguments->options.addSlideNotes);
    EXPECT_FALSE(parsed.arguments->options.addToc);
    EXPECT_FALSE(parsed.arguments->options.vectorSlides);
    EXPECT_EQ(parsed.arguments->jobs, 1);
    // The output folder stays empty when -o is not given.
    EXPECT_TRUE(parsed.arguments->outputDir.empty());
}

TEST(CommandLine, VectorSlidesAlsoForAWatch) {
    const ParseResult parsed = Parse({"watch", "--vector", "dir"});
    ASSERT_TRUE(parsed.arguments) << parsed.output;
    EXPECT_TRUE(parsed.arguments->options.vectorSlides);
}

// --vector never takes the next argument for its word: the files stay files.
TEST(CommandLine, VectorRouteByItsOptionalWord) {
    // A bare --vector picks the office-pages route and leaves a.ppt as an input. A word after "="
    // is matched without regard to case, as "Metafile" shows.
    const struct {
        std::vector<std::string> args;
        VectorRoute route;
    } cases[] = {{{"convert", "--vector", "a.ppt", "b.ppt"}, VectorRoute::OfficePages},
                 {{"convert", "--vector=pages", "a.ppt", "b.ppt"}, VectorRoute::OfficePages},
                 {{"convert", "--vector=Metafile", "a.ppt", "b.ppt"}, VectorRoute::MetafilePlayer}};
    for (const auto& c : cases) {
        const ParseResult parsed = Parse(c.args);
        ASSERT_TRUE(parsed.arguments) << parsed.output;
        EXPECT_TRUE(parsed.arguments->options.vectorSlides);
        EXPECT_EQ(parsed.arguments->options.vectorRoute, c.route) << c.args[1];
        EXPECT_EQ(parsed.arguments->inputs, (std::vector<std::string>{"a.ppt", "b.ppt"}));
    }
    const ParseResult refused = Parse({"convert", "--vector=emf", "a.ppt"});
    // A route word other than pages or metafile is a usage error.
    EXPECT_FALSE(refused.arguments);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.output.find("pages or metafile") != std::string::npos) << refused.output;
}

// The words in any letter case, and the window's names for the sizes.
TEST(CommandLine, TaggedPdfAndItsRefusalWithTheMetafileRoute) {
    for (const char* command : {"convert", "watch"}) {
        // --tagged works with a bare --vector, which is the office-pages route, for both commands.
        const ParseResult parsed = Parse({command, "--tagged", "--vector", "dir"});
        ASSERT_TRUE(parsed.arguments) << parsed.output;
        EXPECT_TRUE(parsed.arguments->options.tagged);
    }
    EXPECT_FALSE(Parse({"convert", "a.ppt"}).arguments->options.tagged);
    const ParseResult refused = Parse({"convert", "--tagged", "--vector=metafile", "a.ppt"});
    EXPECT_FALSE(refused.arguments);
    EXPECT_EQ(refused.exitCode, 2);
    // The refusal is the whole output, exactly this one line.
    EXPECT_EQ(refused.output,
              "--tagged with --vector=metafile: a tagged PDF cannot be made through the metafile player, whose "
              "drawing keeps no structure\n");
    EXPECT_NE(Parse({"convert", "--help"}).output.find("--tagged"), std::string::npos);
}

TEST(CommandLine, QualityWords) {
    // Case is ignored, a space may stand for the hyphen, and "Default Slide" also means index 3.
    // "veryhigh" with neither is refused, as UsageErrorsGiveTwoAndHelpAndVersionZero shows.
    const std::pair<const char*, int> cases[] = {
        {"normal", 0},    {"high", 1},        {"very-high", 2},      {"default", 3},
        {"High", 1},      {"HIGH", 1},        {"Very-High", 2},      {"DEFAULT", 3},
        {"Normal", 0},    {"Very High", 2},   {"very high", 2},      {"Default Slide", 3}};
    for (const auto& [word, index] : cases) {
        const ParseResult parsed = Parse({"convert", "-q", word, "a.ppt"});
        ASSERT_TRUE(parsed.arguments) << word;
        EXPECT_EQ(parsed.arguments->options.qualityIndex, index) << word;
    }
}

TEST(CommandLine, UsageErrorsGiveTwoAndHelpAndVersionZero) {
    // In order: no words, convert without inputs, unknown and empty quality words, zero jobs, a
    // negative time limit, an unknown option, an unknown command and a watch of two folders.
    const std::vector<std::vector<std::string>> errors{
        {}, {"convert"}, {"convert", "-q", "ultra", "a.ppt"}, {"convert", "-q", "", "a.ppt"},
        {"convert", "-q", "veryhigh", "a.ppt"}, {"convert", "-j", "0", "a.ppt"},
        {"convert", "--timeout", "-1", "a.ppt"}, {"convert", "--bogus", "a.ppt"}, {"frobnicate"},
        {"watch", "a", "b"}};
    for (const auto& args : errors) {
        const ParseResult parsed = Parse(args);
        EXPECT_FALSE(parsed.arguments) << ::testing::PrintToString(args);
        EXPECT_EQ(parsed.exitCode, 2) << ::testing::PrintToString(args);
    }
    // Help and version print text and exit with 0 but give no arguments to run.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"--version"}, {"convert", "--help"}}) {
        const ParseResult parsed = Parse(args);
        EXPECT_FALSE(parsed.arguments);
        EXPECT_EQ(parsed.exitCode, 0);
        EXPECT_FALSE(parsed.output.empty());
    }
}

TEST(CommandLine, APasswordTurnsTheEncryptionOn) {
    // The option's presence turns encryption on, whatever its value: even an empty owner password
    // does, and watch behaves the same.
    const std::vector<std::pair<std::vector<std::string>, bool>> cases{
        {{"convert", "a.ppt"}, false},
        {{"convert", "--user-password", "u", "a.ppt"}, true},
        {{"convert", "--owner-password", "o", "a.ppt"}, true},
        {{"convert", "--owner-password", "", "a.ppt"}, true},
        {{"watch", "--user-password", "u", "dir"}, true},
    };
    for (const auto& [args, encrypted] : cases) {
        const ParseResult parsed = Parse(args);
        ASSERT_TRUE(parsed.arguments) << ::testing::PrintToString(args);
        EXPECT_EQ(parsed.arguments->options.encrypt, encrypted) << ::testing::PrintToString(args);
    }
}

TEST(CommandLine, HelpShowsTheUsageAndTheDefaults) {
    const std::string convert = Parse({"convert", "--help"}).output;
    EXPECT_NE(convert.find("Usage: slidemint convert [OPTIONS] FILE|DIR..."), std::string::npos) << convert;
    // Each option's help shows its default; the password options say they imply --encrypt.
    for (const char* shown : {"default: normal", "default: 1", "default: 60", "default: 0", "default: ~/Export/",
                             "implies --encrypt"}) {
        EXPECT_NE(convert.find(shown), std::string::npos) << shown << " in\n" << convert;
    }
    const std::string watch = Parse({"watch", "--help"}).output;
    EXPECT_NE(watch.find("Usage: slidemint watch [OPTIONS] DIR"), std::string::npos) << watch;
}

TEST(CommandLine, TimeLimitsOutsideADayAreRefusedPlainly) {
    // Zero, negatives, more than a day, overflowing, not-a-number, infinite and non-numeric values
    // all get the same short message naming the limit.
    for (const char* seconds : {"0", "-1", "86401", "1e300", "nan", "inf", "soon"}) {
        const ParseResult parsed = Parse({"convert", "--timeout", seconds, "a.ppt"});
        EXPECT_FALSE(parsed.arguments) << seconds;
        EXPECT_EQ(parsed.exitCode, 2) << seconds;
        EXPECT_NE(parsed.output.find("at most 86400 seconds"), std::string::npos) << parsed.output;
        EXPECT_LT(parsed.output.size(), 200u) << parsed.output;
    }
    // Fractions are allowed, and exactly 86400 seconds is still accepted.
    for (const auto& [text, seconds] : std::vector<std::pair<const char*, double>>{{"0.5", 0.5}, {"86400", 86400}}) {
        const ParseResult parsed = Parse({"convert", "--timeout", text, "a.ppt"});
        ASSERT_TRUE(parsed.arguments) << parsed.output;
        EXPECT_EQ(parsed.arguments->timeoutSeconds, seconds);
    }
}

TEST(ConsoleReporter, ProgressBar) {
    // Arguments are path, done, total and bar width; only the file's name is shown. 3 of 4 on a
    // bar of 8 fills 8 * 3 / 4 = 6 marks. A total of 0 shows a full bar.
    EXPECT_EQ(ConsoleReporter::ProgressBar("/d/Talk.ppt", 0, 4, 8), "[........] 0/4 Talk.ppt");
    EXPECT_EQ(ConsoleReporter::ProgressBar("/d/Talk.ppt", 3, 4, 8), "[######..] 3/4 Talk.ppt");
    EXPECT_EQ(ConsoleReporter::ProgressBar("/d/Talk.ppt", 0, 0, 4), "[####] 0/0 Talk.ppt");
}

// A slide placed as a picture is one line on standard error, whether or not a bar is shown.
TEST(ConsoleReporter, WarningsGoToTheErrorsOneLineEach) {
    // The same warning check runs with and without the progress bar.
    for (const bool bar : {false, true}) {
        std::FILE* out = std::tmpfile();
        std::FILE* errors = std::tmpfile();
        ASSERT_TRUE(out && errors);
        {
            // The reporter is destroyed before the error file is rewound and read, so the check
            // sees everything it wrote.
            ConsoleReporter reporter(out, errors, bar);
            reporter.ShowWarning("/d/Talk.ppt: slide 2: its metafile cannot be played: x; placed as a picture");
        }
        std::rewind(errors);
        char line[200] = {};
        ASSERT_TRUE(std::fgets(line, sizeof line, errors));
        EXPECT_STREQ(line, "/d/Talk.ppt: slide 2: its metafile cannot be played: x; placed as a picture\n");
        // Nothing goes to standard output, not even a bar, when only a warning is shown.
        EXPECT_EQ(std::ftell(out), 0L);
        std::fclose(out);
        std::fclose(errors);
    }
}

}  // namespace
}  // namespace slidemint
