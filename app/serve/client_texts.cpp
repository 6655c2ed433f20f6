// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/client_texts.hpp"

#include <algorithm>
#include <cctype>

#include "app/file_search/presentation_files.hpp"
#include "app/renderer/renderer_error.hpp"

namespace slidemint {

namespace {

// Each search resumes after the inserted text, so a replacement that itself contains what is never
// matched again and the loop ends. An empty what would match at every position without end, so it
// returns at once.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

// Only the last path part is looked at, so a dot in a folder name does not count: "a.b/talk" has
// no extension and gives empty, while "x\\Talk.Final.PPTX" gives ".pptx" if it equals some
// format's Extension.
std::string PresentationExtensionOf(const std::string& clientFileName) {
    const std::size_t folderEnd = clientFileName.find_last_of("/\\");
    const std::string name = folderEnd == std::string::npos ? clientFileName : clientFileName.substr(folderEnd + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return {};
    std::string extension = name.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const TPresentationFormat& format : PresentationFormats())
        if (format.Extension == extension) return extension;
    return {};
}

std::string NotPresentationNameText() {
    std::string extensions;
    for (const TPresentationFormat& format : PresentationFormats())
        extensions += (extensions.empty() ? "" : ", ") + format.Extension;
    return "the file name does not end in a presentation extension (" + extensions + ")";
}

std::string ClientText(std::string text, const std::string& requestFolder, const std::string& inputFile) {
    // The input file's full path is replaced first, before the folder pass below could cut it down
    // to its bare name.
    ReplaceAll(text, inputFile, "the presentation");
    // Trailing slashes are removed so that a folder given as "/r/" also matches "/r" in the text.
    std::string folder = requestFolder;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    for (std::size_t at = folder.empty() ? std::string::npos : text.find(folder); at != std::string::npos;
         at = text.find(folder, at)) {
        std::size_t end = at + folder.size();
        // A '/' followed by a character other than whitespace or ':' starts a file name inside the
        // folder. For folder "/r", the text "/r/out.pdf failed" becomes "out.pdf failed". The
        // search then continues from the same position, because the text there has changed.
        const bool namesFile = end + 1 < text.size() && text[end] == '/' && !std::isspace(static_cast<unsigned char>(text[end + 1])) &&
                               text[end + 1] != ':';
        if (namesFile) {
            text.erase(at, folder.size() + 1);  // the file's own name stays
            continue;
        }
        // Here the folder stands alone, for example in "/r/: denied" or at the end of the text.
        // One trailing '/' is swallowed with it.
        if (end < text.size() && text[end] == '/') ++end;
        const std::string replacement = "the request folder";
        text.replace(at, end - at, replacement);
        // Searching resumes after the inserted words, not inside them.
        at += replacement.size();
    }
    // CRLF is handled first so that it becomes a single ": ". A lone CR is then treated as LF, and
    // every LF becomes ": ".
    ReplaceAll(text, "\r\n", ": ");
    std::replace(text.begin(), text.end(), '\r', '\n');
    ReplaceAll(text, "\n", ": ");
    return text;
}

ServiceOutcome FailureOutcome(const std::exception& error) {
    // The dynamic_cast gives null for any error that is not a PresentationOpenError or derived
    // from it.
    return dynamic_cast<const PresentationOpenError*>(&error) ? ServiceOutcome::NotPresentation
                                                             : ServiceOutcome::Failed;
}

std::string FailureCause(const std::exception& error) {
    // A RendererError gives its cause(); any other exception gives its what() text whole.
    if (const auto* renderer = dynamic_cast<const RendererError*>(&error)) return renderer->cause();
    return error.what();
}

}  // namespace slidemint
