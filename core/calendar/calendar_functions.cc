/*
 * Registers date operations as named core functions that take a JSON argument object and answer a
 * CallResult. Each reads its arguments in order with the arg readers and returns the first error
 * text, then calls the calendar library. Dates going out become ISO text through isoResult or
 * shiftedIso, either of which can fail.
 */
#include "core/calendar/calendar_functions.h"

#include "core/args/args.h"
#include "core/calendar/date_results.h"
#include "core/calendar/dates.h"
#include "core/calendar/weekdays.h"

namespace tarvolen::core {

namespace {


CallResult weekStartOfFn(const Json& args) {
  auto d = arg::date(args, "date");
  if (!d) return std::unexpected(d.error());
  // isoResult can refuse a day, so its error is passed on.
  auto r = calendar::isoResult(calendar::weekStartOf(*d));
  if (!r) return std::unexpected(r.error());
  return Json(*r);
}

CallResult addDaysFn(const Json& args) {
  auto d = arg::date(args, "date");
  if (!d) return std::unexpected(d.error());
  auto n = arg::whole(args, "days");
  if (!n) return std::unexpected(n.error());
  auto r = calendar::shiftedIso(*d, *n);
  if (!r) return std::unexpected(r.error());
  return Json(*r);
}

CallResult addWeeksFn(const Json& args) {
  auto d = arg::date(args, "date");
  if (!d) return std::unexpected(d.error());
  auto n = arg::whole(args, "weeks");
  if (!n) return std::unexpected(n.error());
  // whole bounds weeks to ±1e9, so multiplying by 7 stays well within long long (at most 7e9).
  auto r = calendar::shiftedIso(*d, *n * 7);
  if (!r) return std::unexpected(r.error());
  return Json(*r);
}

CallResult daysBetweenFn(const Json& args) {
  auto a = arg::date(args, "a");
  if (!a) return std::unexpected(a.error());
  auto b = arg::date(args, "b");
  if (!b) return std::unexpected(b.error());
  // a is read and passed before b, and the result is a plain JSON number.
  return Json(calendar::daysBetween(*a, *b));
}

CallResult weeksBetweenFn(const Json& args) {
  auto a = arg::date(args, "a");
  if (!a) return std::unexpected(a.error());
  auto b = arg::date(args, "b");
  if (!b) return std::unexpected(b.error());
  return Json(calendar::weeksBetween(*a, *b));
}

CallResult weekStartsFn(const Json& args) {
  auto from = arg::date(args, "from");
  if (!from) return std::unexpected(from.error());
  auto to = arg::date(args, "to");
  if (!to) return std::unexpected(to.error());
  // Stays an empty array when weekStarts yields nothing.
  Json out = Json::array();
  // 0000-01-01 falls on a Saturday, so its Monday has no four-digit form.
  for (calendar::Day w : calendar::weekStarts(*from, *to)) {
    auto iso = calendar::isoResult(w);
    if (!iso) return std::unexpected(iso.error());
    out.push_back(*iso);
  }
  return out;
}

CallResult formatDateFn(const Json& args) {
  auto d = arg::date(args, "date");
  if (!d) return std::unexpected(d.error());
  return Json(calendar::formatDate(*d));
}

// Takes no arguments; the args object is ignored.
CallResult weekdayNamesFn(const Json&) {
  Json out = Json::object();
  // Converts each name to std::string, so the array holds JSON texts whatever the element type of
  // the name tables.
  auto list = [](const auto& names) {
    Json a = Json::array();
    for (auto n : names) a.push_back(std::string(n));
    return a;
  };
  out["long"] = list(calendar::kWeekdayNames);
  out["short"] = list(calendar::kWeekdayShort);
  out["mini"] = list(calendar::kWeekdayMini);
  return out;
}

}  // namespace

void registerCalendarFunctions(FunctionTable& table) {
  // The first argument is the name callers use to reach each function.
  table.add("weekStartOf", weekStartOfFn);
  table.add("addDays", addDaysFn);
  table.add("addWeeks", addWeeksFn);
  table.add("daysBetween", daysBetweenFn);
  table.add("weeksBetween", weeksBetweenFn);
  table.add("weekStarts", weekStartsFn);
  table.add("formatDate", formatDateFn);
  table.add("weekdayNames", weekdayNamesFn);
}

}  // namespace tarvolen::core
