// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "platform/code_page.hpp"
#include "platform/system_environment.hpp"
#include "test_support.hpp"

namespace slidemint {
namespace {

using testing::FixedEnvironment;

// Runs with the values pinned by FixedEnvironment, so date, zone and formats are predictable.
class SystemEnvironmentTest : public FixedEnvironment {};

// Each value read back is one set in FixedEnvironment::SetUp. An unknown code page name is refused
// with std::invalid_argument.
TEST_F(SystemEnvironmentTest, EveryValueCanBeFixed) {
    SystemEnvironment& environment = SystemEnvironment::current();
    EXPECT_EQ(environment.now(), (LocalDateTime{2024, 3, 5, 14, 7, 9, 0}));
    EXPECT_EQ(environment.timeZoneBiasMinutes(), -60);
    EXPECT_EQ(environment.screenPPI(), 96);
    EXPECT_EQ(environment.codePage(), "CP1252");
    EXPECT_EQ(environment.dateTimeFormats().shortDate, "%d.%m.%Y");
    EXPECT_THROW(environment.setCodePage("NO-SUCH-CODE-PAGE"), std::invalid_argument);
}

TEST_F(SystemEnvironmentTest, FormatsDatesWithTheFixedPatterns) {
    SystemEnvironment& environment = SystemEnvironment::current();
    struct Case {
        LocalDateTime moment;
        const char* pattern;
        const char* expected;
    };
    // 2024 is a leap year, so 29 February is day 060. The Unix epoch fell on a Thursday, and an
    // empty pattern gives an empty result.
    const Case cases[] = {
        {{2024, 2, 29, 0, 0, 0, 0}, "%A %j", "Thursday 060"},
        {{1999, 12, 31, 23, 59, 58, 0}, "%Y%m%d%H%M%S", "19991231235958"},
        {{1970, 1, 1, 0, 0, 0, 0}, "%a %b", "Thu Jan"},
        {{2023, 10, 1, 9, 5, 0, 0}, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(environment.formatDateTime(c.pattern, c.moment), c.expected);
}

TEST_F(SystemEnvironmentTest, SystemValuesAreSane) {
    // The fixture values are undone first. The system* functions read the real machine, so only
    // plausible ranges are checked, and the short time pattern must not show seconds.
    SystemEnvironment::current().resetToSystem();
    const int bias = systemTimeZoneBiasMinutes();
    EXPECT_GE(bias, -14 * 60);
    EXPECT_LE(bias, 12 * 60);
    EXPECT_GT(systemScreenPPI(), 0);
    const DateTimeFormats formats = systemDateTimeFormats();
    EXPECT_FALSE(formats.shortDate.empty());
    EXPECT_FALSE(formats.longDate.empty());
    EXPECT_EQ(formats.shortTime.find("%S"), std::string::npos);
}

TEST_F(SystemEnvironmentTest, NumberFormatsComeFromTheUsersLocaleNotTheProcesssOne) {
    NumberFormats fixed;
    fixed.decimalSeparator = ",";
    SystemEnvironment::current().setNumberFormats(fixed);
    // A fixed set of number formats replaces the system ones until TearDown resets the
    // environment.
    EXPECT_EQ(SystemEnvironment::current().numberFormats(), fixed);

    locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    // The test needs the German locale to exist, and skips instead of failing where it is missing.
    if (!german) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    freelocale(german);
    // LC_ALL is saved and restored, or unset again if it was absent, so the change cannot leak
    // into later tests.
    const char* before = std::getenv("LC_ALL");
    const std::string saved = before ? before : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // The system number formats are expected to follow LC_ALL from the environment without the
    // process locale being switched.
    const NumberFormats formats = systemNumberFormats();
    if (before) setenv("LC_ALL", saved.c_str(), 1);
    else unsetenv("LC_ALL");
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");  // the process's locale is left alone
    EXPECT_EQ(formats.decimalSeparator, ",");
    EXPECT_EQ(formats.thousandSeparator, ".");
    EXPECT_EQ(formats.timeSeparator, ":");
    EXPECT_EQ(formats.currencyString, "\u20AC");
}

TEST(CodePageTest, ConvertsBothWays) {
    const CodePage cp1252("CP1252");
    // The CP1252 round trip must give back the same bytes for both the accented letter and the
    // euro sign.
    EXPECT_EQ(cp1252.toUtf16("caf\xE9 \x80"), u"caf\u00E9 \u20AC");
    EXPECT_EQ(cp1252.fromUtf16(u"caf\u00E9 \u20AC"), "caf\xE9 \x80");
    EXPECT_EQ(cp1252.fromUtf16(u"a\u4E2Db\U0001F600c"), "a?b?c");  // unmappable, surrogate pair
    EXPECT_EQ(cp1252.toUtf16("\x81"), u"\u0081");                   // unused byte keeps its value
    // A multi-byte code page must decode two bytes into one UTF-16 unit.
    EXPECT_EQ(CodePage("CP932").toUtf16("\x93\xfa"), u"\u65E5");
    EXPECT_THROW(CodePage("NO-SUCH-CODE-PAGE"), std::invalid_argument);
}

}  // namespace
}  // namespace slidemint
