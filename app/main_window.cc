#include "app/main_window.h"

#include <QApplication>
#include <QFile>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "app/app_page.h"
#include "app/app_scheme.h"
#include "app/bridge.h"

namespace tarvolen::app {

namespace {

const QColor kPageBackground(0x09, 0x0D, 0x11);

// Puts Qt's web channel client into the page before its own scripts run, so the
// bundle needs no qrc: URL and the dev server's copy of the page runs unchanged.
void injectWebChannelClient(QWebEnginePage& page) {
  QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (!client.open(QIODevice::ReadOnly)) return;
  QWebEngineScript script;
  script.setName(QStringLiteral("qwebchannel"));
  script.setSourceCode(QString::fromUtf8(client.readAll()));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  page.scripts().insert(script);
}

}  // namespace

MainWindow::MainWindow(host::AppState& state, PlatformFacilities& platform) {
  setWindowTitle(QStringLiteral("Tarvolen"));
  resize(1280, 820);

  // A named profile keeps the page's local storage between runs (Qt's default profile
  // forgets it). It belongs to the application so that it outlives the page.
  auto* profile = new QWebEngineProfile(QStringLiteral("tarvolen"), qApp);
  profile->installUrlSchemeHandler(kSchemeName, new BundleSchemeHandler(profile));

  auto* page = new AppPage(profile, this);
  page->setBackgroundColor(kPageBackground);
  injectWebChannelClient(*page);

  auto* channel = new QWebChannel(page);
  channel->registerObject(QStringLiteral("bridge"), new Bridge(state, platform, page, channel));
  page->setWebChannel(channel);

  platform.setDialogParent(this);
  setPage(page);
  setUrl(startUrl());
}

}  // namespace tarvolen::app
