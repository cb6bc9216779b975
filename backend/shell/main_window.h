// The one main window: the web view with the UI, the bridge on its channel.
#pragma once

#include <QMainWindow>

#include "backend/shell/confirm_dialog.h"

class QWebEngineProfile;
class QWebEngineView;

namespace calvara {

class Bridge;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(QWebEngineProfile* profile, Bridge* bridge, ConfirmDialog confirm);

  // Brings the window forward (a second start of the program asks for this).
  void bringToFront();

  // The user interface has dealt with unsaved changes: the window closes now.
  void closeAllowed();

 protected:
  // Until the user interface allows it, a close is held back and the page is told
  // ("close-requested"), so it can ask about unsaved changes first. A page that failed to load
  // or whose renderer ended cannot answer, so then the window closes at once.
  void closeEvent(QCloseEvent* event) override;

  // The minimum size holds even where no window manager reads the size hints (the pages are
  // laid out for 1024 × 680 and up).
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWebEngineView* view_;
  Bridge* bridge_;
  bool closeAllowed_ = false;
  bool pageAnswers_ = false;
};

}  // namespace calvara
