/*
 * Checks that Qt's own dialogs come up in Portuguese once the translations are installed on the
 * running application. The file has its own main because widgets need a QApplication, which the
 * test then reaches through QCoreApplication::instance().
 */
#include "backend/shell/translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace calvara {
namespace {

QStringList textsOf(const QWidget& widget) {
  QStringList texts;
  for (const auto* button : widget.findChildren<QPushButton*>()) texts << button->text();
  for (const auto* label : widget.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

// Qt's own widget dialog is what the window shows where the desktop offers no native one.
TEST(QtTranslations, FileDialogsAndStandardButtonsSpeakPortuguese) {
  // Comes before the dialogs are built, so that they take their texts from the installed
  // translations.
  ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()));

  QFileDialog save(nullptr, "Guardar PDF");
  save.setOption(QFileDialog::DontUseNativeDialog);
  save.setAcceptMode(QFileDialog::AcceptSave);
  const QStringList saveTexts = textsOf(save);
  for (const char* english :
       {"&Save", "Save", "Cancel", "Look in:", "File &name:", "Files of type:"}) {
    EXPECT_FALSE(saveTexts.contains(english))
        << english << " in " << saveTexts.join(" | ").toStdString();
  }
  // The checks above would also pass on an empty list; this one shows that texts were really
  // found.
  EXPECT_TRUE(saveTexts.contains("Cancelar")) << saveTexts.join(" | ").toStdString();

  QMessageBox box(QMessageBox::Question, "Calvara", "?", QMessageBox::Yes | QMessageBox::No);
  // Button texts may carry a shortcut marker, so "&Sim" counts as "Sim".
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Sim");
  EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Não");
}

}  // namespace
}  // namespace calvara

int main(int argc, char** argv) {
  // Qt picks its platform while QApplication is constructed, so this must be set first; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
