/*
 * Lists the variants a user can pick for one session of a week, each with a line on what it
 * trains. `sessionAlternatives` generates the week once without this session's choice to get the
 * plan's own session. It then generates once more per candidate from `choicesToTry`, keeping a
 * candidate only when its title is new. Candidates for a long-run slot are long-run variants; for
 * other slots they are every format of a list of session kinds. `benefitLine` maps a kind key, or
 * a long-run variant, to its fixed text.
 */
#include "core/model/edits/session_alternatives.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace tarvolen::edits {

namespace {

using model::PlannedSession;
using model::SessionChoice;
using model::SessionKind;

// Formats run from 0 to 6, the same range `readChoice` accepts.
constexpr int kFormatCount = 7;

// A linear scan that returns the first session with the id, or null; the pointer is only valid
// while `sessions` lives.
const PlannedSession* findSession(const std::vector<PlannedSession>& sessions, const std::string& id) {
  for (const PlannedSession& s : sessions)
    if (s.id == id) return &s;
  return nullptr;
}

// The slot is the text after the last colon, so an id ending in ":long" counts and an id with no
// colon never does.
bool isLongSlot(const std::string& id) {
  auto colon = id.rfind(':');
  return colon != std::string::npos && id.substr(colon + 1) == "long";
}

// The focus distance of the week's run block, if it has a focus.
std::expected<std::optional<std::string>, std::string> focusDistance(calendar::Day date, const WeekModel& model) {
  auto week = model.runBlockWeek(date);
  if (!week) return std::unexpected(week.error());
  // No covering block and a block without a focus both give an empty distance; only an error from
  // the model is passed on.
  if (!*week || !(*week)->block.focus) return std::optional<std::string>();
  return std::optional<std::string>((*week)->block.focus->distance);
}

std::vector<SessionChoice> choicesToTry(const std::string& sessionId, SessionKind ownType,
                                        const std::optional<std::string>& focus) {
  std::vector<SessionChoice> out;
  const bool marathon = focus && *focus == "marathon";
  // A long slot gets three variants; the third is "mpBlocks" under a marathon focus and "tBlocks"
  // otherwise.
  if (isLongSlot(sessionId)) {
    std::vector<std::string> variants = {"easy", "finish"};
    variants.push_back(marathon ? "mpBlocks" : "tBlocks");
    for (const auto& v : variants) out.push_back(SessionChoice{SessionKind::Long, std::nullopt, v});
    return out;
  }
  // The session's own kind is tried first, then the others in a fixed order, skipping one equal to
  // the own kind. E.g. a threshold session with a marathon focus gets 8 kinds and 56 choices; an
  // own kind outside the list makes up to 9 kinds and 63.
  std::vector<SessionKind> kinds = {ownType};
  std::vector<SessionKind> others = {SessionKind::Threshold, SessionKind::Intervals, SessionKind::Repetitions};
  // Marathon pace is offered with no focus or with a half or marathon focus; any other focus
  // distance leaves it out.
  if (!focus || *focus == "half" || marathon) others.push_back(SessionKind::MarathonPace);
  for (SessionKind k : {SessionKind::Progression, SessionKind::Fartlek, SessionKind::Hills, SessionKind::HillSprints})
    others.push_back(k);
  for (SessionKind k : others)
    if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) kinds.push_back(k);
  for (SessionKind k : kinds)
    for (int f = 0; f < kFormatCount; ++f) out.push_back(SessionChoice{k, f, std::nullopt});
  return out;
}

std::string benefitOf(const PlannedSession& session, const std::optional<SessionChoice>& choice) {
  // The line follows the generated session's type, and the choice only adds its long variant; a
  // format choice has none, so it gets its kind's line.
  return benefitLine(std::string(model::sessionKindKey(session.type)), choice ? choice->longVariant : std::nullopt);
}

}  // namespace

bool isKeySession(const PlannedSession& session) {
  // Added sessions and sessions of other sports are never key sessions, whatever their type.
  if (session.sport != model::Sport::Run || session.added) return false;
  switch (session.type) {
    case SessionKind::Easy:
    case SessionKind::Recovery:
    case SessionKind::Strides:
    case SessionKind::MediumLong:
    case SessionKind::Race:
      return false;
    default:
      return true;
  }
}

std::string benefitLine(const std::string& type, const std::optional<std::string>& longVariant) {
  // A long variant is only looked at for type "long"; an unknown variant falls through to the
  // plain long-run line.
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
  // Any type not in the table gives an empty line.
  for (const auto& [t, line] : kLines)
    if (t == type) return std::string(line);
  return {};
}

std::expected<std::vector<Alternative>, std::string> sessionAlternatives(calendar::Day date,
                                                                         const WeekEdits* edits,
                                                                         const std::string& sessionId,
                                                                         const WeekModel& model) {
  model::SessionChoices choices;
  if (edits) {
    auto read = sessionChoicesOf(*edits);
    if (!read) return std::unexpected(read.error());
    choices = std::move(*read);
  }
  // This session's own choice is removed so the first generation shows the plan's default; choices
  // of other sessions stay in every generation.
  choices.erase(sessionId);
  auto week = model.generateWeek(date, choices);
  if (!week) return std::unexpected(week.error());
  const PlannedSession* own = findSession(*week, sessionId);
  std::vector<Alternative> out;
  // Tests and races get no alternatives, not even an entry for their own session.
  if (own == nullptr || own->type == SessionKind::Test || own->type == SessionKind::Race) return out;
  out.push_back({*own, std::nullopt, benefitOf(*own, std::nullopt)});

  auto focus = focusDistance(date, model);
  if (!focus) return std::unexpected(focus.error());
  // Seeding with the own title drops any candidate that generates the same title as the plan's
  // session; among later duplicates the first one wins.
  std::set<std::string> seen = {own->title};
  for (const SessionChoice& choice : choicesToTry(sessionId, own->type, *focus)) {
    model::SessionChoices tried = choices;
    tried[sessionId] = choice;
    auto variant = model.generateWeek(date, tried);
    // A failure on any candidate fails the whole list, not just that candidate.
    if (!variant) return std::unexpected(variant.error());
    const PlannedSession* session = findSession(*variant, sessionId);
    // A candidate week without this id is skipped without an error.
    if (session == nullptr) continue;
    if (!seen.insert(session->title).second) continue;
    out.push_back({*session, choice, benefitOf(*session, choice)});
  }
  return out;
}

}  // namespace tarvolen::edits
