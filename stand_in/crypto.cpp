/*
 * Wraps OpenSSL's generator, PBKDF2 and constant-time compare in functions over byte vectors, and
 * turns bytes into hex text and back. The random text is built on the random bytes, so a failing
 * generator makes both throw. Hashing throws on failure too, while hex decoding reports bad input
 * through a flag and an empty result.
 */
#include "stand_in/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace orv::stand_in {

Bytes random_bytes(std::size_t n) {
  Bytes out(n);
  if (n > 0 && RAND_bytes(out.data(), static_cast<int>(n)) != 1)
    throw std::runtime_error("random generator failed");
  return out;
}

std::string random_alnum(std::size_t n) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // 62 * 4 = 248: bytes at or above it are thrown away so every symbol is
  // equally likely.
  constexpr unsigned kLimit = 248;
  std::string out;
  out.reserve(n);
  // Dropped bytes can leave a pass short, so fresh batches are drawn until the text is full. Byte
  // 247, the highest kept, gives 247 % 62 = 61, the last symbol.
  while (out.size() < n) {
    for (unsigned char b : random_bytes(n)) {
      if (b >= kLimit) continue;
      out.push_back(kAlphabet[b % kAlphabet.size()]);
      if (out.size() == n) break;
    }
  }
  return out;
}

Bytes pbkdf2_sha256(std::string_view password, const Bytes& salt, std::uint32_t iterations,
                    std::size_t length) {
  if (iterations == 0) throw std::invalid_argument("iteration count must be positive");
  Bytes out(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                        static_cast<int>(length), out.data()) != 1)
    throw std::runtime_error("password hashing failed");
  return out;
}

bool constant_time_equal(const Bytes& a, const Bytes& b) {
  if (a.size() != b.size()) return false;
  // Two empty vectors are equal without a compare, as their data() may be null.
  return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string to_hex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

namespace {
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Bytes from_hex(std::string_view hex, bool* ok) {
  Bytes out;
  // Starts false so that each early return reports failure; the flag alone tells bad text from an
  // empty one, which also decodes to nothing.
  if (ok) *ok = false;
  if (hex.size() % 2 != 0) return out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = hex_value(hex[i]), lo = hex_value(hex[i + 1]);
    if (hi < 0 || lo < 0) return {};
    out.push_back(static_cast<unsigned char>(hi * 16 + lo));
  }
  if (ok) *ok = true;
  return out;
}

}  // namespace orv::stand_in
