/*
 * Turns a JSON options object into SessionOptions, and turns a record-level BlockFocus into the
 * parsed SessionFocus a session needs. One FieldReader reads the fields in a fixed order. Each
 * range or key check runs only while r.ok() holds, so the first failure recorded is the one
 * reported, and later checks do not add messages to it. Optional fields that are absent keep the
 * defaults that SessionOptions declares.
 */
#include "core/model/workouts/session_options_json.h"

#include <algorithm>

#include "core/json.h"
#include "core/records/field_reader.h"
#include "core/records/plan_json.h"

namespace tarvolen::model {

namespace {
// Upper bound for dayKm; the error text below repeats 1000, so the two must change together.
constexpr double kMaxDayKm = 1000;
}  // namespace

std::expected<SessionFocus, std::string> sessionFocusOf(const records::BlockFocus& focus) {
  SessionFocus out;
  auto d = parseDistanceClass(focus.distance);
  // The distance key must parse. A stage is checked only when the focus has one, and an absent
  // stage stays empty.
  if (!d) return std::unexpected("unknown focus distance '" + focus.distance + "'");
  out.distance = *d;
  if (focus.stage) {
    auto s = parseStage(*focus.stage);
    if (!s) return std::unexpected("unknown stage '" + *focus.stage + "'");
    out.stage = *s;
  }
  return out;
}

std::expected<SessionOptions, std::string> sessionOptionsFromJson(const Json& json) {
  records::FieldReader r(json);
  SessionOptions o;
  o.dayKm = r.number("dayKm");
  // The range is negated so that NaN fails too: NaN >= 0 is false, so NaN gets the 'from 0 to
  // 1000' error like any value outside the range.
  if (r.ok() && !(o.dayKm >= 0 && o.dayKm <= kMaxDayKm)) r.fail("invalid field `dayKm`: must be from 0 to 1000");
  o.progress = r.optionalNumber("progress").value_or(0);
  o.cutback = r.optionalBoolean("cutback").value_or(false);
  auto blockKind = r.optionalText("blockKind");
  if (r.ok() && blockKind) {
    o.blockKind = parseBlockKind(*blockKind);
    if (!o.blockKind) r.fail("invalid field `blockKind`: unknown block kind '" + *blockKind + "'");
  }
  auto weekIndex = r.optionalU32("weekIndex");
  if (r.ok() && weekIndex && *weekIndex > 10000) r.fail("invalid field `weekIndex`: must be from 0 to 10000");
  o.weekIndex = static_cast<int>(weekIndex.value_or(0));
  o.vdot = r.optionalNumber("vdot");
  // Zero, negatives and NaN all fail this negated test; there is no upper limit here.
  if (r.ok() && o.vdot && !(*o.vdot > 0)) r.fail("invalid field `vdot`: must be a positive number");
  o.weekKm = r.optionalNumber("weekKm");
  if (r.ok() && o.weekKm && !(*o.weekKm >= 0)) r.fail("invalid field `weekKm`: must not be negative");
  auto focus = r.optionalRecord("focus", records::blockFocusFromJson);
  if (r.ok() && focus) {
    auto f = sessionFocusOf(*focus);
    if (f) o.focus = *f;
    else r.fail("invalid field `focus`: " + f.error());
  }
  auto stage = r.optionalText("stage");
  if (r.ok() && stage) {
    o.stage = parseStage(*stage);
    if (!o.stage) r.fail("invalid field `stage`: unknown stage '" + *stage + "'");
  }
  auto phase = r.optionalText("phase");
  if (r.ok() && phase) {
    o.phase = parsePhase(*phase);
    if (!o.phase) r.fail("invalid field `phase`: unknown phase '" + *phase + "'");
  }
  auto band = r.optionalU32("band");
  // This read is not guarded by r.ok(). A band above 100 is clamped, so 250 gives 100 and 40 stays
  // 40.
  if (band) o.band = static_cast<int>(std::min<std::uint32_t>(*band, 100));
  auto formatIndex = r.optionalU32("formatIndex");
  if (formatIndex) o.formatIndex = *formatIndex;
  auto variant = r.optionalText("longVariant");
  if (r.ok() && variant) {
    o.longVariant = parseLongVariant(*variant);
    if (!o.longVariant) r.fail("invalid field `longVariant`: unknown long-run variant '" + *variant + "'");
  }
  return r.finish(std::move(o));
}

}  // namespace tarvolen::model
