#include "core/model/edits/session_alternatives.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace tarvolen::edits {

namespace {

constexpr int kFormatCount = 7;

const Json* findSession(const Json& sessions, const std::string& id) {
  if (!sessions.is_array()) return nullptr;
  for (const Json& s : sessions)
    if (s.is_object() && s.value("id", std::string()) == id) return &s;
  return nullptr;
}

std::string typeOf(const Json& session) { return session.value("type", std::string()); }

bool isLongSlot(const std::string& id) {
  auto colon = id.rfind(':');
  return colon != std::string::npos && id.substr(colon + 1) == "long";
}

// The focus distance of the week's run block, if it has a focus.
std::expected<std::optional<std::string>, std::string> focusDistance(const std::string& date, const WeekModel& model) {
  auto week = model.runBlockWeek(date);
  if (!week) return std::unexpected(week.error());
  if (!*week) return std::optional<std::string>();
  const Json& block = (*week)->block;
  auto focus = block.find("focus");
  if (focus == block.end() || !focus->is_object()) return std::optional<std::string>();
  auto distance = focus->find("distance");
  if (distance == focus->end() || !distance->is_string()) return std::optional<std::string>();
  return std::optional<std::string>(distance->get<std::string>());
}

std::vector<Json> choicesToTry(const std::string& sessionId, const std::string& ownType,
                               const std::optional<std::string>& focus) {
  std::vector<Json> out;
  const bool marathon = focus && *focus == "marathon";
  if (isLongSlot(sessionId)) {
    std::vector<std::string_view> variants = {"easy", "finish"};
    variants.push_back(marathon ? "mpBlocks" : "tBlocks");
    for (auto v : variants) out.push_back(Json{{"type", "long"}, {"long", v}});
    return out;
  }
  std::vector<std::string> kinds = {ownType};
  std::vector<std::string> others = {"threshold", "intervals", "repetitions"};
  if (!focus || *focus == "half" || marathon) others.push_back("marathonPace");
  for (const char* k : {"progression", "fartlek", "hills", "hillSprints"}) others.push_back(k);
  for (const auto& k : others)
    if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
  for (const auto& k : kinds)
    for (int f = 0; f < kFormatCount; ++f) out.push_back(Json{{"type", k}, {"format", f}});
  return out;
}

std::string benefitOf(const Json& session, const std::optional<Json>& choice) {
  std::optional<std::string> variant;
  if (choice && choice->contains("long") && (*choice)["long"].is_string())
    variant = (*choice)["long"].get<std::string>();
  return benefitLine(typeOf(session), variant);
}

}  // namespace

bool isKeySession(const Json& session) {
  if (!session.is_object() || session.value("sport", std::string()) != "run") return false;
  if (session.value("added", false)) return false;
  static const std::set<std::string> kNotKey = {"easy", "recovery", "strides", "mediumLong", "race"};
  return !kNotKey.contains(typeOf(session));
}

std::string benefitLine(const std::string& type, const std::optional<std::string>& longVariant) {
  if (type == "long" && longVariant) {
    if (*longVariant == "easy") return "All easy: endurance and durability with the least fatigue.";
    if (*longVariant == "finish") return "Finishes at marathon pace: goal pace on tired legs.";
    if (*longVariant == "mpBlocks") return "Marathon-pace blocks inside the run: the most race-specific long run.";
    if (*longVariant == "tBlocks")
      return "Threshold blocks inside the run: more time at threshold without another hard day.";
  }
  static const std::vector<std::pair<std::string_view, std::string_view>> kLines = {
      {"threshold", "Raises the pace you can hold for about an hour: the base of marathon speed."},
      {"intervals", "Raises aerobic power (VO2max) at 3–5K effort."},
      {"repetitions", "Sharpens speed and running economy at mile pace, with full recoveries."},
      {"marathonPace", "Practises goal race pace and fuelling at it."},
      {"progression", "Ends a steady run at race pace and threshold: pace on tired legs."},
      {"fartlek", "Surges by feel: VO2max and threshold work without a track or a watch."},
      {"hills", "Uphill reps build strength and economy, with VO2max at less impact."},
      {"hillSprints", "Short all-out uphill sprints: power and economy at almost no fatigue cost."},
      {"test", "Measures your threshold: it sets your paces and scores the forecast."},
      {"long", "Builds endurance and durability, the base of the last 10 km of a marathon."},
  };
  for (const auto& [t, line] : kLines)
    if (t == type) return std::string(line);
  return {};
}

std::expected<std::vector<Alternative>, std::string> sessionAlternatives(const std::string& date,
                                                                         const WeekEdits* edits,
                                                                         const std::string& sessionId,
                                                                         const WeekModel& model) {
  Json choices = edits ? weekEditChoices(*edits) : Json::object();
  choices.erase(sessionId);
  auto week = model.generateWeek(date, choices);
  if (!week) return std::unexpected(week.error());
  const Json* own = findSession(*week, sessionId);
  std::vector<Alternative> out;
  if (own == nullptr || typeOf(*own) == "test" || typeOf(*own) == "race") return out;
  out.push_back({*own, std::nullopt, benefitOf(*own, std::nullopt)});

  auto focus = focusDistance(date, model);
  if (!focus) return std::unexpected(focus.error());
  std::set<std::string> seen = {own->value("title", std::string())};
  for (const Json& choice : choicesToTry(sessionId, typeOf(*own), *focus)) {
    Json tried = choices;
    tried[sessionId] = choice;
    auto variant = model.generateWeek(date, tried);
    if (!variant) return std::unexpected(variant.error());
    const Json* session = findSession(*variant, sessionId);
    if (session == nullptr) continue;
    if (!seen.insert(session->value("title", std::string())).second) continue;
    out.push_back({*session, choice, benefitOf(*session, choice)});
  }
  return out;
}

}  // namespace tarvolen::edits
