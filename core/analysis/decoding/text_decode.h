#pragma once
// GPX and TCX activity files (UTF-8 text) as DecodedActivity. Neither fails:
// a file without a usable point decodes to no samples and no start.
#include <string_view>

#include "core/analysis/decoding/decoded_activity.h"

namespace tarvolen::decoding {

// Track points (<trkpt>) with a parseable <time>; distance from positions,
// heart rate, cadence, power and speed from child elements of any namespace;
// sport from the first <type> after a <trk>. No laps, offset or totals.
DecodedActivity decodeGpx(std::string_view text);

// Track points (<Trackpoint>) with a parseable <Time>; distance from
// <DistanceMeters>, else from positions; laps from each <Lap>'s own values
// (those before its first <Track>); sport from the first <Activity Sport=…>.
DecodedActivity decodeTcx(std::string_view text);

}  // namespace tarvolen::decoding
