#include <array>

#include "core/analysis/decoding/text_decode.h"
#include "core/analysis/decoding/text_scan.h"
#include "core/analysis/decoding/timed_points.h"
#include "core/analysis/decoding/track_distance.h"

namespace tarvolen::decoding {

namespace {

// Child elements of a track point that carry values, first occurrence each.
enum Child { kTime, kSpeed, kHr, kHeartRate, kEle, kCad, kCadence, kPower, kPowerInWatts, kChildCount };
constexpr std::array<std::string_view, kChildCount> kChildNames = {
    "time", "speed", "hr", "heartrate", "ele", "cad", "cadence", "power", "PowerInWatts"};

// lat/lon values: digits, minus signs and points only.
std::optional<double> coordinate(const Tag& tag, std::string_view name) {
  std::optional<std::string_view> v = attributeValue(tag, name);
  if (!v || v->empty()) return std::nullopt;
  for (char c : *v) {
    if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) return std::nullopt;
  }
  return parseNumberText(*v);
}

struct OpenPoint {
  std::optional<double> lat;
  std::optional<double> lon;
  std::array<std::optional<std::string_view>, kChildCount> children;
};

std::optional<double> numberOf(const OpenPoint& p, Child first, std::optional<Child> second = std::nullopt) {
  if (p.children[first]) {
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

  auto finish = [&]() {
    OpenPoint p = *open;
    open.reset();
    if (!p.children[kTime]) return;
    std::optional<ActivitySample> s = points.sampleAt(*p.children[kTime]);
    if (!s) return;
    points.addPosition(p.lat, p.lon);
    s->distanceM = points.distanceM();
    s->speedMps = numberOf(p, kSpeed);
    s->hr = numberOf(p, kHr, kHeartRate);
    s->altitudeM = numberOf(p, kEle);
    s->cadence = numberOf(p, kCad, kCadence);
    s->power = numberOf(p, kPower, kPowerInWatts);
    out.records.push_back(*s);
  };

  TagScanner scanner(text, 0, text.size());
  while (std::optional<Tag> tag = scanner.next()) {
    if (!tag->closing && equalsNoCase(tag->localName, "trk")) afterTrack = true;
    if (afterTrack && !sportSeen && !tag->closing && equalsNoCase(tag->localName, "type")) {
      sportSeen = true;
      std::string_view type = trimBlanks(textAfter(text, *tag));
      out.sport = validUtf8(type);
    }
    if (equalsNoCase(tag->localName, "trkpt")) {
      if (tag->closing) {
        if (open) finish();
        continue;
      }
      // A point left without its closing tag ends where the next one begins.
      if (open) finish();
      open = OpenPoint{.lat = coordinate(*tag, "lat"), .lon = coordinate(*tag, "lon"), .children = {}};
      if (tag->selfClosing) finish();
      continue;
    }
    if (!open || tag->closing) continue;
    for (std::size_t c = 0; c < kChildCount; ++c) {
      if (!open->children[c] && equalsNoCase(tag->localName, kChildNames[c])) open->children[c] = textAfter(text, *tag);
    }
  }
  if (open) finish();
  out.start = points.start();
  fillMissingSpeeds(out.records);
  return out;
}

}  // namespace tarvolen::decoding
