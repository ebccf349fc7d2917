#pragma once
// The main window: one web view showing the bundle's start page, with the bridge on
// its web channel.
#include <QWebEngineView>

#include "app/platform_facilities.h"
#include "host/app_state.h"

namespace tarvolen::app {

class MainWindow : public QWebEngineView {
  Q_OBJECT
 public:
  MainWindow(host::AppState& state, PlatformFacilities& platform);
};

}  // namespace tarvolen::app
