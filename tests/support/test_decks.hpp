// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>

// The decks the tests convert, gathered at build time into one folder of the
// build tree (target slidemint_test_decks): the small real PowerPoint files of
// tests/decks/apache-poi and the decks LibreOffice makes from the
// repository's sources. A test target that uses them calls
// slidemint_use_test_decks, which defines SLIDEMINT_TEST_DECKS as that folder
// and SLIDEMINT_LONG_DECK_SLIDES.

#if !defined(SLIDEMINT_TEST_DECKS) || !defined(SLIDEMINT_LONG_DECK_SLIDES)
#error "the test target does not call slidemint_use_test_decks"
#endif

namespace slidemint::test_support {

// The folder of the test decks.
inline std::filesystem::path TestDeckFolder() { return SLIDEMINT_TEST_DECKS; }

// A deck of that folder by its file name.
inline std::string TestDeck(const std::string& name) { return (TestDeckFolder() / name).string(); }

// A made deck of many slides, titled "Slide N of kLongDeckSlides", for the
// tests that stop a conversion midway.
inline constexpr const char* kLongDeck = "slidemint-long.ppt";
inline constexpr int kLongDeckSlides = SLIDEMINT_LONG_DECK_SLIDES;

// The progress line once slide number of the long deck is done: "images 3 of 60".
inline std::string LongDeckProgress(int number) {
    return "images " + std::to_string(number) + " of " + std::to_string(kLongDeckSlides);
}

}  // namespace slidemint::test_support
