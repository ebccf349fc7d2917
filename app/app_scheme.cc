#include "app/app_scheme.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "tools/embed/bundle.h"

namespace tarvolen::app {

void registerAppScheme() {
  QWebEngineUrlScheme scheme(kSchemeName);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // CorsEnabled: the page's module script, fonts and core.wasm are loaded with CORS
  // requests, which Chromium refuses for a scheme without it.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                  QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl startUrl() { return QUrl(QStringLiteral("app://tarvolen/index.html")); }

bool isAppUrl(const QUrl& url) {
  return url.scheme() == QLatin1String(kSchemeName) && url.host() == QLatin1String(kAppHost);
}

void BundleSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (!isAppUrl(url)) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  if (job->requestMethod() != "GET") {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const QByteArray path = url.path(QUrl::FullyDecoded).toUtf8();
  auto file = bundle::find(std::string_view(path.constData(), static_cast<std::size_t>(path.size())));
  if (!file) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The buffer belongs to the job, which outlives the read.
  auto* buffer = new QBuffer(job);
  buffer->setData(QByteArray(file->bytes.data(), static_cast<qsizetype>(file->bytes.size())));
  buffer->open(QIODevice::ReadOnly);
  job->reply(QByteArray::fromStdString(file->mimeType), buffer);
}

}  // namespace tarvolen::app
