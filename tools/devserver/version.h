#pragma once

namespace tarvolen::devserver {

// The application version the dev server reports, the same as the app's.
inline constexpr const char* kAppVersion = TARVOLEN_VERSION;

}  // namespace tarvolen::devserver
