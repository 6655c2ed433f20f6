// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/cli/cli_arguments.hpp"

#include "app/conversion/encryption_words.hpp"
#include "app/conversion/utf8_text.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <map>
#include <sstream>

#ifndef SLIDEMINT_VERSION
// Used only when the build does not define SLIDEMINT_VERSION, so --version then prints "slidemint
// 0.0.0".
#define SLIDEMINT_VERSION "0.0.0"
#endif

namespace slidemint {

namespace {

// An encryption method by its word (rc4-40, rc4-128, aes-128, aes-256).
CLI::Validator EncryptionWord() {
    // The check passes exactly the texts EncryptionLevelOf recognises. It is attached with check
    // rather than transform, so it leaves the text as typed. The empty second argument gives the
    // validator no description of its own in the help.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (EncryptionLevelOf(text)) return {};
            return "the encryption must be rc4-40, rc4-128, aes-128 or aes-256, not " + text;
        },
        "");
}

// The typed passwords become the bytes their method hashes, once the method
// is known; the message names the option whose password cannot be taken.
std::string EncodePasswords(ConversionOptions& options) {
    // Pointers into options let the loop replace each password in place. The user password is
    // encoded first, so when both would fail the message names --user-password.
    const std::pair<const char*, std::string*> passwords[] = {{"--user-password", &options.userPassword},
                                                              {"--owner-password", &options.ownerPassword}};
    for (const auto& [option, password] : passwords) {
        try {
            *password = TypedPasswordBytes(*password, options.encryptionLevel);
        } catch (const std::invalid_argument& error) {
            // The hint to choose aes-256 is added only when another method is in use, since
            // otherwise it would name the method already chosen.
            const bool anyScript = options.encryptionLevel == TvePDFEncryptionLevel::elAES256bit;
            return std::string(option) + ": " + error.what() +
                   (anyScript ? "" : " (--encryption aes-256 takes passwords in any script)");
        }
    }
    // Empty means both passwords were taken; ParseCommandLine treats any other text as a usage
    // error with exit code 2.
    return {};
}

// Shared by the check and its message, so the bound printed is the bound applied.
constexpr double kMaxTimeoutSeconds = 86400;

// More than nothing and at most a day; the message names the bounds plainly.
CLI::Validator TimeoutSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double seconds = 0;
            // lexical_cast fails on text that is not a number. The negated range test also rejects
            // NaN, whose comparisons are all false. So "0" and "-3" fail, "0.5" and "86400" pass,
            // and "86400.5" fails.
            if (!CLI::detail::lexical_cast(text, seconds) || !(seconds > 0 && seconds <= kMaxTimeoutSeconds)) {
                // The int cast prints the bound as 86400, not as the 86400.000000 that
                // std::to_string gives for a double.
                return "the time limit must be more than 0 and at most " +
                       std::to_string(static_cast<int>(kMaxTimeoutSeconds)) + " seconds, not " + text;
            }
            return {};
        },
        "");
}

// Lowers byte by byte. The unsigned char cast keeps bytes above 127 in the range std::tolower
// accepts, rather than passing a negative value.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A slide size by its word (normal, high, very-high, default) or by the
// window's name for it ("Very High"), in any letter case; the text becomes
// the word.
CLI::Validator QualityWord() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::string lower = LowerCase(text);
            // A word already valid in some letter case passes. The text is rewritten in lower case
            // so that the option callback's QualityIndexOf finds it.
            if (QualityIndexOf(lower)) {
                text = lower;
                return {};
            }
            // Otherwise the text is compared with each word's window name, lowered. "VERY HIGH"
            // lowers to "very high", which is no word, but it matches the lowered name of
            // very-high's item, so the text becomes "very-high".
            for (const auto& [word, index] : QualityWords()) {
                if (lower == LowerCase(kQualityItems[index])) {
                    text = word;
                    return {};
                }
            }
            return "the slide size must be normal, high, very-high or default, not " + text;
        },
        "");
}

