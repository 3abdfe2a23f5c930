// Passwords and resident numbers: a password is kept only as an Argon2id
// hash (libsodium's crypto_pwhash_str), a resident number only as a keyed
// hash (BLAKE2b with the server's own key), so that accounts of one person
// can be counted without keeping the number.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The work of one password hash. Interactive: about 0.1 s and 64 MiB; the
// tests use the least that libsodium allows.
struct PasswordCost {
  unsigned long long opsLimit;
  std::size_t memLimit;
  static PasswordCost Interactive();
  static PasswordCost Least();
};

// False when libsodium cannot start (the server cannot run without it).
bool InitSecrets();

// The hash to keep, or nothing when hashing failed (out of memory).
std::optional<std::string> HashPassword(std::string_view password, PasswordCost cost);
bool VerifyPassword(const std::string& hash, std::string_view password);
// True when `hash` was made with another cost than `cost`.
bool NeedsRehash(const std::string& hash, PasswordCost cost);
// A hash with the cost of `cost` that matches no password: an unknown game id
// is checked against it, so that it takes as long as a known one.
const std::string& DecoyHash(PasswordCost cost);

// Overwrites a secret's bytes before the string lets them go.
void Wipe(std::string* secret);

// The key of the resident-number hashes: read from `path`, or made and
// written there (readable by the owner only) when the file does not exist;
// nothing when it can be neither read nor made.
std::optional<std::string> LoadOrCreateKey(const std::string& path);
// The keyed hash of a resident number (32 bytes).
std::string ResidentDigest(std::string_view key, std::string_view residentNumber);

}  // namespace server
