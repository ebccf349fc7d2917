#include "core/model/history/local_apply.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/records/week_edits_json.h"

namespace tarvolen::history {

namespace {

std::string idOf(const Json& record) {
  if (!record.is_object()) return {};
  auto it = record.find("id");
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json& listIn(Json& object, const char* key) {
  if (!object.is_object()) object = Json::object();
  Json& list = object[key];
  if (!list.is_array()) list = Json::array();
  return list;
}

void upsert(Json& list, const Json& record) {
  for (Json& r : list)
    if (idOf(r) == idOf(record)) {
      r = record;
      return;
    }
  list.push_back(record);
}

template <class Pred>
void removeIf(Json& list, Pred pred) {
  Json kept = Json::array();
  for (Json& r : list)
    if (!pred(r)) kept.push_back(std::move(r));
  list = std::move(kept);
}

void removeId(Json& list, const std::string& id) {
  removeIf(list, [&](const Json& r) { return idOf(r) == id; });
}

// Removes each record of `before` whose id no record of `after` has.
void removeMissing(Json& list, const Json& before, const Json& after) {
  std::set<std::string> kept;
  if (after.is_array())
    for (const Json& r : after) kept.insert(idOf(r));
  if (before.is_array())
    for (const Json& r : before)
      if (!kept.contains(idOf(r))) removeId(list, idOf(r));
}

const Json& part(const Json& planPart, const char* key) {
  static const Json empty = Json::array();
  if (!planPart.is_object()) return empty;
  auto it = planPart.find(key);
  return it != planPart.end() && it->is_array() ? *it : empty;
}

void saveOrDelete(Json& list, const PlanChange& change) {
  if (!change.after.is_null()) {
    upsert(list, change.after);
  } else if (!change.before.is_null()) {
    removeId(list, idOf(change.before));
  }
}

void sortByDate(Json& tests) {
  std::vector<Json> items(tests.begin(), tests.end());
  std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
    return a.value("date", std::string()) < b.value("date", std::string());
  });
  tests = Json(items);
}

}  // namespace

LocalData applyLocally(LocalData data, const PlanChange& change) {
  Json& plan = data.plan;
  switch (change.kind) {
    case ChangeKind::Block:
      saveOrDelete(listIn(plan, "blocks"), change);
      break;
    case ChangeKind::Blocks: {
      Json& blocks = listIn(plan, "blocks");
      removeMissing(blocks, change.before, change.after);
      for (const Json& b : change.after) upsert(blocks, b);
      break;
    }
    case ChangeKind::PlanPart: {
      for (const char* key : {"goals", "blocks", "races"})
        removeMissing(listIn(plan, key), part(change.before, key), part(change.after, key));
      for (const char* key : {"races", "goals", "blocks"})
        for (const Json& r : part(change.after, key)) upsert(listIn(plan, key), r);
      break;
    }
    case ChangeKind::Race:
      if (change.after.is_null()) {
        if (change.before.is_null()) break;
        const std::string id = idOf(change.before);
        removeId(listIn(plan, "races"), id);
        removeIf(listIn(plan, "goals"), [&](const Json& g) {
          return g.is_object() && g.value("kind", std::string()) == "race" && g.value("raceId", std::string()) == id;
        });
      } else {
        upsert(listIn(plan, "races"), change.after);
        if (change.before.is_null())
          for (const Json& g : change.goals) upsert(listIn(plan, "goals"), g);
      }
      break;
    case ChangeKind::Goal:
      saveOrDelete(listIn(plan, "goals"), change);
      break;
    case ChangeKind::CommuteKm:
      if (!plan.is_object()) plan = Json::object();
      if (!plan["commute"].is_object()) plan["commute"] = Json::object();
      plan["commute"]["kmPerWeek"] = change.after;
      break;
    case ChangeKind::CommuteException: {
      if (!plan.is_object()) plan = Json::object();
      if (!plan["commute"].is_object()) plan["commute"] = Json::object();
      Json& exceptions = plan["commute"]["exceptions"];
      std::map<std::string, Json> byWeek;
      if (exceptions.is_object())
        for (auto it = exceptions.begin(); it != exceptions.end(); ++it) byWeek[it.key()] = it.value();
      if (change.after.is_null()) {
        byWeek.erase(change.weekStart);
      } else {
        byWeek[change.weekStart] = change.after;
      }
      exceptions = Json::object();
      for (auto& [week, km] : byWeek) exceptions[week] = km;
      break;
    }
    case ChangeKind::WeekEdits: {
      if (!data.weekEdits.is_object()) data.weekEdits = Json::object();
      const std::string week = change.after.value("weekStart", std::string());
      auto record = records::weekEditsFromJson(change.after);
      if (record && records::isEmpty(*record)) {
        data.weekEdits.erase(week);
      } else {
        data.weekEdits[week] = change.after;
      }
      break;
    }
    case ChangeKind::Test:
      if (!data.tests.is_array()) data.tests = Json::array();
      saveOrDelete(data.tests, change);
      sortByDate(data.tests);
      break;
  }
  return data;
}

}  // namespace tarvolen::history
