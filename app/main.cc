// Tarvolen's desktop executable: the window, the bundle scheme and the bridge.
#include <cstdio>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "app/app_scheme.h"
#include "app/main_window.h"
#include "app/platform_facilities.h"
#include "app/single_instance.h"
#include "host/data_dir.h"
#include "host/start_up.h"

int main(int argc, char* argv[]) {
  // Runs ahead of the QApplication constructed below, which the scheme registration requires.
  tarvolen::app::registerAppScheme();

  QApplication::setApplicationName(QStringLiteral("Tarvolen"));
  QApplication::setApplicationVersion(QStringLiteral(TARVOLEN_VERSION));
  QApplication::setOrganizationDomain(QStringLiteral("tarvolen.app"));
  QApplication app(argc, argv);

  QIcon icon;
  // Two sizes of the same icon, so normal and doubled pixel density each get a matching image.
  icon.addFile(QStringLiteral(":/icons/tarvolen-128.png"), QSize(128, 128));
  icon.addFile(QStringLiteral(":/icons/tarvolen-128@2x.png"), QSize(256, 256));
  QApplication::setWindowIcon(icon);

  // Declared before the window, so it is destroyed after it; the window and the bridge refer to
  // it.
  tarvolen::app::PlatformFacilities platform;

  auto dataDir = tarvolen::host::defaultDataDirectory();
  // Each start-up failure is printed and ends the process with 1 before any window exists.
  if (!dataDir) {
    std::fprintf(stderr, "tarvolen: %s\n", dataDir.error().c_str());
    return 1;
  }
  auto folder = tarvolen::host::prepareDataDirectory(*dataDir);
  if (!folder) {
    std::fprintf(stderr, "tarvolen: %s\n", folder.error().c_str());
    return 1;
  }
  // Before the database is opened: a second app on the folder only shows the first.
  tarvolen::app::SingleInstance instance(QString::fromStdU16String(folder->u16string()));
  switch (instance.claim()) {
    case tarvolen::app::SingleInstance::Claim::kFirst:
      break;
    // Not an error: the running app was reached and shows its window, so this start exits with 0.
    case tarvolen::app::SingleInstance::Claim::kForwarded:
      std::fprintf(stderr, "tarvolen: already running with this data folder; its window was brought to the front\n");
      return 0;
    case tarvolen::app::SingleInstance::Claim::kUnreachable: {
      const QString text = instance.unreachableText();
      std::fprintf(stderr, "tarvolen: %s\n", text.toUtf8().constData());
      // Also shown in a dialog, since a start from the desktop may have no terminal to read.
      QMessageBox::warning(nullptr, QStringLiteral("Tarvolen"), text);
      return 1;
    }
  }

  auto state = tarvolen::host::startHost(*folder);
  if (!state) {
    std::fprintf(stderr, "tarvolen: %s\n", state.error().c_str());
    return 1;
  }

  // Declared after the state, so it is destroyed first and its running commands
  // finish while the state still exists.
  tarvolen::app::MainWindow window(**state, platform);
  QObject::connect(&instance, &tarvolen::app::SingleInstance::showRequested, &window, [&window] {
    // Clears only the minimized flag and adds active, so a minimized window is restored while a
    // maximized one stays maximized.
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
  });
  window.show();
  return QApplication::exec();
}
