/*
 * Applies a change to the shell's in-memory copy of the plan, week edits and tests, mirroring the
 * host commands. Each side of the change is first parsed into typed records. Single-record kinds
 * save or delete by id. List kinds remove the ids that after lacks and then save after's records.
 * Races also carry their goals, and week edits and commute values are set directly. Any parse
 * failure returns the error instead of the data.
 */
#include "core/model/history/local_apply.h"

#include <algorithm>
#include <set>

#include "core/json.h"
#include "core/records/plan_json.h"
#include "core/records/week_edits_json.h"

namespace tarvolen::history {

namespace {

using records::Block;
using records::Goal;
using records::Race;

// These overloads give the templates below one way to read the id of all four record types.
const std::string& idOf(const Race& r) { return r.id; }
const std::string& idOf(const Block& b) { return b.id; }
const std::string& idOf(const Goal& g) { return records::goalId(g); }
const std::string& idOf(const records::FitnessTest& t) { return t.id; }

template <class T>
void upsert(std::vector<T>& list, T record) {
  // A record whose id is already present takes that place in the list, so order is kept; a new id
  // goes to the end.
  for (T& r : list)
    if (idOf(r) == idOf(record)) {
      r = std::move(record);
      return;
    }
  list.push_back(std::move(record));
}

template <class T>
void removeId(std::vector<T>& list, const std::string& id) {
  // Removes every record with this id, not only the first.
  std::erase_if(list, [&](const T& r) { return idOf(r) == id; });
}

// Removes each record of `before` whose id no record of `after` has.
template <class T>
void removeMissing(std::vector<T>& list, const std::vector<T>& before, const std::vector<T>& after) {
  std::set<std::string> kept;
  for (const T& r : after) kept.insert(idOf(r));
  for (const T& r : before)
    if (!kept.contains(idOf(r))) removeId(list, idOf(r));
}

// The records of a change side: a record, or none for null.
template <class Parse>
auto sideRecord(const Json& side, const char* name, Parse parse)
    -> std::expected<std::optional<typename decltype(parse(side))::value_type>, std::string> {
  using T = typename decltype(parse(side))::value_type;
  // A null side means no record, which is not an error.
  if (side.is_null()) return std::optional<T>();
  auto read = parse(side);
  // Errors name the side, e.g. "invalid field `after`: <reason>".
  if (!read) return std::unexpected("invalid field `" + std::string(name) + "`: " + read.error());
  return std::optional<T>(std::move(*read));
}

// A list of records under `key` of `part` (the part itself when key is null); empty when absent.
template <class Parse>
auto sideList(const Json& part, const char* name, const char* key, Parse parse)
    -> std::expected<std::vector<typename decltype(parse(part))::value_type>, std::string> {
  std::vector<typename decltype(parse(part))::value_type> out;
  const Json* list = &part;
  // With a null key the part itself is the list, as for "blocks" changes and race goals. A missing
  // key or a non-array gives an empty list rather than an error.
  if (key != nullptr) {
    auto it = part.is_object() ? part.find(key) : part.end();
    if (!part.is_object() || it == part.end()) return out;
    list = &*it;
  }
  if (!list->is_array()) return out;
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto read = parse((*list)[i]);
    if (!read) {
      // A bad item is reported with its place, e.g. "invalid field `before.goals` item 2:
      // <reason>".
      std::string where = key ? std::string(name) + "." + key : std::string(name);
      return std::unexpected("invalid field `" + where + "` item " + std::to_string(i) + ": " + read.error());
    }
    out.push_back(std::move(*read));
  }
  return out;
}

// block, goal, test: save `after`, or delete `before` when after is null.
template <class T, class Parse>
std::expected<void, std::string> saveOrDelete(std::vector<T>& list, const PlanChange& change, Parse parse) {
  // Both sides are parsed before anything changes, so a bad side leaves the list untouched.
  auto before = sideRecord(change.before, "before", parse);
  if (!before) return std::unexpected(before.error());
  auto after = sideRecord(change.after, "after", parse);
  if (!after) return std::unexpected(after.error());
  if (*after) {
    upsert(list, std::move(**after));
  } else if (*before) {
    removeId(list, idOf(**before));
  }
  return {};
}

// blocks and planPart: delete what `before` has and `after` lacks, then save `after`.
template <class T, class Parse>
std::expected<void, std::string> replaceList(std::vector<T>& list, const PlanChange& change, const char* key,
                                             Parse parse) {
  auto before = sideList(change.before, "before", key, parse);
  if (!before) return std::unexpected(before.error());
  auto after = sideList(change.after, "after", key, parse);
  if (!after) return std::unexpected(after.error());
  // Records in the list that neither side mentions are left alone.
  removeMissing(list, *before, *after);
  for (T& r : *after) upsert(list, std::move(r));
  return {};
}

bool isRaceGoalOf(const Goal& goal, const std::string& raceId) {
  const auto* race = std::get_if<records::RaceGoal>(&goal);
  return race != nullptr && race->raceId == raceId;
}

std::expected<void, std::string> applyRace(records::Plan& plan, const PlanChange& change) {
  auto before = sideRecord(change.before, "before", records::raceFromJson);
  if (!before) return std::unexpected(before.error());
  auto after = sideRecord(change.after, "after", records::raceFromJson);
  if (!after) return std::unexpected(after.error());
  // Deleting a race also removes every race goal whose raceId is that race's id. When both sides
  // are null, nothing changes.
  if (!*after) {
    if (!*before) return {};
    const std::string id = (*before)->id;
    removeId(plan.races, id);
    std::erase_if(plan.goals, [&](const Goal& g) { return isRaceGoalOf(g, id); });
    return {};
  }
  upsert(plan.races, std::move(**after));
  // The goals carried with the change are added only for a new race; changing an existing race
  // leaves its goals as they are.
  if (*before) return {};
  auto goals = sideList(change.goals, "goals", nullptr, records::goalFromJson);
  if (!goals) return std::unexpected(goals.error());
  for (Goal& g : *goals) upsert(plan.goals, std::move(g));
  return {};
}

std::expected<void, std::string> applyWeekEdits(std::map<std::string, records::WeekEdits>& weeks,
                                                const PlanChange& change) {
  auto after = records::weekEditsFromJson(change.after);
  if (!after) return std::unexpected("invalid field `after`: " + after.error());
  // An edits record that isEmpty reports as empty removes its week's entry, so the map holds only
  // weeks that have edits.
  if (records::isEmpty(*after)) {
    weeks.erase(after->weekStart);
  } else {
    weeks[after->weekStart] = std::move(*after);
  }
  return {};
}

std::expected<void, std::string> applyChange(LocalData& data, const PlanChange& change) {
  records::Plan& plan = data.plan;
  switch (change.kind) {
    case ChangeKind::Block:
      return saveOrDelete(plan.blocks, change, records::blockFromJson);
    case ChangeKind::Blocks:
      return replaceList(plan.blocks, change, nullptr, records::blockFromJson);
    case ChangeKind::PlanPart: {
      // Each list changes on its own, so the order of the host's commands
      // (deletions, then saves) needs no copying here.
      if (auto r = replaceList(plan.goals, change, "goals", records::goalFromJson); !r) return r;
      if (auto r = replaceList(plan.blocks, change, "blocks", records::blockFromJson); !r) return r;
      return replaceList(plan.races, change, "races", records::raceFromJson);
    }
    case ChangeKind::Race:
      return applyRace(plan, change);
    case ChangeKind::Goal:
      return saveOrDelete(plan.goals, change, records::goalFromJson);
    case ChangeKind::CommuteKm:
      // A non-number after leaves the km unchanged.
      if (change.after.is_number()) plan.commute.kmPerWeek = change.after.get<double>();
      return {};
    case ChangeKind::CommuteException:
      if (change.after.is_number()) {
        plan.commute.exceptions[change.weekStart] = change.after.get<double>();
      } else {
        // A null after removes that week's exception.
        plan.commute.exceptions.erase(change.weekStart);
      }
      return {};
    case ChangeKind::WeekEdits:
      return applyWeekEdits(data.weekEdits, change);
    case ChangeKind::Test: {
      auto r = saveOrDelete(data.tests, change, records::fitnessTestFromJson);
      if (!r) return r;
      // upsert appends new tests, so the list is re-sorted to stay ascending by date. stable_sort
      // keeps tests of the same date in their prior order.
      std::stable_sort(data.tests.begin(), data.tests.end(),
                       [](const records::FitnessTest& a, const records::FitnessTest& b) { return a.date < b.date; });
      return {};
    }
  }
  return {};
}

}  // namespace

std::expected<LocalData, std::string> applyLocally(LocalData data, const PlanChange& change) {
  // The change works on this function's own data and a failure returns only the error. So for a
  // planPart change, lists already edited before a later list fails are discarded.
  auto applied = applyChange(data, change);
  if (!applied) return std::unexpected(applied.error());
  return data;
}

}  // namespace tarvolen::history
