/*
 * Identifies an activity file's format from its leading bytes and hands the bytes to the matching
 * decoder. FIT is recognised by its signature at bytes 8-11. The text formats are found by a
 * case-insensitive search of the first kSniffBytes bytes, with TCX tried before GPX, so a head
 * matching both is read as TCX.
 */
#include "core/analysis/decoding/decode_activity_file.h"

#include <string_view>

#include "core/analysis/decoding/fit_decode.h"
#include "core/analysis/decoding/text_decode.h"
#include "core/analysis/decoding/text_scan.h"

namespace tarvolen::decoding {

namespace {

constexpr std::size_t kSniffBytes = 2048;

std::string_view asText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool hasGpxTag(std::string_view head) {
  // Every occurrence of "<gpx" is tried in turn, so a longer tag name such as "<gpxtpx" is passed
  // over and the search goes on.
  for (std::size_t at = findNoCase(head, "<gpx"); at != std::string_view::npos; at = findNoCase(head, "<gpx", at + 1)) {
    std::size_t after = at + 4;
    // A match that ends exactly at the end of the sniffed head cannot be confirmed, and no later
    // occurrence could fit either.
    if (after >= head.size()) return false;
    char c = head[after];
    if (c == '>' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return true;
  }
  return false;
}

}  // namespace

std::optional<FileFormat> detectFormat(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 12 && bytes[8] == '.' && bytes[9] == 'F' && bytes[10] == 'I' && bytes[11] == 'T') {
    return FileFormat::kFit;
  }
  // Only ASCII patterns are looked for, so bytes that are not valid UTF-8
  // cannot change the answer and need no decoding first.
  std::string_view head = asText(bytes.first(bytes.size() < kSniffBytes ? bytes.size() : kSniffBytes));
  if (findNoCase(head, "<TrainingCenterDatabase") != std::string_view::npos) return FileFormat::kTcx;
  if (hasGpxTag(head)) return FileFormat::kGpx;
  return std::nullopt;
}

std::expected<DecodedActivity, std::string> decodeActivityFile(std::span<const std::uint8_t> bytes) {
  std::optional<FileFormat> format = detectFormat(bytes);
  if (!format) return std::unexpected("not a FIT, GPX or TCX file");
  switch (*format) {
    case FileFormat::kFit: return decodeFit(bytes);
    case FileFormat::kGpx: return decodeGpx(asText(bytes));
    case FileFormat::kTcx: return decodeTcx(asText(bytes));
  }
  return std::unexpected("not a FIT, GPX or TCX file");
}

}  // namespace tarvolen::decoding
