// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/random_bytes.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace slidemint {

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t filled = 0;
    // getrandom may return fewer bytes than requested, so the loop continues from where it
    // stopped. A count of 0 returns an empty string without calling getrandom.
    while (filled < count) {
        const ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
        if (got < 0) {
            // A signal that interrupts the call leaves errno at EINTR, and the call is simply
            // retried.
            if (errno == EINTR) continue;
            throw ERandomSourceError(std::string("The system's random source failed: ") + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace slidemint
