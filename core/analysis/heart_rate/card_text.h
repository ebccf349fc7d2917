#pragma once
// Pieces of the cards' running text: plain, bold, or a link to a method card
// with the figures it explains. The UI joins them in order.
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace tarvolen::heart_rate {

Json plainText(std::string text);
Json boldText(std::string text);
Json mutedText(std::string text);
// A method link: {"text", "method", "params"}.
Json methodLink(std::string text, std::string_view method, Json params = Json::object());

// "{n} %" with n the rounded percentage of a share (0.254 -> "25 %").
std::string percentText(double share);

// Whole minutes followed by ′ below one hour, else "{h} h {mm}": "45′", "3 h 05".
std::string zoneTimeText(double seconds);

}  // namespace tarvolen::heart_rate
