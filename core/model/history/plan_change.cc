/*
 * Reads and writes changes as JSON and gives their inverse and a test for changes that alter
 * nothing. planChangeFromJson maps the kind name through the same table kindName uses, then checks
 * the before, after and extra fields each kind needs. Week edits are rewritten into their stored
 * form, so equal edits serialize alike. toJson writes back only the extras that belong to the
 * change's kind.
 */
#include "core/model/history/plan_change.h"

#include <array>
#include <utility>

#include "core/calendar/dates.h"
#include "core/model/edits/week_edits_record.h"
#include "core/records/week_edits_json.h"

namespace tarvolen::history {

namespace {

// Each kind appears once, so lookups by kind and by name agree.
constexpr std::array<std::pair<ChangeKind, std::string_view>, 9> kKinds = {{
    {ChangeKind::Block, "block"},
    {ChangeKind::Blocks, "blocks"},
    {ChangeKind::PlanPart, "planPart"},
    {ChangeKind::Race, "race"},
    {ChangeKind::Goal, "goal"},
    {ChangeKind::CommuteKm, "commuteKm"},
    {ChangeKind::CommuteException, "commuteException"},
    {ChangeKind::WeekEdits, "weekEdits"},
    {ChangeKind::Test, "test"},
}};

// Returns a copy, and null when the key is absent, so an absent field and an explicit null are
// treated alike.
Json field(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? Json() : *it;
}

// For example, fail("race", "a list of goals") gives: a "race" change needs a list of goals.
std::string fail(std::string_view kind, std::string_view what) {
  return "a \"" + std::string(kind) + "\" change needs " + std::string(what);
}

bool isRecordOrNull(const Json& v) { return v.is_null() || v.is_object(); }

// All three lists must be present and be arrays, even if they are empty.
bool isPlanPart(const Json& v) {
  if (!v.is_object()) return false;
  for (const char* key : {"goals", "blocks", "races"}) {
    auto it = v.find(key);
    if (it == v.end() || !it->is_array()) return false;
  }
  return true;
}

// A week's edits for a change: a checked record in its stored form, or null to
// be filled in.
std::expected<Json, std::string> weekEditsSide(const Json& v) {
  if (v.is_null()) return v;
  auto read = edits::readWeekEdits(v);
  if (!read) return std::unexpected(read.error());
  // Reading and then writing back gives the stored form, so two sides holding the same edits in
  // different shapes dump to the same text.
  return records::toJson(*read);
}

}  // namespace

std::string_view kindName(ChangeKind kind) {
  for (const auto& [k, name] : kKinds)
    if (k == kind) return name;
  return "";
}

std::expected<PlanChange, std::string> planChangeFromJson(const Json& value) {
  if (!value.is_object()) return std::unexpected("a change must be an object");
  Json kindJson = field(value, "kind");
  if (!kindJson.is_string()) return std::unexpected("a change needs a kind");
  const std::string name = kindJson.get<std::string>();
  PlanChange change;
  bool known = false;
  for (const auto& [k, n] : kKinds)
    if (n == name) {
      change.kind = k;
      known = true;
    }
  if (!known) return std::unexpected("unknown change kind '" + name + "'");

  change.before = field(value, "before");
  change.after = field(value, "after");
  switch (change.kind) {
    case ChangeKind::Block:
    case ChangeKind::Goal:
    case ChangeKind::Test:
      if (!isRecordOrNull(change.before) || !isRecordOrNull(change.after))
        return std::unexpected(fail(name, "before and after records or null"));
      break;
    case ChangeKind::Race: {
      if (!isRecordOrNull(change.before) || !isRecordOrNull(change.after))
        return std::unexpected(fail(name, "before and after records or null"));
      Json goals = field(value, "goals");
      // Goals may be absent or null, which leaves the change's goals at their default.
      if (!goals.is_null() && !goals.is_array()) return std::unexpected(fail(name, "a list of goals"));
      if (goals.is_array()) change.goals = goals;
      break;
    }
    case ChangeKind::Blocks:
    case ChangeKind::PlanPart: {
      // The sides of a blocks change are plain lists; the sides of a planPart change are objects
      // with goals, blocks and races lists.
      bool ok = change.kind == ChangeKind::Blocks ? change.before.is_array() && change.after.is_array()
                                                  : isPlanPart(change.before) && isPlanPart(change.after);
      if (!ok)
        return std::unexpected(fail(name, change.kind == ChangeKind::Blocks
                                              ? "before and after lists of blocks"
                                              : "before and after with goals, blocks and races"));
      Json label = field(value, "label");
      if (!label.is_null() && !label.is_string()) return std::unexpected(fail(name, "a text label"));
      if (label.is_string()) change.label = label.get<std::string>();
      break;
    }
    case ChangeKind::CommuteKm:
      if (!change.before.is_number() || !change.after.is_number())
        return std::unexpected(fail(name, "before and after km"));
      break;
    case ChangeKind::CommuteException: {
      Json week = field(value, "weekStart");
      // weekStart must be a string that parses as a date.
      if (!week.is_string() || !calendar::parseDate(week.get<std::string>()))
        return std::unexpected(fail(name, "a weekStart date"));
      change.weekStart = week.get<std::string>();
      if ((!change.before.is_null() && !change.before.is_number()) ||
          (!change.after.is_null() && !change.after.is_number()))
        return std::unexpected(fail(name, "before and after km or null"));
      break;
    }
    case ChangeKind::WeekEdits: {
      auto before = weekEditsSide(change.before);
      if (!before) return std::unexpected(before.error());
      auto after = weekEditsSide(change.after);
      if (!after) return std::unexpected(after.error());
      // At least one side must be a record, because a missing side is filled from the other side's
      // week.
      if (before->is_null() && after->is_null()) return std::unexpected(fail(name, "a week's edits"));
      // An absent record is the empty record of the same week.
      if (before->is_null()) *before = records::toJson(edits::emptyWeekEdits((*after)["weekStart"].get<std::string>()));
      if (after->is_null()) *after = records::toJson(edits::emptyWeekEdits((*before)["weekStart"].get<std::string>()));
      // applyWeekEdits keys the week by after's weekStart, and an inverse swaps the sides, so two
      // different weeks would make applying and undoing touch different weeks.
      if ((*before)["weekStart"] != (*after)["weekStart"]) return std::unexpected(fail(name, "one week"));
      change.before = std::move(*before);
      change.after = std::move(*after);
      break;
    }
  }
  return change;
}

Json toJson(const PlanChange& change) {
  Json out = Json::object();
  out["kind"] = kindName(change.kind);
  // weekStart is written only for commute exceptions, label only for list kinds and goals only for
  // races, which matches what the reader accepts.
  if (change.kind == ChangeKind::CommuteException) out["weekStart"] = change.weekStart;
  out["before"] = change.before;
  out["after"] = change.after;
  if (change.kind == ChangeKind::Blocks || change.kind == ChangeKind::PlanPart) out["label"] = change.label;
  if (change.kind == ChangeKind::Race) out["goals"] = change.goals;
  return out;
}

// Compares serialized text, so a change counts as altering nothing when its two sides dump
// identically.
bool changesNothing(const PlanChange& change) { return change.before.dump() == change.after.dump(); }

PlanChange inverse(const PlanChange& change) {
  PlanChange out = change;
  // Everything but the two sides is kept, so a race's goals, a week start or a label carry over to
  // the inverse.
  std::swap(out.before, out.after);
  return out;
}

}  // namespace tarvolen::history
