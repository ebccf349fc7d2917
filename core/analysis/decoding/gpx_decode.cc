/*
 * Decodes GPX text by walking its tags once. A trkpt start tag opens an OpenPoint holding its lat
 * and lon, and later value-bearing tags store their text as views into the input. When the point
 * ends, finish turns those views into a sample through TimedPoints. Points without a usable time
 * are dropped. The sport comes from the first type after a trk start tag, and missing speeds are
 * filled at the end.
 */
#include <array>

#include "core/analysis/decoding/tag_names.h"
#include "core/analysis/decoding/text_decode.h"
#include "core/analysis/decoding/text_scan.h"
#include "core/analysis/decoding/timed_points.h"
#include "core/analysis/decoding/track_distance.h"

namespace tarvolen::decoding {

namespace {

// The tags the decoder acts on: first the child elements of a track point
// that carry values (first occurrence each), then the track and its parts.
enum Name {
  // The order must match kNames. kChildCount sizes the children array, and kOther equals the name
  // count, so nameIndex's not-found result maps to it.
  kTime, kSpeed, kHr, kHeartRate, kEle, kCad, kCadence, kPower, kPowerInWatts, kChildCount,
  kTrk = kChildCount, kType, kTrkpt, kOther
};
// nameIndex ignores letter case, so "PowerInWatts" also matches "powerinwatts".
constexpr std::array<std::string_view, kOther> kNames = {
    "time", "speed", "hr", "heartrate", "ele", "cad", "cadence", "power", "PowerInWatts", "trk", "type", "trkpt"};

// lat/lon values: digits, minus signs and points only.
std::optional<double> coordinate(const Tag& tag, std::string_view name) {
  std::optional<std::string_view> v = attributeValue(tag, name);
  if (!v || v->empty()) return std::nullopt;
  for (char c : *v) {
    // Exponents, blanks and plus signs are rejected, so "1e2" or " 45.1" give empty.
    if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) return std::nullopt;
  }
  return parseNumberText(*v);
}

struct OpenPoint {
  std::size_t begin = 0;  // offset of its start tag
  std::optional<double> lat;
  std::optional<double> lon;
  std::array<std::optional<std::string_view>, kChildCount> children;
};

std::optional<double> numberOf(const OpenPoint& p, Name first, std::optional<Name> second = std::nullopt) {
  if (p.children[first]) {
    // An unparseable first child falls back to the second. For example, hr "x" with heartrate "72"
    // gives 72.
    if (std::optional<double> v = parseNumberText(*p.children[first])) return v;
  }
  if (second && p.children[*second]) return parseNumberText(*p.children[*second]);
  return std::nullopt;
}

}  // namespace

DecodedActivity decodeGpx(std::string_view text) {
  DecodedActivity out;
  TimedPoints points;
  std::optional<OpenPoint> open;
  bool afterTrack = false;
  bool sportSeen = false;

  auto finish = [&](std::size_t end) {
    const OpenPoint& p = *open;
    // Reserves once, on the first point, from the remaining text length and this point's length.
    if (out.records.capacity() == 0) out.records.reserve(expectedPoints(text.size() - p.begin, end - p.begin));
    std::optional<ActivitySample> s = p.children[kTime] ? points.sampleAt(*p.children[kTime]) : std::nullopt;
    if (s) {
      // Only timed points add a position, so dropped points add no distance.
      points.addPosition(p.lat, p.lon);
      s->distanceM = points.distanceM();
      s->speedMps = numberOf(p, kSpeed);
      s->hr = numberOf(p, kHr, kHeartRate);
      s->altitudeM = numberOf(p, kEle);
      s->cadence = numberOf(p, kCad, kCadence);
      s->power = numberOf(p, kPower, kPowerInWatts);
      out.records.push_back(*s);
    }
    open.reset();
  };

  TagScanner scanner(text, 0, text.size());
  while (std::optional<Tag> tag = scanner.next()) {
    const auto name = static_cast<Name>(nameIndex(tag->localName, kNames));
    if (name == kOther) continue;
    if (name == kTrkpt) {
      // A point left without its closing tag ends where the next one begins.
      if (open) finish(tag->closing ? tag->end : tag->begin);
      // A stray closing tag with no open point does nothing.
      if (tag->closing) continue;
      open = OpenPoint{.begin = tag->begin, .lat = coordinate(*tag, "lat"), .lon = coordinate(*tag, "lon"), .children = {}};
      if (tag->selfClosing) finish(tag->end);
      continue;
    }
    if (tag->closing) continue;
    if (name == kTrk) {
      afterTrack = true;
    } else if (name == kType) {
      // Only the first type after a trk start is taken, so a type in metadata before any trk is
      // ignored.
      if (afterTrack && !sportSeen) {
        sportSeen = true;
        out.sport = validUtf8(trimBlanks(textAfter(text, *tag)));
      }
    } else if (open && !open->children[name]) {
      open->children[name] = textAfter(text, *tag);
    }
  }
  // A point still open at the end of the text ends there.
  if (open) finish(text.size());
  out.start = points.start();
  fillMissingSpeeds(out.records);
  return out;
}

}  // namespace tarvolen::decoding
