#include "backend/shell/request_filter.h"

#include <QUrl>

#include "backend/shell/app_identity.h"

namespace calvara {

bool requestAllowed(const QUrl& url) {
  const QString scheme = url.scheme();
  if (scheme == kScheme) return url.host() == kHost;
  // The built-in PDF viewer is an extension of the engine with its chrome: resources.
  return scheme == "blob" || scheme == "data" || scheme == "chrome" || scheme == "chrome-extension";
}

void RequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (!requestAllowed(info.requestUrl())) info.block(true);
}

}  // namespace calvara
