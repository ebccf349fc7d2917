#pragma once
// Makes minisign-format keys and signatures for tests (the application only
// ever verifies). Secret keys here are plain, unencrypted: test keys only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvolen::host::testing {

struct SigningKey {
  std::array<std::uint8_t, 8> keyId{};
  std::array<std::uint8_t, 64> secret{};  // libsodium's form: seed then public key
  std::array<std::uint8_t, 32> publicKey{};
};

// A key pair from a 32-byte seed and a key id.
SigningKey signingKeyFromSeed(const std::array<std::uint8_t, 32>& seed, const std::array<std::uint8_t, 8>& keyId);

// The key in this repository's test key file (an untrusted comment line and
// base64("Ed" · key id · secret)), or nothing when unreadable.
std::optional<SigningKey> readSigningKey(std::string_view text);
std::string signingKeyText(const SigningKey& key);

// The public key file: comment line and base64 line.
std::string publicKeyText(const SigningKey& key);
// The base64 line alone.
std::string publicKeyLine(const SigningKey& key);

struct SignOptions {
  bool prehashed = true;
  std::string trustedComment = "timestamp:1765700000\tfile:package";
};

// A whole signature file over `bytes`.
std::string signText(const SigningKey& key, std::string_view bytes, const SignOptions& options = {});

}  // namespace tarvolen::host::testing
