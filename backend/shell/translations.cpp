#include "backend/shell/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace calvara {

namespace {

bool install(QCoreApplication& app, const QString& name, const QString& folder) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(name, folder)) {
    delete translator;
    return false;
  }
  app.installTranslator(translator);
  return true;
}

}  // namespace

bool installQtTranslations(QCoreApplication& app) {
  QLocale locale = QLocale::system();
  const bool brazil =
      locale.language() == QLocale::Portuguese && locale.territory() == QLocale::Brazil;
  if (locale.language() != QLocale::Portuguese) {
    locale = QLocale(QLocale::Portuguese, QLocale::Portugal);
  }
  QLocale::setDefault(locale);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Debian's European Portuguese catalogue is old and leaves out texts such as "Cancel" and the
  // standard buttons; the complete Brazilian one goes first, so it fills only those gaps (the
  // translator installed last is asked first).
  const bool base = install(app, QStringLiteral("qtbase_pt_BR"), folder);
  const bool own = !brazil && install(app, QStringLiteral("qt_pt_PT"), folder);
  return base || own;
}

}  // namespace calvara
