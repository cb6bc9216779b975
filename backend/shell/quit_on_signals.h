// SIGINT, SIGTERM and SIGHUP end the program within two seconds, whatever the page is doing. A
// logout sends SIGTERM to every program of the session, the page's renderer among them, so
// nothing may wait for the page: `rescue` (the unsaved school to its recovery copy) runs on a
// thread of its own, then the event loops end without closing the window (which would ask the
// page), and a program still up 1.5 s after the signal ends there and then. The engine runs in a
// process group of its own, which these signals, sent to the program or to its group, do not
// reach: it ends with the program.
//
// An exit the window system forces meanwhile (its server went with the session) waits for the
// rescue to finish.
#pragma once

#include <functional>

class QCoreApplication;

namespace calvara {

void quitOnSignals(QCoreApplication& app, std::function<void()> rescue);

}  // namespace calvara
