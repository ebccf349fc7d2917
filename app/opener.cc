/*
 * Only valid mailto links, or http(s) links with a host, reach the system opener; the scheme is
 * lowercased first, so HTTPS passes too.
 */
#include "app/opener.h"

#include <QDesktopServices>

namespace tarvolen::app {

bool isOpenableUrl(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("mailto")) return true;
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool openExternally(const QUrl& url) { return isOpenableUrl(url) && QDesktopServices::openUrl(url); }

}  // namespace tarvolen::app
