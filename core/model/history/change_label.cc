/*
 * Builds the short text that names a change, plus the Undo button's text and state from the
 * history. Commute and week changes name their km or week. List changes use the label they carry.
 * Single-record changes take a verb from which side is null, followed by the record's name, label
 * or test date.
 */
#include "core/model/history/change_label.h"

#include "core/calendar/dates.h"
#include "core/numbers/rounding.h"

namespace tarvolen::history {

namespace {

// A date as shown to the user; text that is not a date is shown as it is.
std::string shownDate(const std::string& iso) {
  auto day = calendar::parseDate(iso);
  return day ? calendar::formatDate(*day) : iso;
}

std::string textField(const Json& record, const char* key) {
  if (!record.is_object()) return {};
  auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A km value that is not a number shows as a dash instead of failing.
std::string kmText(const Json& km) { return km.is_number() ? numbers::formatShortest(km.get<double>()) : "–"; }

std::string quoted(const std::string& s) { return "\u201c" + s + "\u201d"; }

}  // namespace

std::string changeLabel(const PlanChange& change) {
  switch (change.kind) {
    case ChangeKind::CommuteKm:
      return "commute " + kmText(change.before) + " \u2192 " + kmText(change.after) + " km/week";
    case ChangeKind::CommuteException:
      return "commute exception (week of " + shownDate(change.weekStart) + ")";
    case ChangeKind::WeekEdits: {
      std::string week = textField(change.after, "weekStart");
      // The week comes from after, falling back to before when after carries none.
      if (week.empty()) week = textField(change.before, "weekStart");
      return "changes to the week of " + shownDate(week);
    }
    case ChangeKind::Blocks:
    case ChangeKind::PlanPart:
      return change.label;
    case ChangeKind::Block:
    case ChangeKind::Race:
    case ChangeKind::Goal:
    case ChangeKind::Test:
      break;
  }
  // A null before means an add and a null after means a delete. For example, a race change with a
  // null before and an after of {"name":"Spring 10k"} reads "add “Spring 10k”".
  const std::string verb = change.before.is_null() ? "add" : change.after.is_null() ? "delete" : "change";
  const Json& record = change.after.is_null() ? change.before : change.after;
  switch (change.kind) {
    case ChangeKind::Goal:
      return verb + " " + quoted(textField(record, "label"));
    case ChangeKind::Test:
      return verb + " the test of " + shownDate(textField(record, "date"));
    default:
      return verb + " " + quoted(textField(record, "name"));
  }
}

UndoButton undoButton(const ChangeHistory& history) {
  if (history.empty()) return {"Undo", "Nothing to undo", false};
  // With three changes recorded the text is "Undo (3)", and the tooltip names only the newest
  // change.
  return {"Undo (" + std::to_string(history.size()) + ")", "Undo: " + changeLabel(history.back()) + " (Ctrl+Z)", true};
}

}  // namespace tarvolen::history
