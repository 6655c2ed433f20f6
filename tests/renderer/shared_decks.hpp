/*
 * Finds the sample decks shared by the suites. The folder comes from SLIDEMINT_SHARED_DECKS when
 * that variable is set and not empty, and from the build's default macro otherwise. The presence
 * check and the path builder both read it afresh on each call, and the skip macro ends the current
 * test when the folder is not a directory.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace slidemint::test {

// The folder of sample presentations shared by the test suites.
inline std::filesystem::path sharedDecksFolder() {
    const char* folder = std::getenv("SLIDEMINT_SHARED_DECKS");
    // An empty variable counts as unset, so SLIDEMINT_SHARED_DECKS= falls back to the default.
    return folder != nullptr && *folder != '\0' ? folder : SLIDEMINT_SHARED_DECKS_DEFAULT;
}

inline bool sharedDecksPresent() { return std::filesystem::is_directory(sharedDecksFolder()); }

// The name is joined onto the folder without checking that the file exists.
inline std::string sharedDeck(const std::string& name) { return (sharedDecksFolder() / name).string(); }

}  // namespace slidemint::test

// Skips the current test when the shared decks are not there.
#define SKIP_WITHOUT_SHARED_DECKS()                                                            \
    do {                                                                                         \
        if (!::slidemint::test::sharedDecksPresent()) {                                          \
            GTEST_SKIP() << "the shared sample decks are missing (looked in "                     \
                         << ::slidemint::test::sharedDecksFolder()                                \
                         << "; set SLIDEMINT_SHARED_DECKS to their folder)";                     \
        }                                                                                        \
    } while (false)