// The routes of vector slides by their words: pages (the office's PDF
// pages) and metafile (the metafile player), in any letter case.
CLI::Validator VectorWord() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::string lower = LowerCase(text);
            // Only these two words pass. The text leaves the transform in lower case, so the
            // flag's callback can compare it exactly with "metafile".
            if (lower == "pages" || lower == "metafile") {
                text = lower;
                return {};
            }
            return "the vector route must be pages or metafile, not " + text;
        },
        "");
}

// Called once for convert and once for watch with the same CliArguments. Both bind the same
// fields, and since only one subcommand is parsed, only its values are set.
void AddConvertOptions(CLI::App& command, CliArguments& args) {
    ConversionOptions& o = args.options;
    command.add_option("-o,--output-dir", args.outputDir, "Folder of the PDF files (default: ~/Export/)")
        ->type_name("DIR");
    // The callback runs after the QualityWord transform has made the text a valid word, so the
    // dereference of QualityIndexOf's result finds a value.
    command.add_option_function<std::string>(
               "-q,--quality",
               [&o](const std::string& word) { o.qualityIndex = *QualityIndexOf(word); },
               "Slide size: normal (640x480), high (800x600), very-high (1024x768), "
               "default (the slide's own size); default: normal")
        ->transform(QualityWord())
        ->type_name("WORD");
    command.add_flag("--toc", o.addToc, "Add an outline entry with each slide's title");
    // A flag with an optional word (--vector, --vector=metafile): it never
    // takes the next argument, a file, for its value.
    const std::string vectorHelp =
        "Vector slides: each slide as vector drawing with real, selectable text and embedded fonts. "
        "--vector takes the office's own PDF drawing of each slide; --vector=metafile plays each "
        "slide's metafile instead (a slide that cannot be drawn so is placed as a picture)";
    // The braces give the flag's value when it stands alone, so --vector yields "pages", while
    // --vector=metafile passes its own word through the transform. Each value then reaches the
    // callback, which turns vector slides on. Any word but metafile selects OfficePages.
    command.add_flag("--vector{pages}", vectorHelp)
        ->transform(VectorWord())
        ->each([&o](const std::string& word) {
            o.vectorSlides = true;
            o.vectorRoute = word == "metafile" ? VectorRoute::MetafilePlayer : VectorRoute::OfficePages;
        });
    command.add_flag("--tagged", o.tagged,
                     "Tagged PDF: a structure for screen readers, each slide read in order with its title, text, "
                     "pictures, notes and links (not with --vector=metafile)");
    // No field is bound here. The callback runs only when the flag is given, so addSlideNotes
    // keeps its default otherwise.
    command.add_flag_callback("--no-notes", [&o] { o.addSlideNotes = false; },
                              "Do not add the slide notes as note annotations");
    command.add_option("--author", o.author, "Document author");
    command.add_option("--creator", o.creator, "Document creator");
    command.add_flag("--full-screen", o.fullScreen, "Open the PDF in full-screen mode");
    command.add_flag("--animation", o.animation, "Dissolve transition between pages");
    command.add_flag("--hide-toolbar", o.hideToolBar, "Hide the viewer's menu bar and tool bar");
    command.add_flag("--encrypt", o.encrypt, "Protect the PDF with encryption (rc4-128 unless --encryption names another)");
    command.add_option_function<std::string>(
               "--encryption",
               [&o](const std::string& word) {
                   // The check has already accepted the word, so EncryptionLevelOf yields a level.
                   // Choosing a method also sets encrypt.
                   o.encryptionLevel = *EncryptionLevelOf(word);
                   o.encrypt = true;
               },
               "Encryption method: rc4-40, rc4-128 (default), aes-128 or aes-256 (implies --encrypt)")
        ->check(EncryptionWord())
        ->type_name("METHOD");
    // A password asks for protection: giving one turns the encryption on.
    command.add_option_function<std::string>(
               "--user-password",
               [&o](const std::string& password) {
                   // Stored as typed. EncodePasswords turns it into bytes after parsing, once
                   // --encryption has been read wherever it stands.
                   o.userPassword = password;
                   o.encrypt = true;
               },
               "Password to open the PDF (implies --encrypt)")
        ->type_name("PW");
    command.add_option_function<std::string>(
               "--owner-password",
               [&o](const std::string& password) {
                   o.ownerPassword = password;
                   o.encrypt = true;
               },
               "Password for full access (implies --encrypt)")
        ->type_name("PW");
    command.add_flag("--open", o.openAfterConversion, "Open each PDF when it is finished");
    // The Range's description is emptied so that the help shows only the range written in the
    // option's own text.
    command.add_option("-j,--jobs", args.jobs,
                       "Files converted at once, each with its own office process (1 to 64; default: 1)")
        ->check(CLI::Range(1, 64).description(""))
        ->type_name("N");
    // When the option is absent, renderAhead stays -1 and ConfigureRun keeps the run's own choice;
    // the range never lets -1 be typed.
    command.add_option("--render-ahead", args.renderAhead,
                       "Extra office processes that render the slides of each file ahead (0 to 8; default: 0)")
        ->check(CLI::Range(0, 8).description(""))
        ->type_name("N");
    // Kept in seconds as a double; ConfigureRun converts it to milliseconds.
    command.add_option("--timeout", args.timeoutSeconds,
                       "Time limit of each office call, in seconds (at most 86400; default: 60)")
        ->check(TimeoutSeconds())
        ->type_name("SECONDS");
    command.add_option("--start-timeout", args.startTimeoutSeconds,
                       "Time limit of the office's start, in seconds (at most 86400; default: 120)")
        ->check(TimeoutSeconds())
        ->type_name("SECONDS");
    command.add_flag("--keep-partial", args.keepPartial,
                     "When a file fails midway, keep the pages made so far as its PDF");
}

