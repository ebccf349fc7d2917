#include "core/model/edits/apply_week_edits.h"

#include <algorithm>

#include "core/model/number_json.h"
#include "core/model/planned_session.h"
#include "core/numbers/rounding.h"

namespace tarvolen::edits {

namespace {

using model::numberJson;

std::string textOf(const Json& session, const char* key) {
  return session.is_object() ? session.value(key, std::string()) : std::string();
}

bool isDeleted(const Json& entry) {
  auto it = entry.find("deleted");
  return it != entry.end() && it->is_boolean() && it->get<bool>();
}

// An entry that changes the session; one holding only a choice was already
// used when the week was generated.
bool changesSession(const Json* entry) {
  if (entry == nullptr || !entry->is_object()) return false;
  for (auto it = entry->begin(); it != entry->end(); ++it)
    if (it.key() != "choice") return true;
  return false;
}

}  // namespace

Json sortedSessions(Json sessions) {
  if (!sessions.is_array()) return sessions;
  std::vector<Json> list(sessions.begin(), sessions.end());
  auto order = [](const Json& s) {
    return model::weekOrder(textOf(s, "date"), model::parseSport(textOf(s, "sport")), textOf(s, "id"));
  };
  std::stable_sort(list.begin(), list.end(), [&](const Json& a, const Json& b) { return order(a) < order(b); });
  Json out = Json::array();
  for (auto& s : list) out.push_back(std::move(s));
  return out;
}

std::expected<Json, std::string> applyEntry(const Json& session, const Json& entry, const WeekModel& weekModel) {
  Json out = session;
  out["edited"] = true;
  for (const char* key : {"date", "title"})
    if (auto it = entry.find(key); it != entry.end() && !it->is_null()) out[key] = *it;
  if (auto w = entry.find("workout"); w != entry.end() && !w->is_null()) {
    auto totals = weekModel.workoutTotals(*w);
    if (!totals) return std::unexpected(totals.error());
    out["workout"] = *w;
    out["km"] = numberJson(numbers::roundToStep(totals->distanceM / 1000.0, 0.1));
    out["durationS"] = numberJson(numbers::roundHalfUp(totals->durationS));
  }
  for (const char* key : {"km", "durationS"})
    if (auto it = entry.find(key); it != entry.end() && it->is_number()) out[key] = *it;
  auto load = weekModel.sessionLoad(out);
  if (!load) return std::unexpected(load.error());
  out["load"] = numberJson(*load);
  return out;
}

std::expected<Json, std::string> applyWeekEdits(const Json& generated, const WeekEdits* edits,
                                                const WeekModel& weekModel) {
  if (!generated.is_array()) return std::unexpected("the generated sessions must be a list");
  if (edits == nullptr) return generated;

  Json out = Json::array();
  for (const Json& session : generated) {
    const Json* entry = entryOf(*edits, textOf(session, "id"));
    if (!changesSession(entry)) {
      out.push_back(session);
      continue;
    }
    if (isDeleted(*entry)) continue;
    auto applied = applyEntry(session, *entry, weekModel);
    if (!applied) return std::unexpected(applied.error());
    out.push_back(std::move(*applied));
  }
  for (const Json& added : edits->added) {
    const Json* entry = entryOf(*edits, textOf(added, "id"));
    Json session = added;
    if (changesSession(entry)) {
      if (isDeleted(*entry)) continue;
      auto applied = applyEntry(added, *entry, weekModel);
      if (!applied) return std::unexpected(applied.error());
      session = std::move(*applied);
    }
    session["added"] = true;
    out.push_back(std::move(session));
  }
  return sortedSessions(std::move(out));
}

}  // namespace tarvolen::edits
