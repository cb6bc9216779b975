// Every request of the page, whatever makes it (a link, a redirect, an image, a style sheet, a
// frame, a script's fetch): refused unless it stays inside the program. The page's
// Content-Security-Policy says the same; this holds even where a policy would not apply.
#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace calvara {

// True for what the window may load: its own scheme and host, and data the page made itself
// (blob:, data:) or that the web engine serves from inside itself (its PDF viewer).
bool requestAllowed(const QUrl& url);

class RequestFilter : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace calvara
