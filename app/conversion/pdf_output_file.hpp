// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>

#include "engine/byte_sink.hpp"

namespace slidemint {

// The PDF a job writes. The engine writes into a working file in the
// target's folder that nobody can see: an unnamed file where the file system
// offers them, otherwise a hidden file named after the target and this
// process. Only a finished document takes the target's name, so a failed or
// killed conversion never leaves a file that looks finished and never
// destroys an earlier file of the same name.
class PdfOutputFile {
public:
    explicit PdfOutputFile(std::string target);
    ~PdfOutputFile();  // closes and removes a working file left behind
    PdfOutputFile(const PdfOutputFile&) = delete;
    PdfOutputFile& operator=(const PdfOutputFile&) = delete;

    // Makes the working file. Throws ConversionError "cannot write TARGET:
    // cause" with the system's cause when the folder takes no new file.
    void Open();

    // Where the engine writes; valid after Open.
    ByteSink& Sink();

    // The document is finished: it becomes the target.
    void Commit();

    // The conversion failed. With keepPartial the pages made so far become
    // the target, unless a file of that name exists already; otherwise the
    // working file is removed. True when the pages were kept.
    bool Abandon(bool keepPartial);

    // Removes the hidden working files in folder whose process has ended
    // (killed before it could tidy up).
    static void RemoveStaleWorkingFiles(const std::string& folder);

private:
    class FileSink;

    void LinkAs(const std::string& name);
    void Close() noexcept;

    std::string target_;
    std::string hiddenPath_;  // the hidden working file's name, when the file has one
    int fd_ = -1;
    bool named_ = false;      // the working file has a name (no unnamed files here)
    std::unique_ptr<FileSink> sink_;
};

}  // namespace slidemint
