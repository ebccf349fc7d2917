#pragma once
// The update manifest: a small JSON document on the product's site, signed
// beside it (the same address plus ".minisig"):
//
//   {"version": "1.4.0",
//    "notes": "## 1.4.0 · 2026-12-01\n- …" | null,
//    "packages": {"linux-x86_64": {"url": "https://…", "size": 98765432}, …}}
//
// Each package is signed too, at its address plus ".minisig".
#include <compare>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarvolen::host::updates {

// 256 KiB: a manifest is a few hundred bytes plus its notes.
inline constexpr std::size_t kMaxManifestBytes = 256u * 1024u;
// 2 GiB: far above any package; a size above it is refused.
inline constexpr std::uint64_t kMaxPackageBytes = 2ull * 1024u * 1024u * 1024u;

struct ReleaseVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t patch = 0;
  auto operator<=>(const ReleaseVersion&) const = default;
};

// Three dot-separated integers ("1.4.0"), each at most nine digits; nothing else.
std::optional<ReleaseVersion> parseReleaseVersion(std::string_view text);
std::string versionText(const ReleaseVersion& version);

struct PackageEntry {
  std::string url;
  std::uint64_t size = 0;  // bytes, 1 … kMaxPackageBytes
};

struct UpdateManifest {
  ReleaseVersion version;
  std::optional<std::string> notes;           // null or absent: none
  std::map<std::string, PackageEntry> packages;  // by platform name, e.g. "linux-x86_64"
};

// The manifest from its bytes, or a short text of what is wrong with it.
[[nodiscard]] std::expected<UpdateManifest, std::string> readManifest(std::string_view bytes);

}  // namespace tarvolen::host::updates
