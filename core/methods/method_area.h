#pragma once
// The areas the method cards are grouped under in the Methods view.
#include <span>
#include <string_view>

namespace tarvolen::methods {

enum class MethodArea { Shape, Profile, Recovery, Load, Paces, Week, Macro, Library };

struct AreaText {
  MethodArea area;
  std::string_view key;    // "shape", "profile", ...
  std::string_view label;  // "Shape & race", "Training profile", ...
};

// The areas in display order.
std::span<const AreaText> methodAreas();
const AreaText& areaText(MethodArea area);

}  // namespace tarvolen::methods
