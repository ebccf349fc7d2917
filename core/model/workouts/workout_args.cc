/*
 * Reads the workout functions' arguments from a JSON argument object, each into std::expected with
 * the text the caller shows. The small readers look up a key directly and tell a missing or
 * wrongly typed value apart from an unknown key. sessionOptionsFromJson works through a
 * FieldReader instead, and sessionFocusOf turns a record-level focus into its parsed parts.
 */
#include "core/model/workouts/workout_args.h"

#include <cmath>

#include "core/model/workout_json.h"
#include "core/records/field_reader.h"
#include "core/records/plan_json.h"

namespace tarvolen::model {

namespace {
constexpr double kMaxDayKm = 1000;
}  // namespace

std::expected<double, std::string> positiveArg(const Json& args, std::string_view key) {
  auto it = args.find(key);
  // One message covers every rejection: a missing key, a non-number, NaN or infinity, zero, or a
  // negative value.
  if (it == args.end() || !it->is_number() || !std::isfinite(it->get<double>()) || !(it->get<double>() > 0))
    return std::unexpected(std::string(key) + " must be a positive number");
  return it->get<double>();
}

std::expected<ZonePaces, std::string> pacesArg(const Json& args) {
  auto vdot = positiveArg(args, "vdot");
  if (!vdot) return std::unexpected(vdot.error());
  // Any finite positive VDOT reaches zonePaces; the 20..90 range of isUsableVdot is not applied
  // here.
  return zonePaces(*vdot);
}

std::expected<Zone, std::string> zoneArg(const Json& args, std::string_view key) {
  auto it = args.find(key);
  // A missing key and a non-string value share one message. Only a string that matches no zone key
  // has its text quoted.
  if (it == args.end() || !it->is_string()) return std::unexpected(std::string(key) + " must be a zone key");
  auto zone = parseZone(it->get<std::string>());
  if (!zone) return std::unexpected("unknown zone '" + it->get<std::string>() + "'");
  return *zone;
}

std::expected<SessionKind, std::string> kindArg(const Json& args, std::string_view key) {
  auto it = args.find(key);
  if (it == args.end() || !it->is_string()) return std::unexpected(std::string(key) + " must be a session kind");
  auto kind = parseSessionKind(it->get<std::string>());
  if (!kind) return std::unexpected("unknown session kind '" + it->get<std::string>() + "'");
  return *kind;
}

std::expected<Workout, std::string> workoutArg(const Json& args, std::string_view key) {
  auto it = args.find(key);
  // A null value counts as missing, so the message names the field rather than a parse failure.
  if (it == args.end() || it->is_null()) return std::unexpected("missing field `" + std::string(key) + "`");
  auto w = workoutFromJson(*it);
  if (!w) return std::unexpected("invalid field `" + std::string(key) + "`: " + w.error());
  return *w;
}

std::expected<SessionFocus, std::string> sessionFocusOf(const records::BlockFocus& focus) {
  SessionFocus out;
  auto d = parseDistanceClass(focus.distance);
  // The distance is required. An absent stage stays empty, while an unknown one is an error.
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
  // NaN fails this negated range as well, since every comparison with NaN is false.
  if (r.ok() && !(o.dayKm >= 0 && o.dayKm <= kMaxDayKm)) r.fail("invalid field `dayKm`: must be from 0 to 1000");
  o.progress = r.optionalNumber("progress").value_or(0);
  o.cutback = r.optionalBoolean("cutback").value_or(false);
  auto blockKind = r.optionalText("blockKind");
  if (r.ok() && blockKind) {
    o.blockKind = parseBlockKind(*blockKind);
    if (!o.blockKind) r.fail("invalid field `blockKind`: unknown block kind '" + *blockKind + "'");
  }
  auto weekIndex = r.optionalU32("weekIndex");
  // Values above 10000 are an error, which keeps a valid index well inside the int it is cast to.
  if (r.ok() && weekIndex && *weekIndex > 10000) r.fail("invalid field `weekIndex`: must be from 0 to 10000");
  o.weekIndex = static_cast<int>(weekIndex.value_or(0));
  o.vdot = r.optionalNumber("vdot");
  // Zero, negatives and NaN fail; there is no upper limit here.
  if (r.ok() && o.vdot && !(*o.vdot > 0)) r.fail("invalid field `vdot`: must be a positive number");
  o.weekKm = r.optionalNumber("weekKm");
  if (r.ok() && o.weekKm && !(*o.weekKm >= 0)) r.fail("invalid field `weekKm`: must not be negative");
  auto focus = r.optionalRecord("focus", records::blockFocusFromJson);
  if (r.ok() && focus) {
    auto f = sessionFocusOf(*focus);
    // Errors from sessionFocusOf get the field name in front, for example "invalid field `focus`:
    // unknown stage 'x'".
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
  // band and formatIndex are read even after a failure. band is clamped to 100, and formatIndex
  // widens from an unsigned 32-bit value to long long.
  if (band) o.band = static_cast<int>(std::min<std::uint32_t>(*band, 100));
  auto formatIndex = r.optionalU32("formatIndex");
  if (formatIndex) o.formatIndex = *formatIndex;
  auto variant = r.optionalText("longVariant");
  if (r.ok() && variant) {
    o.longVariant = parseLongVariant(*variant);
    if (!o.longVariant) r.fail("invalid field `longVariant`: unknown long-run variant '" + *variant + "'");
  }
  // r.finish receives the built options together with the reader's record of any failure.
  return r.finish(std::move(o));
}

}  // namespace tarvolen::model
