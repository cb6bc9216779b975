#include "backend/shell/scheme_handler.h"

#include <QBuffer>
#include <QFile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "backend/assets/asset_table.h"
#include "backend/shell/app_identity.h"

namespace calvara {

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
  } else {
    const Asset* asset = findAsset(path.toStdString());
    const auto bytes = asset ? decompressAsset(*asset) : std::nullopt;
    if (!bytes) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    body = QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
    mediaType = asset->mediaType;
  }
  auto* buffer = new QBuffer(job);
  buffer->setData(body);
  buffer->open(QIODevice::ReadOnly);
  job->reply(mediaType, buffer);
}

}  // namespace calvara
