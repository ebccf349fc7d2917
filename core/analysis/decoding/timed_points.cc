/*
 * Turns a point's time text into a sample timed in rounded seconds from the first point whose time
 * parsed, and passes positions that have both coordinates to the running track distance.
 */
#include "core/analysis/decoding/timed_points.h"

#include "core/analysis/decoding/date_time_text.h"
#include "core/analysis/decoding/text_scan.h"
#include "core/numbers/rounding.h"

namespace tarvolen::decoding {

long long roundedSeconds(Instant start, Instant time) {
  return static_cast<long long>(numbers::roundHalfUp(time - start));
}

std::string_view firstWord(std::string_view text) {
  text = trimBlanks(text);
  std::size_t end = 0;
  while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' && text[end] != '\r') ++end;
  return text.substr(0, end);
}

std::optional<ActivitySample> TimedPoints::sampleAt(std::string_view timeText) {
  std::optional<Instant> time = parseDateTime(firstWord(timeText));
  if (!time) return std::nullopt;
  // The first time that parses fixes the start; a point whose time fails to parse neither sets it
  // nor gets a sample.
  if (!start_) start_ = time;
  ActivitySample s;
  // A later point earlier than the start gives negative seconds, e.g. 2.4 s before it gives -2.
  s.t = roundedSeconds(*start_, *time);
  return s;
}

void TimedPoints::addPosition(std::optional<double> lat, std::optional<double> lon) {
  if (lat && lon) track_.add(*lat, *lon);
}

}  // namespace tarvolen::decoding
