/*
 * Reads the reference result from the settings map. Without a ref_time_s value it returns a fixed
 * 5K in 1,500 s marked as the placeholder. Otherwise it maps ref_distance to metres, parses the
 * time strictly and defaults a missing date to 2000-01-01.
 */
#include "core/analysis/fitness/reference_result.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

namespace tarvolen::fitness {

namespace {

constexpr std::string_view kUndatedDate = "2000-01-01";

// Labels are matched exactly, case included. An unknown label keeps 5,000 m, but its text still
// goes into the result's label.
constexpr std::array<std::pair<std::string_view, double>, 4> kReferenceDistances = {{
    {"5K", 5000},
    {"10K", 10000},
    {"Half", 21097.5},
    {"Marathon", 42195},
}};

// A missing key and an empty value both give empty text, so callers cannot tell them apart.
std::string setting(const Settings& settings, std::string_view key) {
  auto it = settings.find(key);
  return it == settings.end() ? std::string() : it->second;
}

// The setting's number as a reader of a typed number takes it: blanks around
// it allowed, anything else (or nothing at all) is not a number.
double numberOf(const std::string& text) {
  // Blank-only text gives 0 rather than NaN. The character check rejects text strtod would
  // otherwise accept, such as "inf", "nan" or hex. " 1500 " gives 1,500, while "25:00" gives NaN
  // because of the colon.
  std::size_t first = text.find_first_not_of(" \t\r\n");
  std::size_t last = text.find_last_not_of(" \t\r\n");
  if (first == std::string::npos) return 0;
  std::string trimmed = text.substr(first, last - first + 1);
  for (char c : trimmed)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::numeric_limits<double>::quiet_NaN();
  char* end = nullptr;
  double v = std::strtod(trimmed.c_str(), &end);
  if (end != trimmed.c_str() + trimmed.size()) return std::numeric_limits<double>::quiet_NaN();
  return v;
}

}  // namespace

ReferenceResult referenceResult(const Settings& settings) {
  std::string time = setting(settings, "ref_time_s");
  // Only an empty value gives the placeholder: a blank-only time goes on to numberOf and yields a
  // time of 0.
  if (time.empty())
    return {std::string(kUndatedDate), 5000, 1500, "starting estimate (add a recent race or test)", true};
  std::string distance = setting(settings, "ref_distance");
  if (distance.empty()) distance = "5K";
  double metres = 5000;
  for (const auto& [label, m] : kReferenceDistances)
    if (label == distance) metres = m;
  std::string date = setting(settings, "ref_date");
  // The date is passed on as stored, without any check of its form.
  return {date.empty() ? std::string(kUndatedDate) : date, metres, numberOf(time), distance + " reference result", false};
}

}  // namespace tarvolen::fitness
