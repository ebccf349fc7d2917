#pragma once
// Keeping the Garmin key and access token out of every text that leaves the host.
#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvolen::host::garmin {

inline constexpr std::string_view kHiddenText = "[hidden]";

// `text` with every occurrence of each non-empty secret replaced by "[hidden]".
std::string hideSecrets(std::string text, std::initializer_list<std::string_view> secrets);

// `text` without surrounding white space (blanks, tabs, line ends).
std::string_view trimBlank(std::string_view text);

}  // namespace tarvolen::host::garmin
