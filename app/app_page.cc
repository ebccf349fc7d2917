#include "app/app_page.h"

#include "app/app_scheme.h"
#include "app/opener.h"

namespace tarvolen::app {

namespace {

// Receives the first navigation of a window the page asked for, hands its URL to the
// system and goes away; no second window ever shows.
class ExternalLinkPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    (void)openExternally(url);
    deleteLater();
    return false;
  }
};

}  // namespace

bool AppPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (isAppUrl(url)) return true;
  // Only a user's click sends a link outside; other navigations away are just refused.
  if (type == NavigationTypeLinkClicked) (void)openExternally(url);
  (void)isMainFrame;
  return false;
}

QWebEnginePage* AppPage::createWindow(WebWindowType) { return new ExternalLinkPage(profile(), this); }

}  // namespace tarvolen::app
