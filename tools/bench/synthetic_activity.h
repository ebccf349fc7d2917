#pragma once
// Activity files made for the benchmarks, as devices and exporters write
// them: a FIT file (record messages with timestamp, distance, enhanced speed,
// heart rate, enhanced altitude, cadence and power, lap messages, and a
// session naming the sport), and the same samples as GPX and TCX text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace tarvolen::bench {

using Bytes = std::vector<std::uint8_t>;

struct SyntheticSample {
  std::uint32_t t = 0;  // seconds since the start
  double distanceM = 0;
  double speedMps = 0;
  int hr = 0;
  double altitudeM = 0;
};

struct SyntheticLap {
  std::uint32_t startT = 0;
  double timerS = 0;
  double distanceM = 0;
  int avgHr = 0;
};

// FIT sport numbers of the session message.
inline constexpr std::uint8_t kFitRunning = 1;
inline constexpr std::uint8_t kFitCycling = 2;

// The FIT time of the first sample (2021-09-08T01:46:40Z).
inline constexpr std::uint32_t kFitStart = 1'000'000'000u;

inline void putLe(Bytes& b, std::uint64_t v, int size) {
  for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::uint64_t scaled(double v, double scale, double offset = 0) {
  return static_cast<std::uint64_t>(std::llround((v + offset) * scale));
}

// Definition message: local type, global message number, (field, size, base type) triples.
inline void define(Bytes& m, std::uint8_t local, std::uint16_t global, std::initializer_list<std::uint8_t> fields) {
  m.push_back(static_cast<std::uint8_t>(0x40 | local));
  m.push_back(0);  // reserved
  m.push_back(0);  // little-endian
  putLe(m, global, 2);
  m.push_back(static_cast<std::uint8_t>(fields.size() / 3));
  m.insert(m.end(), fields);
}

inline Bytes fitFile(const std::vector<SyntheticSample>& samples, const std::vector<SyntheticLap>& laps,
                     std::uint8_t sport) {
  Bytes m;
  // record: timestamp, distance, enhanced speed, heart rate, enhanced altitude, cadence, power
  define(m, 0, 20, {253, 4, 0x86, 5, 4, 0x86, 73, 4, 0x86, 3, 1, 0x02, 78, 4, 0x86, 4, 1, 0x02, 7, 2, 0x84});
  for (const SyntheticSample& s : samples) {
    m.push_back(0);
    putLe(m, kFitStart + s.t, 4);
    putLe(m, scaled(s.distanceM, 100), 4);
    putLe(m, scaled(s.speedMps, 1000), 4);
    m.push_back(static_cast<std::uint8_t>(s.hr));
    putLe(m, scaled(s.altitudeM, 5, 500), 4);
    m.push_back(88);
    putLe(m, 250, 2);
  }
  // lap: timestamp, start time, total elapsed, total timer, total distance, average heart rate
  define(m, 1, 19, {253, 4, 0x86, 2, 4, 0x86, 7, 4, 0x86, 8, 4, 0x86, 9, 4, 0x86, 15, 1, 0x02});
  for (const SyntheticLap& l : laps) {
    m.push_back(1);
    putLe(m, kFitStart + l.startT + static_cast<std::uint32_t>(l.timerS), 4);
    putLe(m, kFitStart + l.startT, 4);
    putLe(m, scaled(l.timerS, 1000), 4);
    putLe(m, scaled(l.timerS, 1000), 4);
    putLe(m, scaled(l.distanceM, 100), 4);
    m.push_back(static_cast<std::uint8_t>(l.avgHr));
  }
  // session: timestamp, sport, total elapsed, total timer, total distance
  define(m, 2, 18, {253, 4, 0x86, 5, 1, 0x00, 7, 4, 0x86, 8, 4, 0x86, 9, 4, 0x86});
  const SyntheticSample last = samples.empty() ? SyntheticSample{} : samples.back();
  m.push_back(2);
  putLe(m, kFitStart + last.t, 4);
  m.push_back(sport);
  putLe(m, scaled(last.t, 1000), 4);
  putLe(m, scaled(last.t, 1000), 4);
  putLe(m, scaled(last.distanceM, 100), 4);

  Bytes b = {14, 0x10, 0x08, 0x08};
  putLe(b, m.size(), 4);
  b.insert(b.end(), {'.', 'F', 'I', 'T', 0, 0});
  b.insert(b.end(), m.begin(), m.end());
  b.insert(b.end(), {0, 0});  // file CRC, not checked
  return b;
}

// "2021-09-08T01:46:40Z" plus `t` seconds (within the day).
inline std::string isoTime(std::uint32_t t) {
  std::uint32_t s = 6400 + t;  // 01:46:40
  char out[32];
  std::snprintf(out, sizeof out, "2021-09-%02uT%02u:%02u:%02uZ", 8 + s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
  return out;
}

// Positions along a straight line north from (52.0 N, 4.0 E), so that the
// haversine distances add up to the samples' distances.
inline double latitudeAt(double distanceM) { return 52.0 + distanceM / 6371008.8 * 180.0 / 3.14159265358979323846; }

inline Bytes textBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline Bytes gpxFile(const std::vector<SyntheticSample>& samples) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\" "
      "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">\n"
      "<trk><name>Long run</name><type>running</type><trkseg>\n";
  char line[512];
  for (const SyntheticSample& s : samples) {
    std::snprintf(line, sizeof line,
                  "<trkpt lat=\"%.7f\" lon=\"4.0000000\"><ele>%.1f</ele><time>%s</time><extensions>"
                  "<gpxtpx:TrackPointExtension><gpxtpx:hr>%d</gpxtpx:hr><gpxtpx:cad>88</gpxtpx:cad>"
                  "</gpxtpx:TrackPointExtension></extensions></trkpt>\n",
                  latitudeAt(s.distanceM), s.altitudeM, isoTime(s.t).c_str(), s.hr);
    out += line;
  }
  out += "</trkseg></trk></gpx>\n";
  return textBytes(out);
}

inline Bytes tcxFile(const std::vector<SyntheticSample>& samples, const std::vector<SyntheticLap>& laps) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrainingCenterDatabase "
      "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\" "
      "xmlns:ns3=\"http://www.garmin.com/xmlschemas/ActivityExtension/v2\">\n"
      "<Activities><Activity Sport=\"Running\"><Id>" +
      isoTime(0) + "</Id>\n";
  char line[640];
  std::size_t next = 0;
  for (const SyntheticLap& lap : laps) {
    std::snprintf(line, sizeof line,
                  "<Lap StartTime=\"%s\"><TotalTimeSeconds>%.1f</TotalTimeSeconds><DistanceMeters>%.2f</DistanceMeters>"
                  "<AverageHeartRateBpm><Value>%d</Value></AverageHeartRateBpm><Track>\n",
                  isoTime(lap.startT).c_str(), lap.timerS, lap.distanceM, lap.avgHr);
    out += line;
    const bool lastLap = &lap == &laps.back();
    for (; next < samples.size() && (lastLap || samples[next].t < lap.startT + lap.timerS); ++next) {
      const SyntheticSample& s = samples[next];
      std::snprintf(line, sizeof line,
                    "<Trackpoint><Time>%s</Time><Position><LatitudeDegrees>%.7f</LatitudeDegrees>"
                    "<LongitudeDegrees>4.0000000</LongitudeDegrees></Position><AltitudeMeters>%.1f</AltitudeMeters>"
                    "<DistanceMeters>%.2f</DistanceMeters><HeartRateBpm><Value>%d</Value></HeartRateBpm>"
                    "<Extensions><ns3:TPX><ns3:Speed>%.3f</ns3:Speed><ns3:RunCadence>88</ns3:RunCadence></ns3:TPX>"
                    "</Extensions></Trackpoint>\n",
                    isoTime(s.t).c_str(), latitudeAt(s.distanceM), s.altitudeM, s.distanceM, s.hr, s.speedMps);
      out += line;
    }
    out += "</Track></Lap>\n";
  }
  out += "</Activity></Activities></TrainingCenterDatabase>\n";
  return textBytes(out);
}

