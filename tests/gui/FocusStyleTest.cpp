// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus drawn by the program's style never makes a button's text too wide
// for the place its layout gave it before it had the focus.

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "MainFormFixture.h"

class FocusStyleTest : public QObject {
  Q_OBJECT

  QTemporaryDir profile_;
  qel::platform::RecordingUi ui_;
  std::unique_ptr<qel::gui::MainForm> form_;

 private slots:
  void initTestCase() { form_ = qel::test::StartMainForm(profile_, ui_); }
  void cleanupTestCase() { form_.reset(); }

  void aFocusedButtonKeepsRoomForItsText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << "Select all cases";
    QTest::newRow("Polish") << "Zaznacz wszystkie przypadki";
    QTest::newRow("short") << "OK";
  }
  void aFocusedButtonKeepsRoomForItsText() {
    QFETCH(QString, text);
    QDialog dialog(form_.get());
    auto* layout = new QHBoxLayout(&dialog);
    auto* button = new QPushButton(text, &dialog);
    layout->addWidget(button);
    layout->addStretch();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int placed = button->width();
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    // The size the focused button asks for, computed again.
    button->setText(QString());
    button->setText(text);
    QVERIFY2(button->sizeHint().width() <= placed,
             qPrintable(QString("%1 needs %2 px focused, has %3")
                            .arg(text)
                            .arg(button->sizeHint().width())
                            .arg(placed)));
  }
};

QTEST_MAIN(FocusStyleTest)
#include "FocusStyleTest.moc"
