// libFuzzer target: the update service's readers of what the update site
// sends (public key text, signature file, manifest), and verification of any
// signature that reads against the test key over the same bytes.
#include <cstdint>
#include <string_view>

#include "host/updates/minisign.h"
#include "host/updates/update_manifest.h"

namespace {

using namespace tarvolen::host::updates;

// The repository's test key (tests/fixtures/update/test.pub).
const PublicKey& fuzzKey() {
  static const PublicKey key = [] {
    auto read = readPublicKey("RWREWmKOa47g/KR4VpE1knhr7AepxZhNSW27deDRQl57KxiEmqQfjXKN");
    if (!read) __builtin_trap();
    return *read;
  }();
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)readPublicKey(bytes);
  if (auto signature = readSignature(bytes)) {
    // Whatever a signature file holds, checking it against any bytes is safe
    // and, without the secret key, never succeeds.
    if (verifySignature(fuzzKey(), *signature, bytes)) __builtin_trap();
    if (signature->trustedComment.size() > 1024) __builtin_trap();
  }
  if (auto manifest = readManifest(bytes)) {
    if (!parseReleaseVersion(versionText(manifest->version))) __builtin_trap();
    for (const auto& [platform, package] : manifest->packages) {
      if (package.size == 0 || package.size > kMaxPackageBytes || package.url.empty()) __builtin_trap();
    }
  }
  return 0;
}
