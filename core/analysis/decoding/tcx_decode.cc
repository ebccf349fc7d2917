/*
 * Decodes TCX text by walking its tags once, keeping an open trackpoint, an open lap and a record
 * of which element a following Value belongs to. A trackpoint collects the text of its first child
 * of each kind, and finishPoint turns them into a sample when the point ends. A lap collects its
 * distance, time and average heart rate only from before its first Track. Laps become ActivityLap
 * values after the scan, timed against the start of the first sample.
 */
#include <array>

#include "core/analysis/decoding/date_time_text.h"
#include "core/analysis/decoding/tag_names.h"
#include "core/analysis/decoding/text_decode.h"
#include "core/analysis/decoding/text_scan.h"
#include "core/analysis/decoding/timed_points.h"
#include "core/analysis/decoding/track_distance.h"

namespace tarvolen::decoding {

namespace {

// The tags the decoder acts on: first the child elements of a track point
// that carry values (first occurrence each), then the activity's structure.
enum Name {
  // The order must match kNames. kPointChildCount sizes a point's children, and kOther equals the
  // name count, the not-found index.
  kTime, kLat, kLon, kDistance, kSpeed, kHr, kAltitude, kRunCadence, kCadence, kWatts, kPointChildCount,
  kTrackpoint = kPointChildCount, kLap, kHeartRateBpm, kAverageHeartRateBpm, kActivity, kValue, kTrack,
  kTotalTimeSeconds, kOther
};
// The empty name at kHr never matches, since nameIndex returns not-found for an empty name and
// sizes differ otherwise. That slot is filled only from a Value inside HeartRateBpm.
constexpr std::array<std::string_view, kOther> kNames = {
    "Time", "LatitudeDegrees", "LongitudeDegrees", "DistanceMeters", "Speed",
    "",  // heart rate: the Value inside HeartRateBpm
    "AltitudeMeters", "RunCadence", "Cadence", "Watts", "Trackpoint", "Lap", "HeartRateBpm", "AverageHeartRateBpm",
    "Activity", "Value", "Track", "TotalTimeSeconds"};

struct OpenPoint {
  std::size_t begin = 0;  // offset of its start tag
  std::array<std::optional<std::string_view>, kPointChildCount> children;
};

// Its texts are views into the input, parsed only after the scan.
struct OpenLap {
  std::optional<Instant> start;
  std::optional<std::string_view> distance;
  std::optional<std::string_view> totalTime;
  std::optional<std::string_view> avgHr;
  // Cleared at the lap's first Track, after which its tags no longer set lap values.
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

  auto finishPoint = [&](std::size_t end) {
    const OpenPoint& p = *point;
    if (out.records.capacity() == 0) out.records.reserve(expectedPoints(text.size() - p.begin, end - p.begin));
    std::optional<ActivitySample> s = p.children[kTime] ? points.sampleAt(*p.children[kTime]) : std::nullopt;
    if (s) {
      points.addPosition(number(p.children[kLat]), number(p.children[kLon]));
      std::optional<double> own = number(p.children[kDistance]);
      // The file's own DistanceMeters wins, but the position is still added, so computed distance
      // keeps accumulating for later points without one.
      s->distanceM = own ? own : points.distanceM();
      s->speedMps = number(p.children[kSpeed]);
      s->hr = number(p.children[kHr]);
      s->altitudeM = number(p.children[kAltitude]);
      s->cadence = number(p.children[kRunCadence]);
      // Cadence is used only when RunCadence is absent or unparseable.
      if (!s->cadence) s->cadence = number(p.children[kCadence]);
      s->power = number(p.children[kWatts]);
      out.records.push_back(*s);
    }
    point.reset();
  };
  auto finishLap = [&]() {
    laps.push_back(*lap);
    lap.reset();
  };

  TagScanner scanner(text, 0, text.size());
  while (std::optional<Tag> tag = scanner.next()) {
    const auto name = static_cast<Name>(nameIndex(tag->localName, kNames));
    if (name == kOther) continue;
    if (tag->closing) {
      if (name == kTrackpoint && point) finishPoint(tag->end);
      else if (name == kLap && lap) finishLap();
      else if (name == kHeartRateBpm || name == kAverageHeartRateBpm) owner = ValueOwner::kNone;
      continue;
    }
    switch (name) {
      case kActivity:
        // A later Activity breaks to the general handling below, which ignores it.
        if (activitySeen) break;
        activitySeen = true;
        if (std::optional<std::string_view> sport = attributeValue(*tag, "Sport")) out.sport = validUtf8(*sport);
        continue;
      case kLap:
        // A Lap start while a lap is open finishes the earlier one, whether unclosed or nested.
        if (lap) finishLap();
        lap = OpenLap{};
        if (std::optional<std::string_view> start = attributeValue(*tag, "StartTime")) {
          // An unparseable StartTime leaves start empty, which makes the lap's startT 0.
          lap->start = parseDateTime(firstWord(*start));
        }
        if (tag->selfClosing) finishLap();
        continue;
      case kTrackpoint:
        // A trackpoint left unclosed ends where the next one begins.
        if (point) finishPoint(tag->begin);
        point = OpenPoint{.begin = tag->begin, .children = {}};
        if (tag->selfClosing) finishPoint(tag->end);
        continue;
      default:
        break;
    }
    // While a point is open every tag belongs to it, so DistanceMeters inside a trackpoint never
    // reaches the lap.
    if (point) {
      if (name == kHeartRateBpm) {
        owner = ValueOwner::kPointHr;
      } else if (name == kValue) {
        // Only a Value after the point's HeartRateBpm is taken, and only the first one.
        if (owner == ValueOwner::kPointHr && !point->children[kHr]) point->children[kHr] = textAfter(text, *tag);
      } else if (name < kPointChildCount && !point->children[name]) {
        point->children[name] = textAfter(text, *tag);
      }
      continue;
    }
    // Lap values are read only before its first Track, so a value between trackpoints cannot
    // overwrite the lap's own.
    if (lap && lap->inHeader) {
      if (name == kTrack) {
        lap->inHeader = false;
      } else if (name == kAverageHeartRateBpm) {
        owner = ValueOwner::kLapAvgHr;
      } else if (name == kValue) {
        if (owner == ValueOwner::kLapAvgHr && !lap->avgHr) lap->avgHr = textAfter(text, *tag);
      } else if (name == kDistance) {
        if (!lap->distance) lap->distance = textAfter(text, *tag);
      } else if (name == kTotalTimeSeconds) {
        if (!lap->totalTime) lap->totalTime = textAfter(text, *tag);
      }
    }
  }
  if (point) finishPoint(text.size());
  // A lap still open at the end of the text is kept.
  if (lap) finishLap();

  out.start = points.start();
  for (const OpenLap& l : laps) {
    ActivityLap a;
    // 0 when the lap's start or the activity's start is missing.
    a.startT = l.start && out.start ? roundedSeconds(*out.start, *l.start) : 0;
    a.distanceM = number(l.distance).value_or(0);
    a.timerS = number(l.totalTime).value_or(0);
    a.avgHr = number(l.avgHr);
    // For example, 1000 m in 250 s gives 4 m/s. A zero or missing time leaves the speed empty.
    if (a.timerS > 0) a.avgSpeedMps = a.distanceM / a.timerS;
    out.laps.push_back(a);
  }
  fillMissingSpeeds(out.records);
  return out;
}

}  // namespace tarvolen::decoding
