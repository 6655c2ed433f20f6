// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/settings/settings_file.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "app/settings/ini_file.hpp"

namespace slidemint {
namespace {

// Section names of the settings file. kDefaultEncryption is both the value LoadSettings falls back
// to and the value that SaveSettings leaves unwritten while the file has no Encryption line.
const char* const kDirectory = "Directory";
const char* const kSetting = "Setting";
const char* const kDefaultEncryption = "rc4-128";

// Picks the folder for the settings file when the executable's own folder is not used: a non-empty
// $XDG_CONFIG_HOME comes first, then $HOME/.config, and with neither set the current folder ".".
std::string userConfigFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config";
    return ".";
}

// The test is purely lexical, so symlinks are not resolved. "/usr/local/bin" relative to "/usr" is
// "local/bin", and "/usr" itself gives "."; both count as inside. "/usrx" gives "../usrx" and
// "/home/a" gives "../home/a"; both count as outside. A relative folder gives an empty result
// against these absolute roots, so it never counts as a system folder.
bool isSystemFolder(const std::filesystem::path& folder) {
    const std::filesystem::path normal = folder.lexically_normal();
    for (const char* system : {"/usr", "/bin", "/sbin"}) {
        const auto relative = normal.lexically_relative(system);
        if (!relative.empty() && *relative.begin() != "..") return true;
    }
    return false;
}

}  // namespace

TStoredSettings LoadSettings(const std::string& fileName, const TStoredSettings& current) {
    const TIniFile ini(fileName);
    TStoredSettings result = current;
    // An empty or missing Export keeps the caller's folder instead of clearing it.
    const std::string folder = ini.ReadString(kDirectory, "Export", std::string());
    if (!folder.empty()) result.ExportFolder = folder;
    result.NotePage = ini.ReadBool(kSetting, "NotePage", true);
    result.Toc = ini.ReadBool(kSetting, "Toc", false);
    result.Quality = ini.ReadInteger(kSetting, "Quality", 0);
    result.FullScreen = ini.ReadBool(kSetting, "FullScreen", false);
    result.Animation = ini.ReadBool(kSetting, "Animation", false);
    result.ToolBar = ini.ReadBool(kSetting, "ToolBar", false);
    result.Vector = ini.ReadBool(kSetting, "Vector", false);
    // Any stored number other than 1, such as 2 or -1, falls back to route 0, so the loaded
    // VectorRoute is always 0 or 1.
    result.VectorRoute = ini.ReadInteger(kSetting, "VectorRoute", 0) == 1 ? 1 : 0;
    result.Tagged = ini.ReadBool(kSetting, "Tagged", false);
    result.Encryption = ini.ReadString(kSetting, "Encryption", kDefaultEncryption);
    return result;
}

bool SaveSettings(const std::string& fileName, const TStoredSettings& settings) {
    TIniFile ini(fileName);
    const std::string oldFolder = ini.ReadString(kDirectory, "Export", std::string());
    // Export is written only when it differs, so an unchanged folder leaves that line as the file
    // already had it.
    if (oldFolder != settings.ExportFolder) ini.WriteString(kDirectory, "Export", settings.ExportFolder);
    ini.WriteString(kSetting, "Select", oldFolder);
    ini.WriteBool(kSetting, "NotePage", settings.NotePage);
    ini.WriteBool(kSetting, "Toc", settings.Toc);
    ini.WriteInteger(kSetting, "Quality", settings.Quality);
    ini.WriteBool(kSetting, "FullScreen", settings.FullScreen);
    ini.WriteBool(kSetting, "Animation", settings.Animation);
    ini.WriteBool(kSetting, "ToolBar", settings.ToolBar);
    ini.WriteBool(kSetting, "Vector", settings.Vector);
    ini.WriteInteger(kSetting, "VectorRoute", settings.VectorRoute);
    // Like the method: only once chosen, so that older files keep their lines.
    if (settings.Tagged || !ini.ReadString(kSetting, "Tagged", "").empty())
        ini.WriteBool(kSetting, "Tagged", settings.Tagged);
    // For example, with the default "rc4-128" and no Encryption line in the file, nothing is
    // written, and a later load still yields "rc4-128" through the fallback.
    if (settings.Encryption != kDefaultEncryption || !ini.ReadString(kSetting, "Encryption", "").empty())
        ini.WriteString(kSetting, "Encryption", settings.Encryption);
    // The writes above only change the text held by ini. Nothing reaches the disk until
    // UpdateFile, and its result is this function's result.
    return ini.UpdateFile();
}

std::string SettingsFileLocation(const std::string& executablePath, bool executableFolderWritable,
                                 const std::string& configFolder) {
    std::filesystem::path file(executablePath);
    // For example, "/opt/sm/slidemint" becomes "/opt/sm/slidemint.ini" and "slidemint.bin" becomes
    // "slidemint.ini". That same file name is reused under configFolder when the executable's
    // folder is not taken.
    file.replace_extension(".ini");
    if (executableFolderWritable && !isSystemFolder(file.parent_path())) return file.string();
    return (std::filesystem::path(configFolder) / file.filename()).string();
}

std::string SettingsFilePath(const std::string& executablePath) {
    const std::filesystem::path folder = std::filesystem::path(executablePath).parent_path();
    // A bare executable name has an empty parent, which stands for the current folder, so "." is
    // tested for write access instead.
    const bool writable = ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
    const std::string configFolder = userConfigFolder();
    const std::string location = SettingsFileLocation(executablePath, writable, configFolder);
    // The configuration folder is created only when the file goes there. Creation errors are
    // ignored here, so any failure shows only when the file is written.
    if (std::filesystem::path(location).parent_path() == std::filesystem::path(configFolder)) {
        std::error_code ignored;
        std::filesystem::create_directories(configFolder, ignored);
    }
    return location;
}

}  // namespace slidemint