// An address the service can listen on.
CLI::Validator ListenAddressCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (ParseListenAddress(text)) return {};
            return "the address must be HOST:PORT, [IPV6]:PORT or :PORT with a port of 0 to 65535, not " + text;
        },
        "");
}

void AddServeOptions(CLI::App& command, ServeArguments& serve) {
    // The callback parses the text again after the check has accepted it, so the dereference has a
    // value.
    command.add_option_function<std::string>(
               "--listen", [&serve](const std::string& text) { serve.listen = *ParseListenAddress(text); },
               "Address and port to listen on (default: 127.0.0.1:3000, this machine only)")
        ->check(ListenAddressCheck())
        ->type_name("ADDR:PORT");
    command.add_option("--offices", serve.offices, "Office processes converting at once (1 to 64; default: 2)")
        ->check(CLI::Range(1, 64).description(""))
        ->type_name("N");
    command.add_option("--queue", serve.queueCap,
                       "Requests that may wait for an office; more are refused with 429 (0 to 10000; default: 16)")
        ->check(CLI::Range(0, 10000).description(""))
        ->type_name("N");
    command.add_option("--request-timeout", serve.requestTimeoutSeconds,
                       "Time limit of a request from its connection to its answer, in seconds: headers, upload, "
                       "queue wait and conversion; an upload not complete by then gets 408, a conversion not "
                       "done 503 (at most 86400; default: 30)")
        ->check(TimeoutSeconds())
        ->type_name("SECONDS");
    command.add_option("--timeout", serve.callTimeoutSeconds,
                       "Time limit of each office call, in seconds (at most 86400; default: 60)")
        ->check(TimeoutSeconds())
        ->type_name("SECONDS");
    command.add_option("--start-timeout", serve.startTimeoutSeconds,
                       "Time limit of an office's start, in seconds (at most 86400; default: 120)")
        ->check(TimeoutSeconds())
        ->type_name("SECONDS");
    command.add_option("--max-upload", serve.maxUploadMegabytes,
                       "Largest request, in megabytes; larger ones are refused with 413 (1 to 4096; default: 100)")
        ->check(CLI::Range(1, 4096).description(""))
        ->type_name("MB");
    command.add_option("--restart-after", serve.restartAfter,
                       "Conversions after which an office process is replaced by a fresh one, started while it "
                       "still converts; each office draws its own number between 3/4 of N and N, so that "
                       "offices are not replaced together (0: never; default: 10)")
        ->check(CLI::Range(0, 1000000).description(""))
        ->type_name("N");
    // Unlike the timeout check, this Range also admits 0, as well as fractions up to 86400.
    command.add_option("--drain-delay", serve.drainDelaySeconds,
                       "After SIGTERM, seconds for which /ready answers 503 while requests are still taken, so "
                       "that a load balancer stops sending first; then the listener closes and the requests "
                       "taken are answered (SIGINT stops at once; at most 86400; default: 5)")
        ->check(CLI::Range(0.0, 86400.0).description(""))
        ->type_name("SECONDS");
    command.add_option("--token-file", serve.tokenFile,
                       "File holding the token that POST /convert must show as \"Authorization: Bearer TOKEN\"")
        ->type_name("FILE");
}

}  // namespace

