#pragma once
// The few cryptographic pieces the stand-in needs: random tokens it hands out,
// and salted, slow password hashes so that an accounts file never holds a
// password an onlooker could read or cheaply guess. All randomness comes from
// OpenSSL's CSPRNG; nothing here is seeded by hand.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::stand_in {

using Bytes = std::vector<unsigned char>;

// `n` bytes from the system's cryptographic generator; throws when it fails.
Bytes random_bytes(std::size_t n);

// A text of `n` letters and digits, uniformly drawn (no modulo bias).
std::string random_alnum(std::size_t n);

// PBKDF2-HMAC-SHA256 of `password` with `salt`, `length` bytes long.
Bytes pbkdf2_sha256(std::string_view password, const Bytes& salt, std::uint32_t iterations,
                    std::size_t length = 32);

// Equality whose time does not depend on where the two first differ.
bool constant_time_equal(const Bytes& a, const Bytes& b);

std::string to_hex(const Bytes& bytes);
// Empty and `ok` false when `hex` is not an even-length hexadecimal text.
Bytes from_hex(std::string_view hex, bool* ok = nullptr);

}  // namespace orv::stand_in
