/*
 * Replaces each given secret in a copy of a text with the hidden marker, and trims white space
 * from both ends of a text view.
 */
#include "host/garmin/secret_text.h"

namespace tarvolen::host::garmin {

std::string hideSecrets(std::string text, std::initializer_list<std::string_view> secrets) {
  for (std::string_view secret : secrets) {
    if (secret.empty()) continue;
    // The search resumes just past the inserted marker, so a secret that occurs inside "[hidden]"
    // is never found again in the text it has just replaced.
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kHiddenText.size())) {
      text.replace(at, secret.size(), kHiddenText);
    }
  }
  return text;
}

std::string_view trimBlank(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kBlank);
  // Empty or all-blank text gives an empty view.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlank);
  return text.substr(first, last - first + 1);
}

}  // namespace tarvolen::host::garmin
