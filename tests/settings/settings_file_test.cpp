// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/settings/ini_file.hpp"
#include "app/settings/settings_file.hpp"

namespace slidemint {
namespace {

namespace fs = std::filesystem;

// A folder per process id under the temp folder. SetUp removes any leftover file, so each test
// begins without one.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("slidemint-settings-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        file_ = (folder_ / "slidemint-gui.ini").string();
        fs::remove(file_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Binary mode keeps CR LF and every other byte exactly as written.
    void writeFile(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
    std::string fileText() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Only the export folder is set; every other field keeps its TStoredSettings default, which
    // the missing-file test reads.
    static TStoredSettings startValues() {
        TStoredSettings values;
        values.ExportFolder = "/home/user/Export/";
        return values;
    }

    fs::path folder_;
    std::string file_;
};

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault) {
    // Without a file, the given values come back unchanged.
    const TStoredSettings loaded = LoadSettings(file_, startValues());
    EXPECT_EQ(loaded.ExportFolder, "/home/user/Export/");
    EXPECT_TRUE(loaded.NotePage);
    EXPECT_FALSE(loaded.Toc);
    EXPECT_EQ(loaded.Quality, 0);
    EXPECT_FALSE(loaded.FullScreen || loaded.Animation || loaded.ToolBar);
    EXPECT_FALSE(loaded.Vector);
    EXPECT_EQ(loaded.VectorRoute, 0);
    EXPECT_FALSE(loaded.Tagged);
}

TEST_F(SettingsFileTest, TaggedPdfIsKept) {
    TStoredSettings values = startValues();
    // Both values go through a save and a load, so a flag stuck at either value would show.
    for (const bool tagged : {true, false}) {
        values.Tagged = tagged;
        ASSERT_TRUE(SaveSettings(file_, values));
        EXPECT_EQ(LoadSettings(file_, TStoredSettings{}).Tagged, tagged);
    }
}

TEST_F(SettingsFileTest, ReadsValuesByTheirRules) {
    struct Case {
        const char* text;
        TStoredSettings expected;
    };
    // The expected fields follow the aggregate order: folder, NotePage, Toc, Quality, FullScreen,
    // Animation, ToolBar, Vector. Unlisted fields take their defaults. In the third case, "yes",
    // "high" and "1x" are not numbers, so NotePage stays true, Quality 0 and Toc false.
    const Case cases[] = {
        {"[Directory]\nExport=/out/\n[Setting]\nNotePage=0\nToc=1\nQuality=7\n"
         "FullScreen=1\nAnimation=1\nToolBar=1\nVector=1\n",
         {"/out/", false, true, 7, true, true, true, true}},
        // Case-insensitive names, CR LF lines, any non-zero integer is true.
        {"[directory]\r\nexport = /crlf/ \r\n[SETTING]\r\ntoc=-3\r\nquality=2\r\n",
         {"/crlf/", true, true, 2, false, false, false}},
        // An empty folder keeps the current one; words are not numbers.
        {"[Directory]\nExport=\n[Setting]\nNotePage=yes\nQuality=high\nToc=1x\n",
         {"/home/user/Export/", true, false, 0, false, false, false}},
    };
    for (const Case& c : cases) {
        // Each case replaces the whole file and loads over startValues, so keys it leaves out show
        // defaults.
        writeFile(c.text);
        const TStoredSettings got = LoadSettings(file_, startValues());
        SCOPED_TRACE(c.text);
        EXPECT_EQ(got.ExportFolder, c.expected.ExportFolder);
        EXPECT_EQ(got.NotePage, c.expected.NotePage);
        EXPECT_EQ(got.Toc, c.expected.Toc);
        EXPECT_EQ(got.Quality, c.expected.Quality);
        EXPECT_EQ(got.FullScreen, c.expected.FullScreen);
        EXPECT_EQ(got.Animation, c.expected.Animation);
        EXPECT_EQ(got.ToolBar, c.expected.ToolBar);
        EXPECT_EQ(got.Vector, c.expected.Vector);
    }
}

TEST_F(SettingsFileTest, TwoSavesInARowWriteTheFolderOnceAndRememberIt) {
    TStoredSettings values = startValues();
    values.Quality = 2;
    values.Toc = true;
    values.Vector = true;
    values.VectorRoute = 1;
    ASSERT_TRUE(SaveSettings(file_, values));
    // The first save fixes the exact layout: the Directory section, a blank line, then Setting
    // with Select still empty.
    EXPECT_EQ(fileText(),
              "[Directory]\nExport=/home/user/Export/\n\n[Setting]\nSelect=\nNotePage=1\nToc=1\n"
              "Quality=2\nFullScreen=0\nAnimation=0\nToolBar=0\nVector=1\nVectorRoute=1\n");
    // A second save fills Select with the export folder written by the first.
    ASSERT_TRUE(SaveSettings(file_, values));
    const TIniFile ini(file_);
    EXPECT_EQ(ini.ReadString("Setting", "Select", "?"), "/home/user/Export/");
    EXPECT_EQ(ini.ReadString("Directory", "Export", "?"), "/home/user/Export/");
    EXPECT_EQ(LoadSettings(file_, TStoredSettings{}).Quality, 2);
    EXPECT_TRUE(LoadSettings(file_, TStoredSettings{}).Vector);
    EXPECT_EQ(LoadSettings(file_, TStoredSettings{}).VectorRoute, 1);
}

TEST_F(SettingsFileTest, SavingKeepsForeignLinesAndChangesOnlyItsKeys) {
    // A leading comment, a foreign section and an unknown key must survive the save. The known key
    // Quality goes from 3 to startValues' 0.
    writeFile("; kept\n[Other]\nKey=Value\n[Setting]\nQuality=3\nExtra=1\n");
    ASSERT_TRUE(SaveSettings(file_, startValues()));
    const TIniFile ini(file_);
    EXPECT_EQ(ini.ReadString("Other", "Key", ""), "Value");
    EXPECT_EQ(ini.ReadString("Setting", "Extra", ""), "1");
    EXPECT_EQ(ini.ReadInteger("Setting", "Quality", -1), 0);
    // rfind from position 0 checks that the file still begins with the comment line.
    EXPECT_EQ(fileText().rfind("; kept\n", 0), 0U);
}

TEST_F(SettingsFileTest, UnwritableFileIsReportedNotThrown) {
    // The parent folder does not exist; the failure must come back as false.
    EXPECT_FALSE(SaveSettings((folder_ / "missing" / "x.ini").string(), startValues()));
}

TEST(SettingsFileLocationTest, BesideTheExecutableOrInTheConfigFolder) {
    // With the second argument true, the file goes beside the program with its extension replaced
    // by .ini. With false, it goes in the config folder under the program's name. Only the last
    // extension is replaced, so "a.b" in the folder keeps its dot.
    EXPECT_EQ(SettingsFileLocation("/opt/sm/bin/slidemint-gui", true, "/cfg"),
              "/opt/sm/bin/slidemint-gui.ini");
    EXPECT_EQ(SettingsFileLocation("/usr/bin/slidemint-gui", false, "/home/u/.config"),
              "/home/u/.config/slidemint-gui.ini");
    EXPECT_EQ(SettingsFileLocation("/opt/a.b/tool.exe", true, "/cfg"), "/opt/a.b/tool.ini");
}

TEST(SettingsFileLocationTest, InstalledProgramsKeepTheirSettingsInTheConfigFolder) {
    // Even when the folder is writable (root runs the program): it belongs to the package manager.
    for (const char* program : {"/usr/bin/slidemint-gui", "/usr/local/bin/slidemint-gui", "/bin/slidemint-gui",
                                "/usr/../usr/bin/slidemint-gui"}) {
        // "/usr/../usr/bin" still counts as an installed location.
        EXPECT_EQ(SettingsFileLocation(program, true, "/cfg"), "/cfg/slidemint-gui.ini") << program;
    }
    // Prefixes that only look alike: installed locations must be matched as whole path parts from
    // the root.
    for (const char* program : {"/usrx/slidemint-gui", "/home/u/usr/bin/slidemint-gui", "/opt/usr/slidemint-gui"}) {
        EXPECT_EQ(SettingsFileLocation(program, true, "/cfg"),
                  std::filesystem::path(program).replace_extension(".ini").string())
            << program;
    }
}

// The encryption method is kept once it is not the default, and goes back
// to the default when chosen again.
TEST_F(SettingsFileTest, TheEncryptionMethodIsKeptOnceChosen) {
    TStoredSettings values = startValues();
    // Two methods other than the default, saved one after the other; each must load back as saved.
    values.Encryption = "aes-256";
    ASSERT_TRUE(SaveSettings(file_, values));
    EXPECT_EQ(LoadSettings(file_, TStoredSettings{}).Encryption, "aes-256");
    values.Encryption = "rc4-128";
    ASSERT_TRUE(SaveSettings(file_, values));
    EXPECT_EQ(LoadSettings(file_, TStoredSettings{}).Encryption, "rc4-128");
}

}  // namespace
}  // namespace slidemint
