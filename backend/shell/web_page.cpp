#include "backend/shell/web_page.h"

#include <QWidget>
#include <utility>

#include "backend/shell/app_identity.h"

namespace calvara {

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent, ConfirmDialog confirm)
    : QWebEnginePage(profile, parent), confirm_(std::move(confirm)) {}

bool WebPage::javaScriptConfirm(const QUrl&, const QString& question) {
  return confirm_(qobject_cast<QWidget*>(parent()), question);
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  if (url.scheme() == kScheme && url.host() == kHost) return true;
  // Frames may show documents the UI made itself (a PDF preview from a blob).
  return !isMainFrame && url.scheme() == "blob";
}

QWebEnginePage* WebPage::createWindow(WebWindowType) { return nullptr; }

}  // namespace calvara
