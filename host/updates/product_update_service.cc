// The compiled-in update address and key. Both come from the CMake cache
// (TARVOLEN_UPDATE_MANIFEST_URL, TARVOLEN_UPDATE_PUBLIC_KEY), so a
// deployment sets them without touching code.
#include "host/updates/updater.h"

#ifndef TARVOLEN_UPDATE_MANIFEST_URL
#define TARVOLEN_UPDATE_MANIFEST_URL ""
#endif
#ifndef TARVOLEN_UPDATE_PUBLIC_KEY
#define TARVOLEN_UPDATE_PUBLIC_KEY ""
#endif

namespace tarvolen::host::updates {

UpdateService productUpdateService() {
  UpdateService service;
  service.manifestUrl = TARVOLEN_UPDATE_MANIFEST_URL;
  service.publicKey = TARVOLEN_UPDATE_PUBLIC_KEY;
  service.platform = std::string(thisPlatform());
  return service;
}

}  // namespace tarvolen::host::updates
