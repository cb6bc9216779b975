// SIGINT, SIGTERM and SIGHUP end the program the orderly way, through the end of the event loop
// that also ends a running engine: the engine runs in a process group of its own, which these
// signals, sent to the program or to its terminal, do not reach.
#pragma once

class QCoreApplication;

namespace calvara {

void quitOnSignals(QCoreApplication& app);

}  // namespace calvara
