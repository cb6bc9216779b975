#include "backend/shell/scheme_handler.h"

#include <QBuffer>
#include <QFile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "backend/assets/asset_table.h"
#include "backend/shell/app_identity.h"

namespace calvara {
namespace {

// The content type that also carries `policy` as a Content-Security-Policy header. Qt 6.4's
// reply() takes no headers; it writes the charset of the content type into the response's header
// block as given, so the policy goes in as the line after it. The page's <meta> holds the same
// policy; the window tests check that the header arrives.
QByteArray withSecurityPolicy(const QByteArray& mediaType, const char* policy) {
  if (*policy == '\0' || !mediaType.contains("; charset=")) return mediaType;
  return mediaType + "\nContent-Security-Policy: " + policy;
}

}  // namespace

void SchemeHandler::registerScheme() {
  QWebEngineUrlScheme scheme(kScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                  QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

void SchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (url.host() != kHost || job->requestMethod() != "GET") {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  QByteArray body;
  QByteArray mediaType;
  const QString path = url.path().isEmpty() || url.path() == "/" ? "/index.html" : url.path();
  if (path == "/qwebchannel.js") {
    QFile file(":/qtwebchannel/qwebchannel.js");
    if (!file.open(QIODevice::ReadOnly)) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    body = file.readAll();
    mediaType = "text/javascript";
  } else if (path.startsWith("/preview/")) {
    const std::shared_ptr<const std::string> pdf = previews_->find(path.toStdString());
    if (!pdf) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    body = QByteArray(pdf->data(), static_cast<qsizetype>(pdf->size()));
    mediaType = "application/pdf";
  } else {
    const Asset* asset = findAsset(path.toStdString());
    const auto bytes = asset ? decompressAsset(*asset) : std::nullopt;
    if (!bytes) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    body = QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
    mediaType = withSecurityPolicy(asset->mediaType, asset->securityPolicy);
  }
  auto* buffer = new QBuffer(job);
  buffer->setData(body);
  buffer->open(QIODevice::ReadOnly);
  job->reply(mediaType, buffer);
}

}  // namespace calvara
