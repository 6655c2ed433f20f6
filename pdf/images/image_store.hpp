// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>

namespace slidemint {

// The image objects of a document by their value: what an object's
// dictionary says of its samples and the encoded samples themselves. A
// picture drawn on many pages (a slide background, a logo) is stored once
// and every page refers to that one object.
class TvePDFImageStore {
public:
    // The value key of an image object: a SHA-256 digest of its
    // description (size, depth, colour space, filter) and its data.
    static std::string Key(const std::string& description, const std::string& data);

    // The object already written with this key.
    std::optional<int> Find(const std::string& key) const;
    void Remember(const std::string& key, int objectNumber);
    void Clear() { objects_.clear(); }

private:
    std::map<std::string, int> objects_;
};

}  // namespace slidemint
