#pragma once
// The app's own URL scheme: app://tarvolen/<path> answers from the bundle stored in
// the executable. Only pages of this origin are navigated to and may use the bridge.
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace tarvolen::app {

inline constexpr char kSchemeName[] = "app";
inline constexpr char kAppHost[] = "tarvolen";

// Must run before the QApplication exists.
void registerAppScheme();

// The start page, app://tarvolen/index.html.
QUrl startUrl();

// True for URLs of the app's own origin.
bool isAppUrl(const QUrl& url);

class BundleSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override;
};

}  // namespace tarvolen::app
