// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "app/cli/cli_arguments.hpp"

namespace slidemint {
namespace {

// Every serve option lands in its own field. --queue 0 and --restart-after 0 are accepted even
// though they are zero.
TEST(ServeCommandLine, OptionsFillTheServeArguments) {
    const ParseResult parsed =
        ParseCommandLine({"serve", "--listen", "0.0.0.0:9000", "--offices", "3", "--queue", "0", "--request-timeout",
                          "90", "--timeout", "30", "--start-timeout", "200", "--max-upload", "20", "--restart-after",
                          "0", "--token-file", "/etc/slidemint/token"});
    ASSERT_TRUE(parsed.arguments) << parsed.output;
    const ServeArguments& s = parsed.arguments->serve;
    EXPECT_EQ(parsed.arguments->command, CliArguments::Command::Serve);
    EXPECT_EQ(s.listen, (ListenAddress{"0.0.0.0", 9000}));
    EXPECT_EQ(s.offices, 3);
    EXPECT_EQ(s.queueCap, 0);
    EXPECT_EQ(s.requestTimeoutSeconds, 90);
    EXPECT_EQ(s.callTimeoutSeconds, 30);
    EXPECT_EQ(s.startTimeoutSeconds, 200);
    EXPECT_EQ(s.maxUploadMegabytes, 20);
    EXPECT_EQ(s.restartAfter, 0);
    EXPECT_EQ(s.tokenFile, "/etc/slidemint/token");
}

TEST(ServeCommandLine, ListensOnThisMachineOnlyByDefault) {
    const ParseResult parsed = ParseCommandLine({"serve"});
    ASSERT_TRUE(parsed.arguments) << parsed.output;
    EXPECT_EQ(parsed.arguments->serve.listen, (ListenAddress{"127.0.0.1", 3000}));
    EXPECT_TRUE(parsed.arguments->serve.tokenFile.empty());
}

TEST(ServeCommandLine, BadValuesAreUsageErrors) {
    // The cases are: a port with no host, a port above 65535, offices of 0 and 65 (3 is accepted),
    // a negative queue, a zero request timeout, a call timeout above 86400, a zero upload limit, a
    // restart count of -2, the convert option --toc, and a deck given as an argument.
    const std::vector<std::vector<std::string>> cases = {
        {"serve", "--listen", "8080"},         {"serve", "--listen", "host:70000"},
        {"serve", "--offices", "0"},           {"serve", "--offices", "65"},
        {"serve", "--queue", "-1"},            {"serve", "--request-timeout", "0"},
        {"serve", "--timeout", "90000"},       {"serve", "--max-upload", "0"},
        {"serve", "--restart-after", "-2"},    {"serve", "--toc"},
        {"serve", "deck.ppt"},
    };
    for (const std::vector<std::string>& args : cases) {
        const ParseResult parsed = ParseCommandLine(args);
        // args[1] names the failing case in the message.
        EXPECT_FALSE(parsed.arguments) << args[1];
        EXPECT_EQ(parsed.exitCode, 2) << args[1];
        // Every usage error prints some message.
        EXPECT_FALSE(parsed.output.empty());
    }
}

}  // namespace
}  // namespace slidemint
