// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the values of SystemEnvironment from the running system.

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <sys/time.h>

#include "platform/system_environment.hpp"

namespace slidemint {
namespace {

// Reads the clock, the time-zone bias, the screen resolution and the locale's date, time and
// number formats from the host for SystemEnvironment. The public functions share no state and may
// be called in any order. The time functions go through localtime_r and mktime. The resolution
// tries an environment variable, then the X display through a libX11 opened at run time, then the
// fixed 96. The format functions open a private copy of the user's locale with newlocale, read
// nl_langinfo_l strings and free it before returning. Values that are empty, unreadable or out of
// range leave the defaults of the returned structs in place.
constexpr int defaultScreenPPI = 96;

std::tm localTimeOf(std::time_t moment) {
    std::tm result{};
    localtime_r(&moment, &result);
    return result;
}

// Mid-January and mid-July of this year, local time.
long gmtOffsetOn(int month) {
    std::time_t now = std::time(nullptr);
    std::tm probe = localTimeOf(now);
    probe.tm_mon = month - 1;
    probe.tm_mday = 15;
    probe.tm_hour = 12;
    probe.tm_isdst = -1;
    // mktime normalises the edited fields, and tm_isdst of -1 lets it decide whether daylight
    // saving applies on that day, so the tm_gmtoff read back belongs to the probed month.
    std::time_t moment = std::mktime(&probe);
    return localTimeOf(moment).tm_gmtoff;
}

int parsePositive(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // Only a whole decimal string with nothing after it and a value from 1 to 9999 is accepted, so
    // "120" gives 120 while "120dpi", "0" or "-5" give 0, which callers treat as unset.
    return (*end == '\0' && value > 0 && value < 10000) ? static_cast<int>(value) : 0;
}

// The X display's resolution: the Xft.dpi resource when set, else the
// screen's pixel width over its physical width. libX11 is loaded only when
// a display is named, so the program runs without it.
int xDisplayPPI() {
    if (!std::getenv("DISPLAY")) return 0;
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return 0;
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using ScreenValue = int (*)(void*, int);
    using DefaultScreen = int (*)(void*);
    using ResourceString = char* (*)(void*);
    auto open = reinterpret_cast<OpenDisplay>(dlsym(library, "XOpenDisplay"));
    auto close = reinterpret_cast<CloseDisplay>(dlsym(library, "XCloseDisplay"));
    auto widthPixels = reinterpret_cast<ScreenValue>(dlsym(library, "XDisplayWidth"));
    auto widthMM = reinterpret_cast<ScreenValue>(dlsym(library, "XDisplayWidthMM"));
    auto defaultScreen = reinterpret_cast<DefaultScreen>(dlsym(library, "XDefaultScreen"));
    auto resources = reinterpret_cast<ResourceString>(dlsym(library, "XResourceManagerString"));
    int ppi = 0;
    // A null name opens the display named by DISPLAY; if any looked-up symbol is missing, its step
    // is skipped instead of calling through a null pointer.
    void* display = (open && close) ? open(nullptr) : nullptr;
    if (display) {
        if (resources) {
            const char* text = resources(display);
            const char* key = text ? std::strstr(text, "Xft.dpi:") : nullptr;
            // Skips the eight characters of "Xft.dpi:" and rounds the number after it, so
            // "Xft.dpi:\t144" gives 144 because atof skips the leading blank.
            if (key) ppi = static_cast<int>(std::lround(std::atof(key + 8)));
        }
        if (ppi <= 0 && widthPixels && widthMM && defaultScreen) {
            int screen = defaultScreen(display);
            int millimetres = widthMM(display, screen);
            // Pixels over millimetres, times 25.4 millimetres per inch: a 1920-pixel screen 508 mm
            // wide gives 1920 * 25.4 / 508 = 96.
            if (millimetres > 0) ppi = static_cast<int>(std::lround(widthPixels(display, screen) * 25.4 / millimetres));
        }
        close(display);
    }
    // The library is closed only after the display, because the close function lives inside it.
    dlclose(library);
    // Same range as parsePositive; 0 tells systemScreenPPI to try the next source.
    return ppi > 0 && ppi < 10000 ? ppi : 0;
}

void eraseAll(std::string& text, const std::string& piece) {
    // Each search restarts at the beginning, so a piece that forms anew across an erased gap is
    // removed as well.
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece))
        text.erase(at, piece.size());
}

// Removes the time conversions from a date-and-time pattern.
std::string dateConversionsOnly(std::string pattern) {
    // Strips every listed time conversion: "%a %d %b %Y %T %Z" becomes "%a %d %b %Y  " before the
    // cleanup below turns it into "%a %d %b %Y".
    for (const char* conversion : {"%r", "%T", "%X", "%R", "%H", "%I", "%M", "%S", "%p", "%Z", "%z"})
        eraseAll(pattern, conversion);
    // A spelled-out "%H:%M:%S" leaves "::" once its three conversions are gone, and this removes
    // it.
    eraseAll(pattern, "::");
    std::string collapsed;
    // Keeps a space only after a non-space, which drops leading spaces and collapses runs of
    // spaces to one.
    for (char c : pattern)
        if (!(c == ' ' && (collapsed.empty() || collapsed.back() == ' '))) collapsed.push_back(c);
    while (!collapsed.empty() && (collapsed.back() == ' ' || collapsed.back() == ':')) collapsed.pop_back();
    return collapsed;
}

