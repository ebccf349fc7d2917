/*
 * Maps a FIT sport number to its camelCase profile name by scanning a fixed table of number and
 * name pairs in order. sportName returns a new string built from the first entry whose number
 * matches. It returns empty for any number the table lacks, such as 50 or 255.
 */
#include "core/analysis/decoding/fit/fit_sports.h"

#include <array>
#include <string_view>
#include <utility>

namespace tarvolen::decoding::fit {

namespace {

// The size must equal the entry count. Extra entries fail to compile, while missing ones would
// leave {0, ""} slots that a lookup of 0 never reaches, because "generic" comes first. Numbers
// rise with gaps (50–52, 54–61 and others), and 254 is last.
constexpr std::array<std::pair<std::uint8_t, std::string_view>, 69> kSports = {{
    {0, "generic"},
    {1, "running"},
    {2, "cycling"},
    {3, "transition"},
    {4, "fitnessEquipment"},
    {5, "swimming"},
    {6, "basketball"},
    {7, "soccer"},
    {8, "tennis"},
    {9, "americanFootball"},
    {10, "training"},
    {11, "walking"},
    {12, "crossCountrySkiing"},
    {13, "alpineSkiing"},
    {14, "snowboarding"},
    {15, "rowing"},
    {16, "mountaineering"},
    {17, "hiking"},
    {18, "multisport"},
    {19, "paddling"},
    {20, "flying"},
    {21, "eBiking"},
    {22, "motorcycling"},
    {23, "boating"},
    {24, "driving"},
    {25, "golf"},
    {26, "hangGliding"},
    {27, "horsebackRiding"},
    {28, "hunting"},
    {29, "fishing"},
    {30, "inlineSkating"},
    {31, "rockClimbing"},
    {32, "sailing"},
    {33, "iceSkating"},
    {34, "skyDiving"},
    {35, "snowshoeing"},
    {36, "snowmobiling"},
    {37, "standUpPaddleboarding"},
    {38, "surfing"},
    {39, "wakeboarding"},
    {40, "waterSkiing"},
    {41, "kayaking"},
    {42, "rafting"},
    {43, "windsurfing"},
    {44, "kitesurfing"},
    {45, "tactical"},
    {46, "jumpmaster"},
    {47, "boxing"},
    {48, "floorClimbing"},
    {49, "baseball"},
    {53, "diving"},
    {62, "hiit"},
    {64, "racket"},
    {65, "wheelchairPushWalk"},
    {66, "wheelchairPushRun"},
    {67, "meditation"},
    {69, "discGolf"},
    {71, "cricket"},
    {72, "rugby"},
    {73, "hockey"},
    {74, "lacrosse"},
    {75, "volleyball"},
    {76, "waterTubing"},
    {77, "wakesurfing"},
    {80, "mixedMartialArts"},
    {82, "snorkeling"},
    {83, "dance"},
    {84, "jumpRope"},
    {254, "all"},
}};

}  // namespace

std::optional<std::string> sportName(std::uint8_t sport) {
  // Linear scan where the first match wins, so a duplicated number would resolve to its earlier
  // name.
  for (const auto& [number, name] : kSports) {
    if (number == sport) return std::string(name);
  }
  return std::nullopt;
}

}  // namespace tarvolen::decoding::fit