// Builds the three subcommands over one CliArguments, parses, records which subcommand ran, and
// then applies the checks that need the whole line: the option conflict, then password encoding.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CliArguments parsed;
    CLI::App app{"Slidemint converts presentations (.ppt, .pps, .pptx, .ppsx, .pptm, .odp) into PDF documents, "
                 "one page per slide, rendered by LibreOffice Impress.",
                 "slidemint"};
    // CLI11 handles --version as a parse exit. It throws, and app.exit then writes the text with
    // code 0.
    app.set_version_flag("--version", std::string("slidemint ") + SLIDEMINT_VERSION);
    // Exactly one subcommand must be given; none or two is a usage error.
    app.require_subcommand(1);

    CLI::App* convert = app.add_subcommand("convert", "Convert presentations and folders of presentations");
    AddConvertOptions(*convert, parsed);
    convert->add_option("FILE|DIR", parsed.inputs, "Presentation files, or folders searched for presentations")
        ->required();

    CLI::App* watch = app.add_subcommand("watch", "Convert every new presentation that appears in a folder");
    AddConvertOptions(*watch, parsed);
    // expected(1) limits watch to a single folder, which RunWatch reads as inputs.front().
    watch->add_option("DIR", parsed.inputs, "The folder to watch")->required()->expected(1);

    CLI::App* serve = app.add_subcommand("serve", "Convert presentations sent over HTTP (POST /convert)");
    AddServeOptions(*serve, parsed.serve);

    // CLI11's vector overload of parse takes the arguments last first and pops them from the back,
    // so the list is reversed to keep the typed order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    ParseResult result;
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out, err;
        // app.exit prints the help, version or error to the streams and returns the error's code:
        // 0 for --help and --version. Any other code is mapped to 2.
        result.exitCode = app.exit(error, out, err) == 0 ? 0 : 2;
        result.output = out.str() + err.str();
        return result;
    }
    // Since exactly one subcommand was required, only one of these three tests holds.
    if (convert->parsed()) parsed.command = CliArguments::Command::Convert;
    if (watch->parsed()) parsed.command = CliArguments::Command::Watch;
    if (serve->parsed()) parsed.command = CliArguments::Command::Serve;
    // Checked after parsing, because --tagged and --vector may come in either order.
    if (const std::string conflict = OptionsConflict(parsed.options); !conflict.empty()) {
        result.output = "--tagged with --vector=metafile: " + conflict + "\n";
        result.exitCode = 2;
        return result;
    }
    if (const std::string refused = EncodePasswords(parsed.options); !refused.empty()) {
        result.output = refused + "\nRun with --help for more information.\n";
        result.exitCode = 2;
        return result;
    }
    // arguments is set only on success, which is how RunCommandLine tells a run from text to
    // print.
    result.arguments = parsed;
    return result;
}

}  // namespace slidemint
