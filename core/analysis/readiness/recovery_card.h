#pragma once
// Everything the recovery card computes: the "Recovery today" tiles with
// their change notes and warnings, and the "Recovery trends" charts with
// their bands, marked days and texts, over a chosen period.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/records/health.h"

namespace tarvolen::readiness {

enum class CardPart { Tiles, Charts, All };
std::optional<CardPart> cardPartFromName(std::string_view name);  // "tiles", "charts", "all"

struct RecoveryCardInput {
  std::span<const records::HealthDay> days;  // oldest first
  std::string date;  // YYYY-MM-DD
  CardPart part = CardPart::All;
  std::optional<std::string> storedPeriod;  // the remembered chart period id
};

// Null when there is no health summary at the date; else the card as data
// (keys in docs/core-functions.md).
Json recoveryCard(const RecoveryCardInput& input);

}  // namespace tarvolen::readiness
