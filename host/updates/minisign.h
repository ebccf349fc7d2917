#pragma once
// Readers and verification of Ed25519 signatures in the minisign text format:
//
//   public key:  ["untrusted comment: …" line]
//                base64("Ed" · key id (8 bytes) · public key (32 bytes))
//   signature:   "untrusted comment: …"
//                base64(algorithm · key id (8) · signature (64))
//                "trusted comment: …"
//                base64(global signature (64))
//
// The algorithm "Ed" signs the file's bytes; "ED" signs their BLAKE2b-512
// digest. The global signature covers the signature followed by the trusted
// comment's text, so the comment cannot be swapped. The readers take bytes
// and answer values or a short text of what is wrong; they never trust a
// length they did not check.
#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace tarvolen::host::updates {

using KeyId = std::array<std::uint8_t, 8>;
using Digest = std::array<std::uint8_t, 64>;

struct PublicKey {
  KeyId keyId{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = false;  // "ED": over the BLAKE2b-512 digest of the bytes
  KeyId keyId{};
  std::array<std::uint8_t, 64> signature{};
  std::string trustedComment;  // the text after "trusted comment: "
  std::array<std::uint8_t, 64> globalSignature{};
};

// The key from its base64 line, alone or after its comment line.
[[nodiscard]] std::expected<PublicKey, std::string> readPublicKey(std::string_view text);

// A whole signature file (line ends LF or CR LF; a last line end is optional).
[[nodiscard]] std::expected<Signature, std::string> readSignature(std::string_view text);

enum class VerifyFault {
  OtherKey,      // signed with a key of another id
  BadSignature,  // the bytes or the trusted comment are not what was signed
};

// BLAKE2b-512 of `bytes`, the digest "ED" signatures sign.
Digest blake2b512(std::string_view bytes);

// Checks `signature` over `bytes` (hashed first when the signature is prehashed)
// and its global signature over the trusted comment.
[[nodiscard]] std::expected<void, VerifyFault> verifySignature(const PublicKey& key, const Signature& signature,
                                                               std::string_view bytes);

// The same for a prehashed signature whose digest the caller computed
// (streaming a large file); a signature over the plain bytes fails here.
[[nodiscard]] std::expected<void, VerifyFault> verifyDigestSignature(const PublicKey& key, const Signature& signature,
                                                                     const Digest& digest);

}  // namespace tarvolen::host::updates
