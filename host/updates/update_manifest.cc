/*
 * Turns manifest bytes into an UpdateManifest, refusing the whole document on its first fault with
 * a short text: too large, not a JSON object, a version parseReleaseVersion rejects, notes that
 * are not text, or any package without an address or a size in range. Versions are split at their
 * first two dots and each part is read by component.
 */
#include "host/updates/update_manifest.h"

#include <charconv>

#include "core/json.h"

namespace tarvolen::host::updates {
namespace {

// Nine digits always fit in 32 bits, so from_chars cannot overflow; it refuses signs and the end
// check refuses trailing characters, so "01" reads as 1 while "1a" and "" fail.
std::optional<std::uint32_t> component(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::expected<PackageEntry, std::string> readPackage(const std::string& platform, const Json& entry) {
  const std::string where = "the package for " + platform;
  if (!entry.is_object()) return std::unexpected(where + " is not an object");
  const auto url = entry.find("url");
  if (url == entry.end() || !url->is_string() || url->get_ref<const std::string&>().empty()) {
    return std::unexpected(where + " has no address");
  }
  const auto size = entry.find("size");
  // Only a non-negative integer counts; a size such as 5.0 or -1 is refused.
  if (size == entry.end() || !size->is_number_unsigned()) {
    return std::unexpected(where + " has no size in whole bytes");
  }
  const std::uint64_t bytes = size->get<std::uint64_t>();
  if (bytes == 0 || bytes > kMaxPackageBytes) return std::unexpected(where + " has a size out of range");
  return PackageEntry{url->get<std::string>(), bytes};
}

}  // namespace

std::optional<ReleaseVersion> parseReleaseVersion(std::string_view text) {
  const std::size_t first = text.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto major = component(text.substr(0, first));
  const auto minor = component(text.substr(first + 1, second - first - 1));
  const auto patch = component(text.substr(second + 1));
  if (!major || !minor || !patch) return std::nullopt;
  return ReleaseVersion{*major, *minor, *patch};
}

std::string versionText(const ReleaseVersion& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
}

std::expected<UpdateManifest, std::string> readManifest(std::string_view bytes) {
  if (bytes.size() > kMaxManifestBytes) return std::unexpected(std::string("the manifest is larger than 256 KB"));
  // Parsed with exceptions off, so malformed JSON gives a value that is not an object and is
  // reported by the next check.
  const Json json = Json::parse(bytes, nullptr, false);
  if (!json.is_object()) return std::unexpected(std::string("the manifest is not a JSON object"));

  UpdateManifest manifest;
  const auto version = json.find("version");
  if (version == json.end() || !version->is_string()) return std::unexpected(std::string("the manifest has no version"));
  const auto parsed = parseReleaseVersion(version->get_ref<const std::string&>());
  if (!parsed) return std::unexpected(std::string("the manifest's version is not three whole numbers"));
  manifest.version = *parsed;

  const auto notes = json.find("notes");
  // An explicit null is treated like an absent field.
  if (notes != json.end() && !notes->is_null()) {
    if (!notes->is_string()) return std::unexpected(std::string("the manifest's notes are not a text"));
    manifest.notes = notes->get<std::string>();
  }

  const auto packages = json.find("packages");
  if (packages == json.end() || !packages->is_object()) {
    return std::unexpected(std::string("the manifest has no packages"));
  }
  for (const auto& [platform, entry] : packages->items()) {
    auto package = readPackage(platform, entry);
    // One bad entry refuses the whole manifest, even for other platforms.
    if (!package) return std::unexpected(package.error());
    manifest.packages.emplace(platform, std::move(*package));
  }
  return manifest;
}

}  // namespace tarvolen::host::updates
