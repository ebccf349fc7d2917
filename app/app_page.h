#pragma once
// The main window's page: it stays on the app's own origin. Links to anything else,
// including those meant for a new window, go to the system's browser or mail program.
#include <QWebEnginePage>

namespace tarvolen::app {

class AppPage : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
};

}  // namespace tarvolen::app
