// Qt's own texts (file dialogs, standard buttons) in Portuguese, like the rest of the program.
#pragma once

class QCoreApplication;

namespace calvara {

// Makes the system's locale the default when it is a Portuguese one, European Portuguese
// otherwise, and installs Qt's translations for it. Returns false when Debian's Qt translations
// are not installed (the dialogs then stay in English).
bool installQtTranslations(QCoreApplication& app);

}  // namespace calvara
