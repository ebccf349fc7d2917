/*
 * Turns heart-rate messages into beat events timed in FIT seconds, then overwrites each record's
 * heart rate inside the events' span. eventsOf anchors event-clock ticks to the last message that
 * had both a timestamp and event times, and sorts the result. mergeHeartRates then binary-searches
 * that sorted list once per record.
 */
#include "core/analysis/decoding/fit/heart_rate_merge.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tarvolen::decoding::fit {

namespace {

struct HeartRateEvent {
  double time;  // FIT seconds with fraction
  double bpm;
};

std::vector<HeartRateEvent> eventsOf(const std::vector<HeartRateMessage>& messages) {
  std::vector<HeartRateEvent> events;
  // Events before the first anchoring message are dropped. Later messages without a timestamp
  // reuse the last anchor.
  std::optional<double> anchorTime;
  std::uint32_t anchorClock = 0;
  for (const HeartRateMessage& m : messages) {
    if (m.timestamp && !m.eventTimes.empty()) {
      anchorTime = *m.timestamp + m.fractionalS;
      anchorClock = m.eventTimes.front();
    }
    if (!anchorTime) continue;
    // Entries beyond the shorter of the two lists are ignored.
    std::size_t n = std::min(m.eventTimes.size(), m.bpm.size());
    for (std::size_t i = 0; i < n; ++i) {
      // The event clock wraps at 32 bits; the signed difference survives that.
      auto ticks = static_cast<std::int32_t>(m.eventTimes[i] - anchorClock);
      // The event clock has 1024 ticks per second, so 2048 ticks past the anchor is 2 s later.
      events.push_back({*anchorTime + ticks / 1024.0, m.bpm[i]});
    }
  }
  // A stable sort keeps equal-time events in message order, so the search below picks the later
  // one.
  std::stable_sort(events.begin(), events.end(),
                   [](const HeartRateEvent& a, const HeartRateEvent& b) { return a.time < b.time; });
  return events;
}

}  // namespace

void mergeHeartRates(const std::vector<HeartRateMessage>& messages, std::vector<ActivitySample>& records) {
  if (messages.empty()) return;
  std::vector<HeartRateEvent> events = eventsOf(messages);
  if (events.empty()) return;
  const double first = events.front().time;
  const double last = events.back().time;
  for (ActivitySample& r : records) {
    if (r.t == kNoFitTime) continue;
    auto t = static_cast<double>(r.t);
    // Records outside the events' span keep what they recorded themselves.
    if (t + 1 < first || t > last + 1) continue;
    auto after = std::upper_bound(events.begin(), events.end(), t,
                                  [](double time, const HeartRateEvent& e) { return time < e.time; });
    // A record up to 1 s before the first event has no event at or before it, so it takes the
    // first event.
    const HeartRateEvent& e = after == events.begin() ? *after : *(after - 1);
    r.hr = finiteOrNone(e.bpm);
  }
}

}  // namespace tarvolen::decoding::fit
