#include "host/updates/minisign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/mock_update/minisign_signer.h"
#include "tests/host/mock_update/mock_update.h"

namespace tarvolen::host::updates {
namespace {

using testing::publicKeyLine;
using testing::publicKeyText;
using testing::signText;
using testing::testSigningKey;

// A signature file's four lines, to be broken one at a time.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string out;
  for (const auto& line : lines) out += line + end;
  return out;
}

TEST(MinisignKeyTest, TheCommittedTestKeyReadsWithItsPrintedId) {
  const auto key = readPublicKey(
      "untrusted comment: minisign public key FCE08E6B8E625A44\n"
      "RWREWmKOa47g/KR4VpE1knhr7AepxZhNSW27deDRQl57KxiEmqQfjXKN\n");
  ASSERT_TRUE(key.has_value()) << key.error();
  // The id is printed as a little-endian number.
  const KeyId expected = {0x44, 0x5A, 0x62, 0x8E, 0x6B, 0x8E, 0xE0, 0xFC};
  EXPECT_EQ(key->keyId, expected);
  EXPECT_EQ(key->key[0], 0xA4);
  EXPECT_EQ(key->key[31], 0x8D);
}

TEST(MinisignKeyTest, ReadsGoodFormsAndRefusesBrokenOnes) {
  const std::string line = "RWREWmKOa47g/KR4VpE1knhr7AepxZhNSW27deDRQl57KxiEmqQfjXKN";
  struct Case {
    const char* name;
    std::string text;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"line alone", line, true},
      {"line with LF", line + "\n", true},
      {"comment and line, CR LF", "untrusted comment: k\r\n" + line + "\r\n", true},
      {"empty", "", false},
      {"comment only", "untrusted comment: k\n", false},
      {"first of two lines not a comment", "comment: k\n" + line, false},
      {"three lines", "untrusted comment: k\n" + line + "\n" + line, false},
      {"one character short", line.substr(1), false},
      {"one group too many", line + "AAAA", false},
      {"not base64", std::string(line.size(), '*'), false},
      // "Ec" in place of "Ed": the same bytes under another algorithm name.
      {"other algorithm", "RWNEWmKOa47g/KR4VpE1knhr7AepxZhNSW27deDRQl57KxiEmqQfjXKN", false},
      {"space inside", line.substr(0, 20) + " " + line.substr(21), false},
  };
  for (const auto& c : cases) {
    const auto key = readPublicKey(c.text);
    EXPECT_EQ(key.has_value(), c.ok) << c.name << (key ? "" : ": " + key.error());
  }
}

TEST(MinisignSignatureTest, ReadsBothAlgorithmsAndRefusesBrokenFiles) {
  const std::string legacy = signText(testSigningKey(), "payload", {.prehashed = false, .trustedComment = "c"});
  const std::string hashed = signText(testSigningKey(), "payload", {.prehashed = true, .trustedComment = "c"});
  const auto lines = linesOf(hashed);
  ASSERT_EQ(lines.size(), 4u);
  auto with = [&](std::size_t index, std::string replacement) {
    auto changed = lines;
    changed[index] = std::move(replacement);
    return joined(changed);
  };
  const auto legacyRead = readSignature(legacy);
  ASSERT_TRUE(legacyRead.has_value()) << legacyRead.error();
  EXPECT_FALSE(legacyRead->prehashed);
  const auto hashedRead = readSignature(hashed);
  ASSERT_TRUE(hashedRead.has_value()) << hashedRead.error();
  EXPECT_TRUE(hashedRead->prehashed);
  EXPECT_EQ(hashedRead->trustedComment, "c");

  struct Case {
    const char* name;
    std::string text;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"CR LF line ends", joined(lines, "\r\n"), true},
      {"no last line end", hashed.substr(0, hashed.size() - 1), true},
      {"empty trusted comment", with(2, "trusted comment: "), true},
      {"three lines", joined({lines[0], lines[1], lines[2]}), false},
      {"five lines", hashed + "extra\n", false},
      {"blank line between", joined({lines[0], "", lines[1], lines[2]}), false},
      {"no untrusted comment", with(0, "comment: x"), false},
      {"no trusted comment prefix", with(2, "comment: c"), false},
      {"signature cut short", with(1, lines[1].substr(0, lines[1].size() - 4)), false},
      {"global signature cut short", with(3, lines[3].substr(4)), false},
      {"global signature not base64", with(3, std::string(lines[3].size(), '#')), false},
      {"trusted comment with NUL", with(2, std::string("trusted comment: a\0b", 20)), false},
      {"trusted comment too long", with(2, "trusted comment: " + std::string(2000, 'a')), false},
      // "RU" + "V" + ... decodes to "ER…": an algorithm neither Ed nor ED.
      {"unknown algorithm", with(1, "RVI" + lines[1].substr(3)), false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    const auto read = readSignature(c.text);
    EXPECT_EQ(read.has_value(), c.ok) << c.name << (read ? "" : ": " + read.error());
  }
}

