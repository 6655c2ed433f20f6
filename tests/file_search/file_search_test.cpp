// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/file_search/file_search.hpp"
#include "app/file_search/presentation_files.hpp"

namespace slidemint {
namespace {

namespace fs = std::filesystem;

class FileSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps concurrent test processes apart, and removing
        // the folder first clears anything left over.
        root_ = fs::temp_directory_path() / ("slidemint-search-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (const char* file : {"b.ppt", "A.PPT", "notes.txt", "deck.pptx", "sub2/z.ppt",
                                 "sub1/m.ppt", "sub1/deep/x.ppt", "sub1/deep/y.pps"}) {
            fs::create_directories((root_ / file).parent_path());
            std::ofstream(root_ / file) << "x";
        }
        // A folder named like a presentation, so that only files are reported.
        fs::create_directories(root_ / "folder.ppt");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Paths relative to the root, in the order the search reports them.
    std::vector<std::string> run(TFileSearch& search) {
        std::vector<std::string> found;
        const std::string prefix = root_.string() + "/";
        search.OnFileFind = [&](const std::string& folder, const TSearchRec& entry) {
            // Folders come with a trailing slash, so cutting the root prefix leaves paths such as
            // "sub1/" ahead of the name.
            found.push_back(folder.substr(prefix.size()) + entry.Name);
        };
        search.Execute();
        return found;
    }

    fs::path root_;
};

TEST_F(FileSearchTest, ParentFilesComeBeforeSubfolderFilesDepthFirst) {
    TFileSearch search;
    search.SearchFile = root_.string() + "/*.ppt";
    std::vector<std::string> folders;
    bool finished = false;
    search.OnChangeFolder = [&](const std::string& folder, const TSearchRec&) { folders.push_back(folder); };
    search.OnFinish = [&] { finished = true; };
    // The files of a folder come before its subfolders, which are walked depth first in name
    // order. y.pps and the folder.ppt directory are left out.
    EXPECT_EQ(run(search), (std::vector<std::string>{"A.PPT", "b.ppt", "sub1/m.ppt",
                                                     "sub1/deep/x.ppt", "sub2/z.ppt"}));
    EXPECT_TRUE(finished);
    // folder.ppt is still entered as a folder, though it yields no file.
    ASSERT_EQ(folders.size(), 5U);  // root, folder.ppt, sub1, sub1/deep, sub2
    EXPECT_EQ(folders.front(), root_.string() + "/");
}

TEST_F(FileSearchTest, OptionsLimitTheSearch) {
    struct Case {
        const char* mask;
        bool recurse;
        std::vector<std::string> expected;
    };
    // A ";" list applies in the folder of the first mask, and results come in name order, not mask
    // order. "?" stands for exactly one character, so "*.pp?" misses deck.pptx. A folder that does
    // not exist yields nothing.
    const Case cases[] = {
        {"/*.ppt", false, {"A.PPT", "b.ppt"}},
        {"/*.pp?", false, {"A.PPT", "b.ppt"}},
        {"/*.txt;*.pptx", false, {"deck.pptx", "notes.txt"}},
        {"/sub1/*.pps;*.ppt", true, {"m.ppt", "deep/x.ppt", "deep/y.pps"}},
        {"/sub1/*.pps", true, {"deep/y.pps"}},
        {"/nothing/*.ppt", true, {}},
    };
    for (const Case& c : cases) {
        TFileSearch search;
        search.SearchFile = root_.string() + c.mask;
        search.RecurseSubFolders = c.recurse;
        std::vector<std::string> found = run(search);
        // For masks under sub1, the five characters "sub1/" are cut so that the paths are relative
        // to it.
        if (std::string(c.mask).rfind("/sub1/", 0) == 0)
            for (auto& path : found) path.erase(0, 5);
        EXPECT_EQ(found, c.expected) << c.mask;
    }
}

TEST_F(FileSearchTest, StopEndsTheSearchEarly) {
    TFileSearch search;
    search.SearchFile = root_.string() + "/*.ppt";
    search.Stop = true;  // cleared by Execute
    int calls = 0;
    // Stop set before Execute is cleared. OnIdle then sets it on its second call, after which no
    // more files are reported.
    search.OnIdle = [&] { search.Stop = ++calls == 2; };
    EXPECT_EQ(run(search), (std::vector<std::string>{"A.PPT", "b.ppt"}));
}

TEST(MatchesMaskTest, WildcardsIgnoreCase) {
    EXPECT_TRUE(MatchesMask("Talk.PPT", "*.ppt"));
    EXPECT_TRUE(MatchesMask("a.b.ppt", "*.ppt"));
    EXPECT_FALSE(MatchesMask("talk.pptx", "*.ppt"));
    EXPECT_TRUE(MatchesMask("t1.ppt", "t?.ppt"));
    EXPECT_FALSE(MatchesMask("t12.ppt", "t?.ppt"));
}

TEST(MatchesMaskTest, AListMatchesWhenAnyOfItsMasksDoes) {
    const std::pair<const char*, bool> cases[] = {
        {"Talk.PPT", true}, {"talk.pptx", true}, {"talk.odp", true}, {"talk.ppsx", false},
        {"talk.txt", false}, {"talk", false}, {"", false}};
    // The empty mask between ";;" matches nothing, not even an empty name.
    for (const auto& [name, matches] : cases) EXPECT_EQ(MatchesMask(name, "*.ppt;*.pptx;;*.odp"), matches) << name;
}

TEST(PresentationFilesTest, EveryFormatOfTheListWhateverItsCase) {
    EXPECT_EQ(PresentationMask(), "*.ppt;*.pps;*.pptx;*.ppsx;*.pptm;*.odp");
    const std::pair<const char*, bool> cases[] = {
        {"/d/Talk.ppt", true},  {"/d/Talk.PPS", true},   {"/d/Q3.review.pptx", true}, {"/d/Show.PpSx", true},
        {"macros.pptm", true},  {"/d/open.ODP", true},   {"/d/deck.ppt.txt", false},  {"/d/deck.potx", false},
        {"/d/deck.key", false}, {"/d.ppt/notes", false}, {"/d/pptx", false},          {"/d/deck.odt", false}};
    // Only the extension of the last path part counts. "/d.ppt/notes", "/d/pptx" and
    // "deck.ppt.txt" are rejected, and "Q3.review.pptx" is accepted.
    for (const auto& [path, accepted] : cases) EXPECT_EQ(IsPresentationFile(path), accepted) << path;
}

}  // namespace
}  // namespace slidemint