std::string withoutSeconds(std::string pattern) {
    // ":%S" and ".%S" are tried before a bare "%S", so the separator goes with the seconds:
    // "%H:%M:%S" becomes "%H:%M".
    for (const char* seconds : {":%S", ".%S", "%S"}) eraseAll(pattern, seconds);
    // "%r" and "%T" include seconds without spelling out "%S", so they are replaced by explicit
    // patterns that leave them out.
    if (pattern == "%r") return "%I:%M %p";
    if (pattern == "%T") return "%H:%M";
    return pattern;
}

}  // namespace

LocalDateTime systemLocalNow() {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local = localTimeOf(now.tv_sec);
    // tm_year counts from 1900 and tm_mon from 0; microseconds are cut down to whole milliseconds.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, local.tm_sec, static_cast<int>(now.tv_usec / 1000)};
}

int systemTimeZoneBiasMinutes() {
    // Reloads the TZ setting, so the probes below use the current zone.
    tzset();
    // Standard time is the smaller of the two offsets (daylight saving adds).
    long january = gmtOffsetOn(1);
    long july = gmtOffsetOn(7);
    long standardOffset = january < july ? january : july;
    // The bias has the opposite sign of the UTC offset: +5:30 (19800 s) gives -330, and a zone
    // five hours behind UTC gives 300.
    return static_cast<int>(-standardOffset / 60);
}

int systemScreenPPI() {
    // An explicit environment setting wins over anything read from the display.
    if (int fromEnvironment = parsePositive(std::getenv("SLIDEMINT_SCREEN_PPI"))) return fromEnvironment;
    if (int fromDisplay = xDisplayPPI()) return fromDisplay;
    return defaultScreenPPI;
}

DateTimeFormats systemDateTimeFormats() {
    DateTimeFormats formats;
    // The empty locale name takes the user's LC_TIME setting from the environment; on failure the
    // defaults are returned.
    locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (!user) return formats;
    std::string date = nl_langinfo_l(D_FMT, user);
    std::string time = nl_langinfo_l(T_FMT, user);
    std::string dateTime = nl_langinfo_l(D_T_FMT, user);
    // The nl_langinfo_l results are copied into std::string first, because their storage belongs
    // to the locale object being freed here.
    freelocale(user);
    // Each format is replaced only when the locale supplies a non-empty string.
    if (!date.empty()) formats.shortDate = date;
    if (!time.empty()) {
        formats.longTime = time;
        formats.shortTime = withoutSeconds(time);
    }
    // The long date is the combined date-and-time pattern with its time conversions stripped.
    std::string longDate = dateConversionsOnly(dateTime);
    if (!longDate.empty()) formats.longDate = longDate;
    formats.localeName = "";
    return formats;
}

namespace {

// The text between the hours and the minutes of a time pattern ("%H:%M").
std::string timeSeparatorOf(const std::string& pattern) {
    // Finds the first hour letter after the first '%' and takes what lies before the next '%':
    // "%H:%M:%S" gives ":" and "%Hh%M" gives "h"; ":" is the fallback when no hour letter or later
    // conversion exists.
    const auto hours = pattern.find_first_of("HIkl", pattern.find('%'));
    if (hours == std::string::npos || hours + 1 >= pattern.size()) return ":";
    const auto minutes = pattern.find('%', hours + 1);
    if (minutes == std::string::npos) return ":";
    return pattern.substr(hours + 1, minutes - hours - 1);
}

}  // namespace

NumberFormats systemNumberFormats() {
    NumberFormats formats;
    // LC_TIME is opened too, because the time separator comes from T_FMT.
    locale_t user = newlocale(LC_NUMERIC_MASK | LC_MONETARY_MASK | LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (!user) return formats;
    formats.thousandSeparator = nl_langinfo_l(THOUSEP, user);
    formats.decimalSeparator = nl_langinfo_l(RADIXCHAR, user);
    formats.timeSeparator = timeSeparatorOf(nl_langinfo_l(T_FMT, user));
    // CRNCYSTR starts with "-", "+" or "." telling where the symbol stands.
    const std::string currency = nl_langinfo_l(CRNCYSTR, user);
    // The leading position character is dropped, so "-$" gives "$"; a value of one character or
    // fewer gives an empty string.
    formats.currencyString = currency.size() > 1 ? currency.substr(1) : "";
    freelocale(user);
    return formats;
}

}  // namespace slidemint
