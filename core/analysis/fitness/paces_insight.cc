/*
 * Writes the head lines of the paces card. The warning appears only when the reference is the
 * placeholder estimate and the current point came from the reference. The insight line gives the
 * VDOT to one decimal and words where the point came from according to its source.
 */
#include "core/analysis/fitness/paces_insight.h"

#include "core/calendar/dates.h"
#include "core/numbers/rounding.h"

namespace tarvolen::fitness {

namespace {

std::string displayDate(const std::string& date) {
  std::optional<calendar::Day> day = calendar::parseStoredDate(date);
  return day ? calendar::formatDate(*day) : date;
}

}  // namespace

PacesInsight pacesInsight(const ReferenceResult& reference, const CurrentFitness& current) {
  PacesInsight out;
  const FitnessPoint& p = current.point;
  // A placeholder reference already superseded by a test or race gives no warning.
  if (reference.placeholder && p.source == FitnessSource::Reference)
    out.warning =
        "Paces come from a cautious starting estimate (a 25:00 5K). Add a recent race result or a 30\u2032 test "
        "below, or set a reference result in Settings, to get your own.";
  std::string from;
  // No default case, so a source outside these three leaves the line ending in ", ".
  switch (p.source) {
    case FitnessSource::Test: from = "your " + p.label + " on " + displayDate(p.date); break;
    case FitnessSource::Race: from = p.label + " (" + displayDate(p.date) + ")"; break;
    case FitnessSource::Reference: from = "your " + p.label + " (no test yet)"; break;
  }
  out.insight = "Paces from VDOT " + numbers::formatFixed(p.vdot, 1) + ", " + from;
  return out;
}

}  // namespace tarvolen::fitness
