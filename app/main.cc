// Tarvolen's desktop executable: the window, the bundle scheme and the bridge.
#include <cstdio>

#include <QApplication>
#include <QIcon>

#include "app/app_scheme.h"
#include "app/main_window.h"
#include "app/platform_facilities.h"
#include "host/data_dir.h"
#include "host/start_up.h"

int main(int argc, char* argv[]) {
  tarvolen::app::registerAppScheme();

  QApplication::setApplicationName(QStringLiteral("Tarvolen"));
  QApplication::setApplicationVersion(QStringLiteral(TARVOLEN_VERSION));
  QApplication::setOrganizationDomain(QStringLiteral("tarvolen.app"));
  QApplication app(argc, argv);

  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/tarvolen-128.png"), QSize(128, 128));
  icon.addFile(QStringLiteral(":/icons/tarvolen-128@2x.png"), QSize(256, 256));
  QApplication::setWindowIcon(icon);

  tarvolen::app::PlatformFacilities platform;

  auto dataDir = tarvolen::host::defaultDataDirectory();
  if (!dataDir) {
    std::fprintf(stderr, "tarvolen: %s\n", dataDir.error().c_str());
    return 1;
  }
  auto state = tarvolen::host::startHost(*dataDir);
  if (!state) {
    std::fprintf(stderr, "tarvolen: %s\n", state.error().c_str());
    return 1;
  }

  // Declared after the state, so it is destroyed first and its running commands
  // finish while the state still exists.
  tarvolen::app::MainWindow window(**state, platform);
  window.show();
  return QApplication::exec();
}
