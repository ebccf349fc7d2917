#include <array>

#include "core/analysis/decoding/text_decode.h"
#include "core/analysis/decoding/date_time_text.h"
#include "core/analysis/decoding/text_scan.h"
#include "core/analysis/decoding/timed_points.h"
#include "core/analysis/decoding/track_distance.h"

namespace tarvolen::decoding {

namespace {

enum PointChild { kTime, kLat, kLon, kDistance, kSpeed, kHr, kAltitude, kRunCadence, kCadence, kWatts, kPointChildCount };
constexpr std::array<std::string_view, kPointChildCount> kPointChildNames = {
    "Time", "LatitudeDegrees", "LongitudeDegrees", "DistanceMeters", "Speed",
    "",  // heart rate: the Value inside HeartRateBpm
    "AltitudeMeters", "RunCadence", "Cadence", "Watts"};

struct OpenPoint {
  std::array<std::optional<std::string_view>, kPointChildCount> children;
};

struct OpenLap {
  std::optional<Instant> start;
  std::optional<std::string_view> distance;
  std::optional<std::string_view> totalTime;
  std::optional<std::string_view> avgHr;
  bool inHeader = true;  // before the lap's first <Track>
};

std::optional<double> number(const std::optional<std::string_view>& text) {
  return text ? parseNumberText(*text) : std::nullopt;
}

}  // namespace

DecodedActivity decodeTcx(std::string_view text) {
  DecodedActivity out;
  TimedPoints points;
  std::optional<OpenPoint> point;
  std::optional<OpenLap> lap;
  std::vector<OpenLap> laps;
  bool activitySeen = false;
  // Which element a following <Value> belongs to.
  enum class ValueOwner { kNone, kPointHr, kLapAvgHr } owner = ValueOwner::kNone;

  auto finishPoint = [&]() {
    OpenPoint p = *point;
    point.reset();
    if (!p.children[kTime]) return;
    std::optional<ActivitySample> s = points.sampleAt(*p.children[kTime]);
    if (!s) return;
    points.addPosition(number(p.children[kLat]), number(p.children[kLon]));
    std::optional<double> own = number(p.children[kDistance]);
    s->distanceM = own ? own : points.distanceM();
    s->speedMps = number(p.children[kSpeed]);
    s->hr = number(p.children[kHr]);
    s->altitudeM = number(p.children[kAltitude]);
    s->cadence = number(p.children[kRunCadence]);
    if (!s->cadence) s->cadence = number(p.children[kCadence]);
    s->power = number(p.children[kWatts]);
    out.records.push_back(*s);
  };
  auto finishLap = [&]() {
    laps.push_back(*lap);
    lap.reset();
  };

  TagScanner scanner(text, 0, text.size());
  while (std::optional<Tag> tag = scanner.next()) {
    std::string_view name = tag->localName;
    if (tag->closing) {
      if (equalsNoCase(name, "Trackpoint") && point) finishPoint();
      else if (equalsNoCase(name, "Lap") && lap) finishLap();
      else if (equalsNoCase(name, "HeartRateBpm") || equalsNoCase(name, "AverageHeartRateBpm")) owner = ValueOwner::kNone;
      continue;
    }
    if (!activitySeen && equalsNoCase(name, "Activity")) {
      activitySeen = true;
      if (std::optional<std::string_view> sport = attributeValue(*tag, "Sport")) out.sport = validUtf8(*sport);
      continue;
    }
    if (equalsNoCase(name, "Lap")) {
      if (lap) finishLap();
      lap = OpenLap{};
      if (std::optional<std::string_view> start = attributeValue(*tag, "StartTime")) {
        lap->start = parseDateTime(firstWord(*start));
      }
      if (tag->selfClosing) finishLap();
      continue;
    }
    if (equalsNoCase(name, "Trackpoint")) {
      if (point) finishPoint();
      point = OpenPoint{};
      if (tag->selfClosing) finishPoint();
      continue;
    }
    if (point) {
      if (equalsNoCase(name, "HeartRateBpm")) {
        owner = ValueOwner::kPointHr;
      } else if (equalsNoCase(name, "Value")) {
        if (owner == ValueOwner::kPointHr && !point->children[kHr]) point->children[kHr] = textAfter(text, *tag);
      } else {
        for (std::size_t c = 0; c < kPointChildCount; ++c) {
          if (c == kHr) continue;
          if (!point->children[c] && equalsNoCase(name, kPointChildNames[c])) point->children[c] = textAfter(text, *tag);
        }
      }
      continue;
    }
    if (lap && lap->inHeader) {
      if (equalsNoCase(name, "Track")) {
        lap->inHeader = false;
      } else if (equalsNoCase(name, "AverageHeartRateBpm")) {
        owner = ValueOwner::kLapAvgHr;
      } else if (equalsNoCase(name, "Value")) {
        if (owner == ValueOwner::kLapAvgHr && !lap->avgHr) lap->avgHr = textAfter(text, *tag);
      } else if (equalsNoCase(name, "DistanceMeters")) {
        if (!lap->distance) lap->distance = textAfter(text, *tag);
      } else if (equalsNoCase(name, "TotalTimeSeconds")) {
        if (!lap->totalTime) lap->totalTime = textAfter(text, *tag);
      }
    }
  }
  if (point) finishPoint();
  if (lap) finishLap();

  out.start = points.start();
  for (const OpenLap& l : laps) {
    ActivityLap a;
    a.startT = l.start && out.start ? roundedSeconds(*out.start, *l.start) : 0;
    a.distanceM = number(l.distance).value_or(0);
    a.timerS = number(l.totalTime).value_or(0);
    a.avgHr = number(l.avgHr);
    if (a.timerS > 0) a.avgSpeedMps = a.distanceM / a.timerS;
    out.laps.push_back(a);
  }
  fillMissingSpeeds(out.records);
  return out;
}

}  // namespace tarvolen::decoding
