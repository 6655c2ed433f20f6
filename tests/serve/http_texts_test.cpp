// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/serve/access_token.hpp"
#include "app/serve/content_disposition.hpp"
#include "app/serve/json_error.hpp"
#include "app/serve/request_log.hpp"
#include "app/serve/serve_arguments.hpp"
#include "app/serve/serve_error.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace slidemint {
namespace {

// The messages cover quotes, backslashes, control bytes, and non-ASCII bytes, both valid and
// invalid. Each must come out as a single-line object whose only member is "error".
TEST(JsonErrorBody, IsOneLineOfValidJsonWhateverTheMessage) {
    const std::string messages[] = {"plain", "quote \" and \\ backslash", "line\nbreak\r\ttab\x01\x7F",
                                    "caf\xC3\xA9 \xE5\xAF\x86", "bad \xFF\xC3 bytes \xED\xA0\x80"};
    for (const std::string& message : messages) {
        const std::string body = JsonErrorBody(message);
        ASSERT_EQ(body.back(), '\n');
        EXPECT_EQ(body.find('\n'), body.size() - 1) << body;
        const nlohmann::json parsed = nlohmann::json::parse(body);
        ASSERT_TRUE(parsed.contains("error"));
        EXPECT_EQ(parsed.size(), 1u);
        // Messages with invalid bytes cannot come back unchanged, since those bytes are replaced.
        // All others must round-trip exactly.
        if (message.find('\xFF') == std::string::npos) {
            EXPECT_EQ(parsed["error"].get<std::string>(), message);
        }
    }
    // A lone invalid byte becomes one fixed three-byte replacement sequence.
    EXPECT_EQ(nlohmann::json::parse(JsonErrorBody("bad \xFF"))["error"], "bad \xEF\xBF\xBD");
}

TEST(ContentDisposition, TheClientsBaseNameBecomesAPdfNameThatChoosesNoPath) {
    // In these cases, folders cut at either slash kind, and so does the backslash inside
    // "a\"b\\c". Everything from the first dot is dropped. A quote, CR, LF or % each becomes '_'.
    // An empty base name gives "presentation.pdf". Each non-ASCII character becomes one '_'. When
    // the name is valid UTF-8, a percent-encoded filename* is added; when it is invalid, there is
    // none.
    const std::pair<std::string, std::string> cases[] = {
        {"Talk.ppt", "attachment; filename=\"Talk.pdf\""},
        {"Talk.v2.pptx", "attachment; filename=\"Talk.pdf\""},
        {"../../etc/passwd.ppt", "attachment; filename=\"passwd.pdf\""},
        {"C:\\Users\\ana\\Deck.odp", "attachment; filename=\"Deck.pdf\""},
        {"a\"b\\c;d.ppt", "attachment; filename=\"c;d.pdf\""},
        {"quo\"te\r\nX-Evil: 1.ppt", "attachment; filename=\"quo_te__X-Evil: 1.pdf\""},
        {"100%.ppt", "attachment; filename=\"100_.pdf\""},
        {"", "attachment; filename=\"presentation.pdf\""},
        {".ppt", "attachment; filename=\"presentation.pdf\""},
        {"folder/", "attachment; filename=\"presentation.pdf\""},
        {"Caf\xC3\xA9.ppt", "attachment; filename=\"Caf_.pdf\"; filename*=UTF-8''Caf%C3%A9.pdf"},
        {"\xE5\xAF\x86 x.ppt", "attachment; filename=\"_ x.pdf\"; filename*=UTF-8''%E5%AF%86%20x.pdf"},
        {"bad\xFF.ppt", "attachment; filename=\"bad_.pdf\""},
    };
    for (const auto& [client, expected] : cases) EXPECT_EQ(PdfContentDisposition(client), expected) << client;
}

TEST(AccessToken, ComparesWholeTokensOnly) {
    // Tokens must match in every byte and in length.
    EXPECT_TRUE(TokensEqual("s3cret", "s3cret"));
    EXPECT_FALSE(TokensEqual("s3creT", "s3cret"));
    EXPECT_FALSE(TokensEqual("s3cre", "s3cret"));
    EXPECT_FALSE(TokensEqual("s3crets", "s3cret"));
    EXPECT_FALSE(TokensEqual("", "s3cret"));
    // The string is seven bytes with a trailing NUL. The comparison goes by length, not by
    // C-string end.
    EXPECT_FALSE(TokensEqual(std::string("s3cret\0", 7), "s3cret"));
    EXPECT_TRUE(AuthorizationShowsToken("Bearer s3cret", "s3cret"));
    // The scheme is matched without regard to case, and spaces around the token are ignored.
    EXPECT_TRUE(AuthorizationShowsToken("bearer  s3cret ", "s3cret"));
    EXPECT_FALSE(AuthorizationShowsToken("Basic s3cret", "s3cret"));
    // A bare token with no Bearer scheme is refused.
    EXPECT_FALSE(AuthorizationShowsToken("s3cret", "s3cret"));
    EXPECT_FALSE(AuthorizationShowsToken("", "s3cret"));
}

TEST(AccessToken, TheTokenFileIsTrimmedAndMustHoldOneToken) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "slidemint-token-test";
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    // Whitespace around the token is trimmed.
    EXPECT_EQ(ReadAccessToken(write("good", "  s3cret\n")), "s3cret");
    // An empty file, a whitespace-only file, two tokens, and a missing file each throw a
    // ServeError whose text names the path.
    for (const std::string& path : {write("empty", ""), write("blank", " \n\t\n"), write("two", "a b\n"),
                                    (folder / "missing").string()}) {
        try {
            ReadAccessToken(path);
            ADD_FAILURE() << "accepted " << path;
        } catch (const ServeError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
    // The folder is removed so that a rerun starts empty.
    std::filesystem::remove_all(folder);
}

TEST(RequestLog, OneLinePerRequestEvenForAForgedPath) {
    // Seconds are printed to three decimals: 2.3456 becomes 2.346.
    EXPECT_EQ(RequestLogLine({"POST", "/convert", 200, 81234, 2.3456, 12}),
              "POST /convert 200 81234 bytes 2.346 s 12 slides");
    // Inside the path, a newline becomes %0A and a space becomes %20, so a forged path stays on
    // one line.
    EXPECT_EQ(RequestLogLine({"GET", "/a\nGET /b 200", 404, 10, 0, 0}),
              "GET /a%0AGET%20/b%20200 404 10 bytes 0.000 s 0 slides");
}

TEST(ListenAddress, HostAndPortAreRead) {
    EXPECT_EQ(ParseListenAddress("127.0.0.1:8080"), (ListenAddress{"127.0.0.1", 8080}));
    EXPECT_EQ(ParseListenAddress("0.0.0.0:80"), (ListenAddress{"0.0.0.0", 80}));
    EXPECT_EQ(ParseListenAddress("localhost:0"), (ListenAddress{"localhost", 0}));
    EXPECT_EQ(ParseListenAddress("[::1]:65535"), (ListenAddress{"::1", 65535}));
    // An empty host means 127.0.0.1.
    EXPECT_EQ(ParseListenAddress(":9000"), (ListenAddress{"127.0.0.1", 9000}));
    // The bad inputs are: no port, an empty port, a port past 65535, a negative port, a non-digit
    // port, a space in the host, an unclosed bracket, a non-IPv6 host in brackets, and an empty
    // string.
    for (const char* bad : {"8080", "host:", "host:65536", "host:-1", "host:8o", "a b:1", "[::1:80", "[x]:80", ""}) {
        EXPECT_FALSE(ParseListenAddress(bad)) << bad;
    }
    // The text form puts the brackets back around an IPv6 host.
    EXPECT_EQ(ListenAddressText({"::1", 80}), "[::1]:80");
}

}  // namespace
}  // namespace slidemint
