// Qt's standard dialogs speak Russian once the catalogues are installed.
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/Translations.h"

namespace {

QStringList ButtonTexts(const QWidget& w) {
  QStringList texts;
  for (const QPushButton* b : w.findChildren<QPushButton*>()) texts << b->text().remove('&');
  return texts;
}

TEST(Translations, StandardDialogsSpeakRussian) {
  ASSERT_TRUE(vx::InstallQtRussian());
  EXPECT_TRUE(vx::InstallQtRussian()) << "a second call keeps the catalogues";

  // The naming dialog of the boards is an input dialog: OK and Cancel.
  QInputDialog naming;
  naming.show();
  const QStringList namingButtons = ButtonTexts(naming);
  EXPECT_TRUE(namingButtons.contains(QString::fromUtf8("Отмена"))) << namingButtons.join('|').toStdString();
  EXPECT_FALSE(namingButtons.contains("Cancel")) << namingButtons.join('|').toStdString();

  QColorDialog colour;
  colour.setOption(QColorDialog::DontUseNativeDialog);
  colour.show();
  const QStringList colourButtons = ButtonTexts(colour);
  for (const char* english : {"Cancel", "Pick Screen Color", "Add to Custom Colors"})
    EXPECT_FALSE(colourButtons.contains(english)) << english;
  EXPECT_TRUE(colourButtons.contains(QString::fromUtf8("Отмена"))) << colourButtons.join('|').toStdString();
  // Nor do its labels speak English (the colour's code field among them).
  for (const QLabel* label : colour.findChildren<QLabel*>()) {
    const QString text = label->text().remove('&');
    EXPECT_FALSE(text.contains(QRegularExpression("^[A-Za-z ]+:$"))) << text.toStdString();
  }
}

}  // namespace
