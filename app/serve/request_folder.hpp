// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace slidemint {

// The private folder of one service request: made under a parent folder
// with a name nobody can guess and mode 0700, removed with everything in it
// by the destructor, whatever the request left there. Its name carries the
// id of the program, so that the folders of a program that was killed can
// be told apart and swept.
class RequestFolder {
public:
    // Throws ConversionError when the folder cannot be made.
    explicit RequestFolder(const std::string& parent);
    ~RequestFolder();
    RequestFolder(const RequestFolder&) = delete;
    RequestFolder& operator=(const RequestFolder&) = delete;

    // With a trailing '/'.
    const std::string& Path() const { return path_; }

    // Writes content as a new file name in the folder (mode 0600) and returns
    // its path. Throws ConversionError naming the cause.
    std::string Write(const std::string& name, const std::string& content) const;

    // The bytes of file name in the folder. Throws ConversionError.
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};

// A new file in a request folder (mode 0600) written piece by piece, as an
// upload arrives.
class RequestFile {
public:
    // Throws ConversionError naming the cause.
    RequestFile(const RequestFolder& folder, const std::string& name);
    ~RequestFile();
    RequestFile(const RequestFile&) = delete;
    RequestFile& operator=(const RequestFile&) = delete;

    // False when the bytes cannot be written (the disk is full).
    bool Append(const char* data, std::size_t size);
    // Closes the file; false when it could not be written in full.
    bool Close();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

// Removes the request folders in parent (the system's temporary folder
// when empty) left by programs that have ended, and those named after this
// program, which has none yet when it starts: in a container the program
// that was killed had the same id. Returns how many it removed.
int SweepRequestFolderLeftovers(const std::string& parent);

}  // namespace slidemint
