/*
 * Turns what the session editor holds on save into the JSON patch stored for one session.
 * `editorPatch` picks one of two shapes: a workout with steps saves title and workout, and
 * anything else saves title, km and a duration in seconds, with both amounts read by
 * `typedAmount`.
 */
#include "core/model/edits/editor_patch.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/model/number_json.h"
#include "core/numbers/rounding.h"

namespace tarvolen::edits {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool hasSteps(const std::optional<Json>& workout) {
  if (!workout || !workout->is_object()) return false;
  auto steps = workout->find("steps");
  return steps != workout->end() && steps->is_array() && !steps->empty();
}

}  // namespace

double typedAmount(const Json& value) {
  double x = 0;
  if (value.is_number()) {
    x = value.get<double>();
  } else if (value.is_string()) {
    std::string text = trimmed(value.get<std::string>());
    if (text.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    x = std::strtod(text.c_str(), &end);
    // Text with trailing characters, such as "5km", or out of range, such as "1e400", counts as 0
    // rather than as a partial read.
    if (end != text.c_str() + text.size() || errno == ERANGE) return 0;
  }
  // NaN, infinities, negatives and zero all end as 0; a value that is neither number nor string,
  // such as null, stays at 0 too.
  return std::isfinite(x) && x > 0 ? x : 0;
}

Json editorPatch(const std::string& sport, const EditorForm& form) {
  Json patch = Json::object();
  if (hasSteps(form.workout)) {
    patch["title"] = trimmed(form.title);
    patch["workout"] = *form.workout;
    return patch;
  }
  patch["title"] = form.title;
  patch["km"] = model::numberJson(sport == "gym" ? 0.0 : typedAmount(form.km));
  // E.g. "12.5" minutes gives 750 seconds; fractional seconds are rounded half up.
  patch["durationS"] = model::numberJson(numbers::roundHalfUp(typedAmount(form.minutes) * 60.0));
  return patch;
}

}  // namespace tarvolen::edits
