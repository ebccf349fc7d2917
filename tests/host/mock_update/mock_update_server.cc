// tarvolen-mock-update SCENARIO [VERSION]: the updater tests' mock update site as a
// program of its own, for driving the dev server's update flags end to end.
//
// SCENARIO is good, bad-manifest-signature, bad-package-signature, wrong-key-id,
// truncated, oversized or slow; VERSION (default 1.4.0) is the version offered.
// Listens on 127.0.0.1 over plain http and prints one line when ready:
// "{manifest address} {public key line}", the values for the dev server's
// --update-manifest-url and --update-public-key. SIGINT or SIGTERM stops it.
#include <signal.h>

#include <iostream>
#include <string>

#include "host/updates/update_manifest.h"
#include "tests/host/mock_update/mock_update.h"

using namespace tarvolen::host;

int main(int argc, char** argv) {
  const auto scenario = argc >= 2 ? testing::updateScenarioNamed(argv[1]) : std::nullopt;
  if (!scenario || argc > 3 || (argc == 3 && !updates::parseReleaseVersion(argv[2]))) {
    std::cerr << "usage: tarvolen-mock-update good|bad-manifest-signature|bad-package-signature|wrong-key-id|"
                 "truncated|oversized|slow [VERSION]\n";
    return 2;
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  testing::MockRelease release;
  if (argc == 3) release.version = argv[2];
  release.notes = "## " + release.version + " · 2026-12-01\n- Faster week view\n- Signed updates\n";
  release.slowDelay = std::chrono::seconds(30);
  testing::MockUpdateServer server(*scenario, release);
  std::cout << server.manifestUrl() << " " << testing::publicKeyLine(testing::testSigningKey()) << std::endl;
  int signal = 0;
  sigwait(&stopSignals, &signal);
  return 0;
}