// A 3-hour run at 1 Hz with a gently varying pace, heart rate and altitude,
// lapped every 1,000 s.
inline std::vector<SyntheticSample> threeHourSamples() {
  std::vector<SyntheticSample> out;
  double d = 0;
  for (std::uint32_t t = 0; t < 3 * 3600; ++t) {
    const double speed = 3.2 + 0.3 * std::sin(t / 300.0);
    if (t > 0) d += speed;
    out.push_back({.t = t, .distanceM = d, .speedMps = speed, .hr = 140 + static_cast<int>(t / 600) % 30,
                   .altitudeM = 120 + 20 * std::sin(t / 900.0)});
  }
  return out;
}

inline std::vector<SyntheticLap> lapsOf(const std::vector<SyntheticSample>& samples, std::uint32_t everyS) {
  std::vector<SyntheticLap> laps;
  for (std::size_t i = 0; i < samples.size(); i += everyS) {
    std::size_t end = std::min(samples.size() - 1, i + everyS);
    laps.push_back({.startT = samples[i].t,
                    .timerS = static_cast<double>(samples[end].t - samples[i].t),
                    .distanceM = samples[end].distanceM - samples[i].distanceM,
                    .avgHr = samples[i].hr});
  }
  return laps;
}

}  // namespace tarvolen::bench
