// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts follow the language of the program: the buttons of message boxes and of
// the file dialog are those of the chosen language, and English again after English; a
// main window in French shows its own message boxes and file dialogs in French.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "MainFormFixture.h"
#include "gui/QtTranslations.h"
#include "gui/QtUi.h"

class QtTranslationsTest : public QObject {
  Q_OBJECT

  static QString Button(QMessageBox::StandardButton which) {
    QMessageBox box(QMessageBox::Question, "QEL", "?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return box.button(which)->text();
  }

  static QString FileDialogCancel() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    return buttons != nullptr ? buttons->button(QDialogButtonBox::Cancel)->text() : QString();
  }

 private slots:
  void messageBoxAndFileDialogInTheLanguageChosen_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("French") << 2 << "&Oui"
                            << "&Non"
                            << "Annuler";
    QTest::newRow("Dutch") << 3 << "&Ja"
                           << "&Nee"
                           << "Annuleren";
    QTest::newRow("Polish") << 4 << "&Tak"
                            << "&Nie"
                            << "Anuluj";
  }
  void messageBoxAndFileDialogInTheLanguageChosen() {
    QFETCH(int, language);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(QString, cancel);
    QVERIFY(qel::gui::InstallQtTranslations(language));
    QCOMPARE(Button(QMessageBox::Yes), yes);
    QCOMPARE(Button(QMessageBox::No), no);
    QCOMPARE(Button(QMessageBox::Cancel), cancel);
    QCOMPARE(FileDialogCancel(), cancel);
    // Back to English: Qt's own texts again.
    QVERIFY(qel::gui::InstallQtTranslations(1));
    QCOMPARE(Button(QMessageBox::Yes), QString("&Yes"));
    QCOMPARE(FileDialogCancel(), QString("Cancel"));
  }

  // The main window with French chosen: a question it asks (through the window's Ui) and
  // a file dialog over it carry French buttons and labels; English chosen again, English.
  void frenchWindowShowsFrenchMessageBoxAndFileDialog() {
    QTemporaryDir profile;
    qel::platform::RecordingUi recording;
    auto form = qel::test::StartMainForm(profile, recording);
    qel::gui::QtUi ui(form.get());
    const auto question = [&ui] {
      QStringList seen;
      QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        for (QAbstractButton* button : box->buttons()) seen << button->text();
        box->button(QMessageBox::Cancel)->click();
      });
      ui.Message("?", "QEL", qel::platform::Icon::Question, qel::platform::Buttons::YesNoCancel);
      seen.sort();
      return seen;
    };
    const auto fileDialog = [&form] {
      QFileDialog dialog(form.get());
      dialog.setOption(QFileDialog::DontUseNativeDialog);
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      const auto* buttons = dialog.findChild<QDialogButtonBox*>();
      const auto* name = dialog.findChild<QLabel*>("fileNameLabel");
      const auto* type = dialog.findChild<QLabel*>("fileTypeLabel");
      return QStringList{buttons->button(QDialogButtonBox::Open)->text(),
                         buttons->button(QDialogButtonBox::Cancel)->text(),
                         name != nullptr ? name->text() : QString(),
                         type != nullptr ? type->text() : QString()};
    };

    form->state().languageIndex = 2;
    form->LoadDictionaryAndTranslate();
    QCOMPARE(question(), (QStringList{"&Non", "&Oui", "Annuler"}));
    const QStringList french = fileDialog();
    QCOMPARE(french.mid(0, 2), (QStringList{"&Ouvrir", "Annuler"}));
    QVERIFY2(french[2].contains("Nom de fichier"), qPrintable(french[2]));
    QVERIFY2(french[3].contains("Fichiers de type"), qPrintable(french[3]));

    form->state().languageIndex = 1;
    form->LoadDictionaryAndTranslate();
    QCOMPARE(question(), (QStringList{"&No", "&Yes", "Cancel"}));
    QCOMPARE(fileDialog().mid(0, 3), (QStringList{"&Open", "Cancel", "File &name:"}));
    QVERIFY(recording.messages.empty());
  }
};

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
