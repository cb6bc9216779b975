#include "backend/shell/web_page.h"

#include "backend/shell/app_identity.h"

namespace calvara {

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  if (url.scheme() == kScheme && url.host() == kHost) return true;
  // Frames may show documents the UI made itself (a PDF preview from a blob).
  return !isMainFrame && url.scheme() == "blob";
}

QWebEnginePage* WebPage::createWindow(WebWindowType) { return nullptr; }

}  // namespace calvara
