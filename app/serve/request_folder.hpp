#pragma once

#include <string>

namespace slidemint {

// The private folder of one service request: made under a parent folder
// with a name nobody can guess and mode 0700, removed with everything in it
// by the destructor, whatever the request left there.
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

}  // namespace slidemint
