#pragma once
// What the host does with each kind of Garmin answer, one call per kind, with
// the promises the rest of the host relies on checked on the way. The fuzz
// targets trap on a fault; the host tests replay the seeds and every past
// finding through the same calls.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/records/activity_json.h"
#include "core/records/health.h"
#include "host/files/file_stems.h"
#include "host/files/fit_extraction.h"
#include "host/garmin/activity_mapping.h"
#include "host/garmin/garmin_client.h"
#include "host/garmin/health_days.h"
#include "host/garmin/health_fetch.h"
#include "host/garmin/secret_text.h"

namespace tarvolen::fuzz {

// Empty when every promise held; otherwise what broke.
using Fault = std::optional<std::string>;

// Stops a fuzz run on a fault, saying which.
inline void trapOn(const Fault& fault) {
  if (!fault) return;
  std::fprintf(stderr, "fault: %s\n", fault->c_str());
  __builtin_trap();
}

// The three health answers of one fuzz input (HRV, daily summaries, sleep),
// separated by lines holding only "---"; missing parts are empty answers.
inline std::vector<std::string_view> splitHealthAnswers(std::string_view input) {
  constexpr std::string_view kSeparator = "\n---\n";
  std::vector<std::string_view> parts;
  while (parts.size() < 2) {
    const auto at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  parts.push_back(input);
  while (parts.size() < 3) parts.emplace_back();
  return parts;
}

// The key exchange's answer body.
inline Fault checkTokenAnswer(std::string_view body) {
  const std::string token = host::garmin::tokenFromAnswer(body);
  if (host::garmin::trimBlank(body).starts_with('{')) return std::nullopt;
  // A quoted or bare answer gives a piece of itself, never with its quotes.
  if (body.find(token) == std::string_view::npos) return "the token is not a piece of the answer";
  if (token.starts_with('"') || token.ends_with('"')) return "the token kept a quote";
  return std::nullopt;
}

// A row must travel to the page and back unchanged, and its file stem must be
// one harmless path segment.
inline Fault checkActivityRow(const records::ActivityRow& row) {
  if (!row.id.starts_with("garmin:")) return "an id without the garmin: prefix: " + row.id;
  if (row.startLocal.find(' ') != std::string::npos) return "a start time that kept its space";
  if (row.hrZonesS && row.hrZonesS->size() != 5) return "heart-rate zones that are not five";
  (void)host::garmin::isNewCommuteRide(row);
  const Json json = records::toJson(row);
  const Json parsed = Json::parse(json.dump(), nullptr, false);
  auto again = records::activityRowFromJson(parsed);
  if (!again) return "the row's JSON does not read back: " + again.error();
  if (records::toJson(*again) != json) return "the row's JSON reads back changed: " + json.dump();
  const std::string stem = host::files::fileStem(row.id);
  constexpr std::string_view kStemChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
  if (stem.find_first_not_of(kStemChars) != std::string::npos) return "a file stem outside the store: " + stem;
  return std::nullopt;
}

// One page of the activity list, mapped element by element.
inline Fault checkActivityPage(std::string_view body) {
  auto page = host::garmin::jsonOfAnswer(body);
  if (!page) return page.error().empty() ? Fault("an unreadable page without a reason") : std::nullopt;
  if (!page->is_array()) return std::nullopt;  // the list fails with its own text
  for (const Json& item : *page) {
    auto row = host::garmin::mapGarminActivity(item);
    if (!row) continue;
    if (Fault fault = checkActivityRow(*row)) return fault;
  }
  return std::nullopt;
}

// The HRV, daily-summary and sleep answers folded into health days.
inline Fault checkHealthAnswers(std::string_view hrv, std::string_view daily, std::string_view sleep) {
  host::garmin::HealthItems items;
  const struct {
    std::string_view body;
    std::string_view arrayKey;
    std::vector<Json>& into;
  } answers[] = {{hrv, host::garmin::kHrvArrayKey, items.hrv},
                 {daily, host::garmin::kDailySummaryArrayKey, items.dailySummaries},
                 {sleep, host::garmin::kSleepArrayKey, items.sleep}};
  for (const auto& answer : answers) {
    auto json = host::garmin::jsonOfAnswer(answer.body);
    if (!json) continue;
    host::garmin::takeHealthItems(*json, answer.arrayKey, answer.into);
  }
  const std::vector<records::HealthDay> days = host::garmin::buildHealthDays(items);
  for (std::size_t i = 0; i < days.size(); ++i) {
    const records::HealthDay& day = days[i];
    if (i > 0 && !(days[i - 1].date < day.date)) return "days not in strictly ascending order";
    if (day.stressAvg && *day.stressAvg < 0) return "a negative stress value kept";
    if (day.sleepS && *day.sleepS <= 0) return "a sleep time of 0 or less kept";
    const Json json = records::toJson(day);
    auto again = records::healthDayFromJson(Json::parse(json.dump(), nullptr, false));
    if (!again) return "the day's JSON does not read back: " + again.error();
    if (records::toJson(*again) != json) return "the day's JSON reads back changed: " + json.dump();
  }
  return std::nullopt;
}

inline Fault checkHealthInput(std::string_view input) {
  const auto parts = splitHealthAnswers(input);
  return checkHealthAnswers(parts[0], parts[1], parts[2]);
}

// An activity-file download: FIT bytes or a ZIP holding them.
inline Fault checkDownload(std::string_view body) {
  auto fit = host::files::takeFitFile(body);
  if (!fit) return fit.error().empty() ? Fault("a failure without a text") : std::nullopt;
  if (fit->size() > host::files::kMaxFitBytes) return "a FIT file over the cap";
  return std::nullopt;
}

}  // namespace tarvolen::fuzz
