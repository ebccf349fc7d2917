/*
 * Builds minisign-format test keys and signatures with libsodium's Ed25519 and BLAKE2b. A key is
 * either derived from a seed or parsed from key-file text, and it can be written back out as
 * secret-key text, a public-key line or a public-key file. signText signs either the bytes
 * themselves or their 64-byte BLAKE2b digest. It then signs that signature together with the
 * trusted comment, producing the four-line file a verifier reads.
 */
#include "tests/host/mock_update/minisign_signer.h"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace tarvolen::host::testing {
namespace {

// The encoded length includes a terminating NUL; resizing to strlen drops it.
std::string base64(const std::uint8_t* bytes, std::size_t size) {
  std::string out(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::strlen(out.c_str()));
  return out;
}

// The last byte comes first, two upper-case hex digits each: the id {1,2,3,4,5,6,7,8} prints as
// "0807060504030201".
std::string hexId(const std::array<std::uint8_t, 8>& id) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // Shown as a little-endian number, the usual way key ids are printed.
  for (std::size_t i = id.size(); i-- > 0;) {
    out += digits[id[i] >> 4];
    out += digits[id[i] & 15];
  }
  return out;
}

}  // namespace

// sodium_init must succeed before any libsodium call; a negative result is failure, and calling it
// again is harmless.
SigningKey signingKeyFromSeed(const std::array<std::uint8_t, 32>& seed, const std::array<std::uint8_t, 8>& keyId) {
  if (sodium_init() < 0) std::abort();
  SigningKey key;
  key.keyId = keyId;
  crypto_sign_seed_keypair(key.publicKey.data(), key.secret.data(), seed.data());
  return key;
}

// Skips the first line, the comment, and decodes only the second; text with no newline yields
// nothing.
std::optional<SigningKey> readSigningKey(std::string_view text) {
  const std::size_t lineEnd = text.find('\n');
  if (lineEnd == std::string_view::npos) return std::nullopt;
  std::string_view line = text.substr(lineEnd + 1);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // 74 bytes is the 2-byte "Ed" tag, the 8-byte key id and the 64-byte secret; decoding must fill
  // exactly that much.
  std::array<std::uint8_t, 74> raw{};
  std::size_t length = 0;
  if (sodium_base642bin(raw.data(), raw.size(), line.data(), line.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length != raw.size() || raw[0] != 'E' || raw[1] != 'd') {
    return std::nullopt;
  }
  SigningKey key;
  std::memcpy(key.keyId.data(), raw.data() + 2, 8);
  std::memcpy(key.secret.data(), raw.data() + 10, 64);
  // The file stores no separate public key; it is bytes 32 to 63 of libsodium's secret.
  std::memcpy(key.publicKey.data(), key.secret.data() + 32, 32);
  return key;
}

// Inverse of readSigningKey: the same 74-byte tag, id and secret layout, preceded by a comment
// line.
std::string signingKeyText(const SigningKey& key) {
  std::vector<std::uint8_t> raw = {'E', 'd'};
  raw.insert(raw.end(), key.keyId.begin(), key.keyId.end());
  raw.insert(raw.end(), key.secret.begin(), key.secret.end());
  return "untrusted comment: TEST-ONLY unencrypted secret key " + hexId(key.keyId) + "\n" +
         base64(raw.data(), raw.size()) + "\n";
}

// 42 raw bytes: the "Ed" tag, the key id and the 32-byte public key.
std::string publicKeyLine(const SigningKey& key) {
  std::vector<std::uint8_t> raw = {'E', 'd'};
  raw.insert(raw.end(), key.keyId.begin(), key.keyId.end());
  raw.insert(raw.end(), key.publicKey.begin(), key.publicKey.end());
  return base64(raw.data(), raw.size());
}

std::string publicKeyText(const SigningKey& key) {
  return "untrusted comment: minisign public key " + hexId(key.keyId) + "\n" + publicKeyLine(key) + "\n";
}

std::string signText(const SigningKey& key, std::string_view bytes, const SignOptions& options) {
  if (sodium_init() < 0) std::abort();
  std::string signedBytes(bytes);
  // When prehashed, the message actually signed is the unkeyed 64-byte BLAKE2b digest of the
  // bytes.
  if (options.prehashed) {
    std::array<std::uint8_t, 64> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size(), nullptr, 0);
    signedBytes.assign(reinterpret_cast<const char*>(digest.data()), digest.size());
  }
  std::array<std::uint8_t, 64> signature{};
  crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(signedBytes.data()),
                       signedBytes.size(), key.secret.data());
  // The tag "ED" marks a signature over the digest and "Ed" one over the bytes themselves;
  // verifiers use it to choose which to check.
  std::vector<std::uint8_t> raw = {'E', static_cast<std::uint8_t>(options.prehashed ? 'D' : 'd')};
  raw.insert(raw.end(), key.keyId.begin(), key.keyId.end());
  raw.insert(raw.end(), signature.begin(), signature.end());

  // The global signature covers the 64-byte signature followed by the trusted comment text,
  // binding that comment to this signature.
  std::string global(reinterpret_cast<const char*>(signature.data()), signature.size());
  global += options.trustedComment;
  std::array<std::uint8_t, 64> globalSignature{};
  crypto_sign_detached(globalSignature.data(), nullptr, reinterpret_cast<const unsigned char*>(global.data()),
                       global.size(), key.secret.data());
  return "untrusted comment: signature from a test key\n" + base64(raw.data(), raw.size()) + "\ntrusted comment: " +
         options.trustedComment + "\n" + base64(globalSignature.data(), globalSignature.size()) + "\n";
}

}  // namespace tarvolen::host::testing
