/*
 * Builds the JSON of the training profile card from a computed TrainingProfile and the goal it was
 * measured against. Without either one it returns only the empty-state object. Otherwise the
 * profile's limiter item drives the insight text, the "limiter" tag, the main meter flag and the
 * suggestion banner, while items in the profile's key areas get a "key" tag. Percentages are shown
 * as whole numbers with "%", or as a dash or "no data" when an item has none. The footer counts
 * the runs with and without metrics.
 */
#include "core/analysis/training_profile/profile_card.h"

#include <cctype>

#include "core/analysis/fitness/time_text.h"
#include "core/numbers/rounding.h"
#include "core/records/field_writer.h"

namespace tarvolen::profile {

namespace {

// Only Speed, Threshold and Durability have their own method id; Vo2max, Endurance and any other
// value fall through to "marathon-shape".
std::string_view methodOf(Quality area) {
  switch (area) {
    case Quality::Speed: return "best-efforts";
    case Quality::Threshold: return "threshold";
    case Quality::Durability: return "decoupling";
    default: break;
  }
  return "marathon-shape";
}

// Lowers the text byte by byte; the cast to unsigned char keeps bytes above 127 from reaching
// tolower as negative values, which is undefined.
std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

Json profileCard(const ProfileCardInput& in) {
  // Both are needed: the title and the footer read the goal's label, and everything else reads the
  // profile.
  if (!in.goal || !in.profile)
    return {{"empty", true},
            {"title", "Training profile"},
            {"text", "Add a goal (Macro plan → Goals) to compare your training with it."}};
  const TrainingProfile& p = *in.profile;
  std::string title = "Training profile vs “" + in.goal->label + "”";
  // The target time is appended only when it is positive, so a goal without a time shows just its
  // label.
  if (in.goal->targetTimeS > 0) title += " (" + fitness::resultTime(in.goal->targetTimeS) + ")";
  // With a limiter, the insight names that item in lowercase with its percentage rounded to whole;
  // without one, the method is null.
  Json insight = p.limiter ? Json{{"text", "Weakest area: " + lowerCase(p.items[*p.limiter].label) + ", at " +
                                               numbers::formatFixed(*p.items[*p.limiter].pct, 0) + " % of goal level"},
                                  {"method", "profile"}}
                           : Json{{"text", "Not enough data yet"}, {"method", nullptr}};
  std::string subtitle = "Best efforts and drift from your activity files, last " + std::to_string(in.windowDays) +
                         " days · efforts inside training runs are rarely all-out, so speed and threshold are lower "
                         "bounds (heuristics)";
  // The count of files still being analysed is added only while some are pending.
  if (in.pending > 0) subtitle += " · analysing " + std::to_string(in.pending) + " more activity files…";
  Json rows = Json::array();
  for (std::size_t i = 0; i < p.items.size(); ++i) {
    const ProfileItem& item = p.items[i];
    bool limiter = p.limiter && *p.limiter == i;
    Json tag(nullptr);
    // The limiter tag wins over the key tag, so an item is never tagged both ways.
    if (limiter) tag = {{"text", "limiter"}, {"tooltip", nullptr}};
    else if (contains(p.key, item.area)) tag = {{"text", "key"}, {"tooltip", "Decides the goal's distance (D119)"}};
    std::string evidence;
    // Joins the evidence with " · " placed only between entries, so one entry shows alone and none
    // leaves fromText null.
    for (std::size_t k = 0; k < item.evidence.size(); ++k) evidence += (k ? " · " : "") + item.evidence[k];
    // The meter's scale runs to 130 with the mark at 100, so an item above its goal level still
    // fits.
    rows.push_back({{"area", qualityKey(item.area)},
                    {"label", item.label},
                    {"method", methodOf(item.area)},
                    {"tag", std::move(tag)},
                    {"pct", records::nullable(item.pct)},
                    {"pctText", item.pct ? numbers::formatFixed(*item.pct, 0) + " %" : std::string("–")},
                    {"meter", {{"scaleMax", 130}, {"markPct", 100}, {"markTooltip", "100 % = goal level"},
                               {"main", limiter},
                               {"accessibleText", item.label + ": " + (item.pct ? numbers::formatFixed(*item.pct, 0) +
                                                                                       " % of goal level"
                                                                                 : std::string("no data"))}}},
                    {"shown", item.shown},
                    {"goalText", "Goal: " + item.needed},
                    {"fromText", evidence.empty() ? Json(nullptr) : Json("From: " + evidence)}});
  }
  std::string footer = std::to_string(p.runsWithMetrics) + " runs analysed";
  // Runs without an activity file are mentioned only when there are some.
  if (p.runsWithoutMetrics > 0) footer += ", " + std::to_string(p.runsWithoutMetrics) + " without an activity file";
  footer += ". 100 % = what “" + in.goal->label + "” needs.";
  // The window choices are fixed: 3M is 91 days and 6M is 182 days.
  return {{"empty", false},
          {"title", title},
          {"insight", std::move(insight)},
          {"subtitle", subtitle},
          {"banner", p.limiter ? Json("Suggestion: " + p.items[*p.limiter].advice) : Json(nullptr)},
          {"windows", Json::array({{{"id", "3M"}, {"days", 91}}, {{"id", "6M"}, {"days", 182}}})},
          {"rows", std::move(rows)},
          {"footer", footer},
          {"credit", in.garminFiles ? Json{{"label", "Activity files"}, {"text", ": Garmin Connect"}} : Json(nullptr)}};
}

}  // namespace tarvolen::profile
