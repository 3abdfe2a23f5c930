/*
 * Wraps libsodium for two kinds of secret. Passwords get a salted hash whose text carries its own
 * cost, so checking needs only that text, and NeedsRehash can compare it with the current cost.
 * Resident numbers get a digest under the key that LoadOrCreateKey returns. InitSecrets must
 * succeed before the rest is used.
 */
#include "accounts/Secrets.h"

#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "Log.h"

namespace server {

PasswordCost PasswordCost::Interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::Least() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

// sodium_init returns 1 when it has already run, so repeated calls also succeed.
bool InitSecrets() { return sodium_init() >= 0; }

std::optional<std::string> HashPassword(std::string_view password, PasswordCost cost) {
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), cost.opsLimit, cost.memLimit) != 0)
    return std::nullopt;
  return std::string(hash);
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool NeedsRehash(const std::string& hash, PasswordCost cost) {
  // libsodium answers -1 for a hash it cannot parse, which counts as needing a rehash too.
  return crypto_pwhash_str_needs_rehash(hash.c_str(), cost.opsLimit, cost.memLimit) != 0;
}

const std::string& DecoyHash(PasswordCost cost) {
  // One per cost; made once, from a random password nobody knows.
  static std::mutex mutex;
  static std::map<std::pair<unsigned long long, std::size_t>, std::string> decoys;
  // Held while hashing, so simultaneous first callers wait for one decoy instead of each making
  // their own.
  std::lock_guard lock(mutex);
  std::string& decoy = decoys[{cost.opsLimit, cost.memLimit}];
  if (decoy.empty()) {
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    // A failed hash leaves the entry empty, and the next call tries again.
    decoy = HashPassword(std::string_view(reinterpret_cast<char*>(random), sizeof random), cost).value_or("");
  }
  return decoy;
}

void Wipe(std::string* secret) {
  // A plain fill before clear() could be optimised away; sodium_memzero is not.
  if (!secret->empty()) sodium_memzero(secret->data(), secret->size());
  secret->clear();
}

std::optional<std::string> LoadOrCreateKey(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::exists(path, error)) {
    std::ifstream file(path, std::ios::binary);
    std::string key((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file of the wrong size is refused and left alone: a new key would stop earlier digests
    // from matching.
    if (key.size() == crypto_generichash_KEYBYTES) return key;
    Log("secrets: the key file %s is not a key", Printable(path).c_str());
    return std::nullopt;
  }
  std::string key(crypto_generichash_KEYBYTES, '\0');
  randombytes_buf(key.data(), key.size());
  {
    // Creates the file empty, so that its permissions can be narrowed while it holds nothing.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
      Log("secrets: cannot write the key file %s", Printable(path).c_str());
      return std::nullopt;
    }
  }
  // Owner only before the key goes in.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, error);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(key.data(), static_cast<std::streamsize>(key.size()));
  // Catches a failed permission change as well as a failed open, write or flush.
  if (error || !file.flush()) {
    Log("secrets: cannot write the key file %s", Printable(path).c_str());
    return std::nullopt;
  }
  return key;
}

// Gives raw bytes, not text. The same number and key give the same digest, which is what makes
// counting possible.
std::string ResidentDigest(std::string_view key, std::string_view residentNumber) {
  std::string digest(crypto_generichash_BYTES, '\0');
  crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), digest.size(),
                     reinterpret_cast<const unsigned char*>(residentNumber.data()), residentNumber.size(),
                     reinterpret_cast<const unsigned char*>(key.data()), key.size());
  return digest;
}

}  // namespace server
