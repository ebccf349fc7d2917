/*
 * Keeps each MethodArea's key and label in one table ordered like the enum, which methodAreas
 * hands out whole and areaText indexes by value.
 */
#include "core/methods/method_area.h"

#include <array>

#include "core/enum_table.h"

namespace tarvolen::methods {

namespace {

constexpr std::array<AreaText, enumCount(MethodArea::Library)> kAreas{{
    {MethodArea::Shape, "shape", "Shape & race"},
    {MethodArea::Profile, "profile", "Training profile"},
    {MethodArea::Recovery, "recovery", "Recovery"},
    {MethodArea::Load, "load", "Load & volume"},
    {MethodArea::Paces, "paces", "Paces & tests"},
    {MethodArea::Week, "week", "Week checks"},
    {MethodArea::Macro, "macro", "Plan checks"},
    {MethodArea::Library, "library", "Plan library"},
}};
static_assert(inEnumOrder(kAreas, &AreaText::area));

}  // namespace

std::span<const AreaText> methodAreas() { return kAreas; }

// MethodArea::Paces (value 4) gives the "paces" entry; the argument must be one of the eight
// enumerators.
const AreaText& areaText(MethodArea area) { return kAreas[static_cast<std::size_t>(area)]; }

}  // namespace tarvolen::methods