TEST(MinisignVerifyTest, AcceptsOnlyTheSignedBytesCommentAndKey) {
  const auto key = readPublicKey(publicKeyLine(testSigningKey()));
  ASSERT_TRUE(key.has_value());
  // Another key pair that claims the test key's id.
  std::array<std::uint8_t, 32> seed{};
  seed.fill(3);
  const auto impostor = testing::signingKeyFromSeed(seed, testSigningKey().keyId);
  const auto stranger = testing::signingKeyFromSeed(seed, {9, 9, 9, 9, 9, 9, 9, 9});

  struct Case {
    const char* name;
    std::string signatureText;
    std::string bytes;
    std::optional<VerifyFault> fault;
  };
  const std::string body = "package bytes";
  std::vector<Case> cases = {
      {"plain bytes signature", signText(testSigningKey(), body, {.prehashed = false}), body, std::nullopt},
      {"prehashed signature", signText(testSigningKey(), body, {.prehashed = true}), body, std::nullopt},
      {"empty bytes", signText(testSigningKey(), ""), "", std::nullopt},
      {"tampered bytes, plain", signText(testSigningKey(), body, {.prehashed = false}), body + "!",
       VerifyFault::BadSignature},
      {"tampered bytes, prehashed", signText(testSigningKey(), body), "Package bytes", VerifyFault::BadSignature},
      {"other key with the same id", signText(impostor, body), body, VerifyFault::BadSignature},
      {"other key id", signText(stranger, body), body, VerifyFault::OtherKey},
  };
  // The trusted comment changed after signing: the main signature still holds,
  // the global one must not.
  auto commentSwapped = linesOf(signText(testSigningKey(), body, {.prehashed = true, .trustedComment = "file:a"}));
  commentSwapped[2] = "trusted comment: file:b";
  cases.push_back({"tampered trusted comment", joined(commentSwapped), body, VerifyFault::BadSignature});

  for (const auto& c : cases) {
    const auto signature = readSignature(c.signatureText);
    ASSERT_TRUE(signature.has_value()) << c.name << ": " << signature.error();
    const auto verified = verifySignature(*key, *signature, c.bytes);
    if (!c.fault) {
      EXPECT_TRUE(verified.has_value()) << c.name;
    } else {
      ASSERT_FALSE(verified.has_value()) << c.name;
      EXPECT_EQ(verified.error(), *c.fault) << c.name;
    }
  }
}

TEST(MinisignVerifyTest, DigestFormNeedsAPrehashedSignature) {
  const auto key = readPublicKey(publicKeyText(testSigningKey()));
  ASSERT_TRUE(key.has_value());
  const auto hashed = readSignature(signText(testSigningKey(), "abc", {.prehashed = true}));
  const auto plain = readSignature(signText(testSigningKey(), "abc", {.prehashed = false}));
  ASSERT_TRUE(hashed && plain);
  EXPECT_TRUE(verifyDigestSignature(*key, *hashed, blake2b512("abc")).has_value());
  EXPECT_FALSE(verifyDigestSignature(*key, *hashed, blake2b512("abd")).has_value());
  // A plain signature over "abc" is not a signature over its digest.
  EXPECT_FALSE(verifyDigestSignature(*key, *plain, blake2b512("abc")).has_value());
}

TEST(MinisignVerifyTest, Blake2bMatchesTheKnownDigestOfAbc) {
  // BLAKE2b-512("abc") from the algorithm's published test vector.
  const Digest digest = blake2b512("abc");
  EXPECT_EQ(digest[0], 0xBA);
  EXPECT_EQ(digest[1], 0x80);
  EXPECT_EQ(digest[2], 0xA5);
  EXPECT_EQ(digest[63], 0x23);
}

}  // namespace
}  // namespace tarvolen::host::updates
