#pragma once
#include <QString>
#include <QUrl>

namespace tarvolen::app {

// Web and mail links only: any other scheme (file:, javascript:, custom handlers) is
// refused so that the page can never make the system run something.
bool isOpenableUrl(const QUrl& url);

// Hands the URL to the system browser or mail program. False when refused or when
// the system could not open it.
bool openExternally(const QUrl& url);

}  // namespace tarvolen::app
