// The one main window: the web view with the UI, the bridge on its channel.
#pragma once

#include <QMainWindow>

class QWebEngineProfile;
class QWebEngineView;

namespace calvara {

class Bridge;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(QWebEngineProfile* profile, Bridge* bridge);

  // Brings the window forward (a second start of the program asks for this).
  void bringToFront();

 private:
  QWebEngineView* view_;
};

}  // namespace calvara
