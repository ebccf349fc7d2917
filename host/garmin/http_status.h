#pragma once
// How Garmin's HTTP status codes are named in error texts.
#include <string>

namespace tarvolen::host::garmin {

// "{code} {reason phrase}", e.g. "503 Service Unavailable"; a code without a
// standard phrase reads "{code} <unknown status code>".
std::string statusText(long code);

}  // namespace tarvolen::host::garmin
