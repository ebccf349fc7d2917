#pragma once
// JSON forms of the training-profile records (camelCase keys, absent values null).
#include <expected>
#include <string>

#include "core/analysis/training_profile/block_effects.h"
#include "core/analysis/training_profile/quality_forecast.h"
#include "core/analysis/training_profile/training_profile.h"
#include "core/json.h"
#include "core/json_text.h"

namespace tarvolen::profile {

Json toJson(const TrainingProfile& profile);
Json toJson(const QualityLevels& levels);
Json toJson(const WeekDoses& doses);
Json toJson(const BlockEffect& effect);  // block as {"id", "name", "kind"}
Json toJson(const QualityForecast& forecast);
// The same three written as text into a larger reply.
void write(JsonText& out, const WeekDoses& doses);
void write(JsonText& out, const BlockEffect& effect);
void write(JsonText& out, const QualityForecast& forecast);

// The parts of a block effect the forecast and the explanations read:
// `to`, `weeks`, `avg`, `effect` (quality -> effect word) and `volumeHeld`.
std::expected<BlockEffect, std::string> blockEffectFromJson(const Json& json);
std::expected<QualityForecast, std::string> qualityForecastFromJson(const Json& json);

}  // namespace tarvolen::profile
