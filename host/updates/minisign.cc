/*
 * Reads minisign public keys and signature files and checks Ed25519 signatures with libsodium.
 * readPublicKey and readSignature turn text into fixed-size fields, refusing any line count,
 * length or algorithm tag that does not fit. verifySignature picks the path: an "Ed" signature
 * covers the bytes themselves, while an "ED" signature covers their BLAKE2b-512 digest. Either way
 * verifyBoth checks the signature, then the global signature over the signature plus its trusted
 * comment. Every libsodium entry point calls initialiseSodium first.
 */
#include "host/updates/minisign.h"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace tarvolen::host::updates {
namespace {

// Both prefixes include the trailing space, so the comment text starts right after them.
constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";
// A comment line far longer than any real one is refused before it is copied.
constexpr std::size_t kMaxCommentBytes = 1024;

// The function-local static runs sodium_init on the first call only; later calls just read it.
void initialiseSodium() {
  // sodium_init is safe to call from several threads and more than once.
  static const int once = sodium_init();
  (void)once;
}

// `text` split at its line ends; false when there are more than `limit` lines.
bool splitLines(std::string_view text, std::size_t limit, std::vector<std::string_view>& lines) {
  // A trailing newline ends the loop without adding an empty line, so "a\r\nb\n" gives "a" and
  // "b", while "a\n\nb" gives three lines.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The limit is tested before each push, so a text with limit + 1 lines is refused instead of
    // being cut short.
    if (lines.size() == limit) return false;
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return true;
}

// Decodes standard base64 that must come to exactly `out.size()` bytes.
template <std::size_t N>
bool decodeExactly(std::string_view base64, std::array<std::uint8_t, N>& out) {
  // Padded base64 of N bytes is 4 * ceil(N / 3) characters; anything else cannot fit.
  if (base64.size() != 4 * ((N + 2) / 3)) return false;
  // With the length test above, 42 bytes need 56 characters, 74 need 100 and 64 need 88. end and
  // length then confirm that every character was used and exactly N bytes came out.
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(out.data(), out.size(), base64.data(), base64.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return false;
  }
  return length == N && end == base64.data() + base64.size();
}

bool validComment(std::string_view comment) {
  // The length cap comes first, so an oversized line is refused before its bytes are scanned.
  if (comment.size() > kMaxCommentBytes) return false;
  for (char c : comment) {
    if (c == '\0' || c == '\r' || c == '\n') return false;
  }
  return true;
}

std::expected<void, VerifyFault> verifyBoth(const PublicKey& key, const Signature& signature,
                                            std::string_view signedBytes) {
  initialiseSodium();
  // A key-id mismatch is reported as OtherKey before any cryptography runs, so it can be told
  // apart from a forged signature.
  if (signature.keyId != key.keyId) return std::unexpected(VerifyFault::OtherKey);
  if (crypto_sign_verify_detached(signature.signature.data(),
                                  reinterpret_cast<const unsigned char*>(signedBytes.data()), signedBytes.size(),
                                  key.key.data()) != 0) {
    return std::unexpected(VerifyFault::BadSignature);
  }
  // The global signature covers the raw signature bytes followed by the trusted comment, which
  // ties the comment to this signature; changing either one fails the second check.
  std::string global(reinterpret_cast<const char*>(signature.signature.data()), signature.signature.size());
  global += signature.trustedComment;
  if (crypto_sign_verify_detached(signature.globalSignature.data(),
                                  reinterpret_cast<const unsigned char*>(global.data()), global.size(),
                                  key.key.data()) != 0) {
    return std::unexpected(VerifyFault::BadSignature);
  }
  return {};
}

}  // namespace

