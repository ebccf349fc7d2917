#pragma once
// The most work one session may hold in a zone, from the week's running km.
#include <optional>

#include "core/model/workouts/zone_paces.h"

namespace tarvolen::model {

// Km of work in `zone` allowed in one session of a week of `weekKm`: T 10 %;
// I 8 % (at most 10); R 5 % (at most 8); M 20 % (at most 29 and, with paces,
// at most 110 minutes at the M middle pace); H 15 % (at most 16). None for the
// other zones.
std::optional<double> qualityCapKm(Zone zone, double weekKm, const ZonePaces* paces);

// The same in metres, +infinity where there is no cap. The km × 1,000 is
// cleaned of binary noise (to 6 decimals) so that counts taken from it, such as
// ⌊cap ÷ rep length⌋, see 4,000 m and not 3,999.9999999999995 m.
double qualityCapMetres(Zone zone, double weekKm, const ZonePaces* paces);

}  // namespace tarvolen::model
