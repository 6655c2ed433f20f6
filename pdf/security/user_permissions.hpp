// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>

namespace slidemint {

// What a user who opened a protected document with the user password may do.
// The ordinal of each member is its bit in the byte that holds the set.
enum class TveUserPermissionsType : std::uint8_t {
    // The ordinal is a shift count within this set, not the bit number in /P. PermissionFlagsOf
    // maps each member separately; for example, AllowCopy, ordinal 0, becomes /P bit 16.
    AllowCopy = 0,
    AllowModify = 1,
    AllowPrint = 2,
    AllowAnnotation = 3,
    AllowFormFill = 4,
    AllowAccessibility = 5,
    AllowDocAssembly = 6,
    // The eight members use all eight bits of the byte, with AllowHighResPrint at 128.
    AllowHighResPrint = 7,
};

// A set of TveUserPermissionsType held in one byte.
class TveUserPermissions {
public:
    constexpr TveUserPermissions() = default;
    // Repeated members are harmless because Include only ORs in a bit.
    constexpr TveUserPermissions(std::initializer_list<TveUserPermissionsType> members) {
        for (auto member : members) Include(member);
    }

    // All sets all eight bits, so it contains every member listed above.
    static constexpr TveUserPermissions All() { return FromByte(0xFF); }
    static constexpr TveUserPermissions None() { return FromByte(0x00); }
    static constexpr TveUserPermissions FromByte(std::uint8_t bits) {
        TveUserPermissions set;
        set.bits_ = bits;
        return set;
    }

    constexpr std::uint8_t ToByte() const { return bits_; }
    constexpr bool Contains(TveUserPermissionsType member) const {
        // A member is present when its single bit is set; the other bits do not affect the result.
        return (bits_ & BitOf(member)) != 0;
    }
    constexpr bool Empty() const { return bits_ == 0; }

    constexpr TveUserPermissions& Include(TveUserPermissionsType member) {
        bits_ = static_cast<std::uint8_t>(bits_ | BitOf(member));
        return *this;
    }
    constexpr TveUserPermissions& Exclude(TveUserPermissionsType member) {
        // The complement is computed in int and cast back, which keeps the other seven bits as
        // they were.
        bits_ = static_cast<std::uint8_t>(bits_ & ~BitOf(member));
        return *this;
    }

    friend constexpr TveUserPermissions operator|(TveUserPermissions a, TveUserPermissions b) {
        // The union: a member is in the result if it is in either set.
        return FromByte(static_cast<std::uint8_t>(a.bits_ | b.bits_));
    }
    friend constexpr TveUserPermissions operator&(TveUserPermissions a, TveUserPermissions b) {
        // The intersection: a member is in the result only if it is in both sets.
        return FromByte(static_cast<std::uint8_t>(a.bits_ & b.bits_));
    }
    friend constexpr bool operator==(TveUserPermissions, TveUserPermissions) = default;

private:
    static constexpr std::uint8_t BitOf(TveUserPermissionsType member) {
        // The member's ordinal is turned into a one-bit mask. For example, AllowPrint, ordinal 2,
        // gives 4.
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(member));
    }

    std::uint8_t bits_ = 0;
};

}  // namespace slidemint