std::expected<PublicKey, std::string> readPublicKey(std::string_view text) {
  std::vector<std::string_view> lines;
  // One line is a bare key and two lines are an untrusted comment followed by the key; after the
  // comment is dropped, lines[0] is always the key.
  if (!splitLines(text, 2, lines)) return std::unexpected(std::string("the public key has more than two lines"));
  if (lines.size() == 2) {
    if (!lines[0].starts_with(kUntrusted)) {
      return std::unexpected(std::string("the public key's first line is not an untrusted comment"));
    }
    lines.erase(lines.begin());
  }
  if (lines.empty()) return std::unexpected(std::string("the public key is empty"));
  std::array<std::uint8_t, 42> raw{};
  if (!decodeExactly(lines[0], raw)) return std::unexpected(std::string("the public key is not 42 bytes of base64"));
  // The raw key is 2 algorithm bytes "Ed", then the key id from offset 2, then the key itself from
  // offset 10.
  if (raw[0] != 'E' || raw[1] != 'd') return std::unexpected(std::string("the public key is not an Ed25519 key"));
  PublicKey key;
  std::memcpy(key.keyId.data(), raw.data() + 2, key.keyId.size());
  std::memcpy(key.key.data(), raw.data() + 10, key.key.size());
  return key;
}

std::expected<Signature, std::string> readSignature(std::string_view text) {
  std::vector<std::string_view> lines;
  // splitLines refuses a fifth line and the size test refuses fewer than four, so exactly four
  // lines pass.
  if (!splitLines(text, 4, lines) || lines.size() != 4) {
    return std::unexpected(std::string("the signature file does not have four lines"));
  }
  if (!lines[0].starts_with(kUntrusted)) {
    return std::unexpected(std::string("the signature file does not start with an untrusted comment"));
  }
  std::array<std::uint8_t, 74> raw{};
  if (!decodeExactly(lines[1], raw)) return std::unexpected(std::string("the signature is not 74 bytes of base64"));
  Signature signature;
  // "Ed" marks a signature over the bytes themselves and "ED" one over their BLAKE2b-512 digest;
  // the tag is stored as prehashed.
  if (raw[0] == 'E' && raw[1] == 'd') {
    signature.prehashed = false;
  } else if (raw[0] == 'E' && raw[1] == 'D') {
    signature.prehashed = true;
  } else {
    return std::unexpected(std::string("the signature's algorithm is neither Ed nor ED"));
  }
  std::memcpy(signature.keyId.data(), raw.data() + 2, signature.keyId.size());
  std::memcpy(signature.signature.data(), raw.data() + 10, signature.signature.size());
  if (!lines[2].starts_with(kTrusted)) {
    return std::unexpected(std::string("the signature file's third line is not a trusted comment"));
  }
  // Only the text after "trusted comment: " is kept, and it is exactly what the global signature
  // covers.
  const std::string_view comment = lines[2].substr(kTrusted.size());
  if (!validComment(comment)) return std::unexpected(std::string("the trusted comment is too long or holds a NUL"));
  signature.trustedComment = std::string(comment);
  if (!decodeExactly(lines[3], signature.globalSignature)) {
    return std::unexpected(std::string("the global signature is not 64 bytes of base64"));
  }
  return signature;
}

// crypto_generichash with no key and a 64-byte output is unkeyed BLAKE2b-512, the digest that "ED"
// signatures sign.
Digest blake2b512(std::string_view bytes) {
  initialiseSodium();
  Digest digest{};
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                     bytes.size(), nullptr, 0);
  return digest;
}

std::expected<void, VerifyFault> verifySignature(const PublicKey& key, const Signature& signature,
                                                 std::string_view bytes) {
  // A prehashed signature is checked against the digest of the bytes, never against the bytes
  // themselves.
  if (!signature.prehashed) return verifyBoth(key, signature, bytes);
  return verifyDigestSignature(key, signature, blake2b512(bytes));
}

std::expected<void, VerifyFault> verifyDigestSignature(const PublicKey& key, const Signature& signature,
                                                       const Digest& digest) {
  // A digest can only stand for an "ED" signature, so an "Ed" one is refused here as a bad
  // signature.
  if (!signature.prehashed) return std::unexpected(VerifyFault::BadSignature);
  return verifyBoth(key, signature,
                    std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

}  // namespace tarvolen::host::updates
