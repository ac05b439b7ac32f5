// SPDX-License-Identifier: GPL-3.0-or-later
// The "Vertical input data" dialog offscreen: the three pages driven through their
// widgets, what reaches the BuildingInput, the red fields and the translation.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "app/Locale.h"
#include "gui/building/ColumnParamsDlg.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"

using qel::building::FormCheck;
using qel::building::FormField;
using qel::building::FormFrame;
using qel::building::FormOption;
using qel::gui::ColumnParamsDlg;

class BuildingDialogTest : public QObject {
  Q_OBJECT

 private:
  qel::app::AppState state_;
  qel::app::AppPaths paths_ = qel::app::AppPaths::ForInstallFolder(QEL_DATA_DIR);
  qel::project::ProjectState project_;
  qel::platform::RecordingUi ui_;
  std::unique_ptr<ColumnParamsDlg> dlg_;

  ColumnParamsDlg& Open(std::int16_t taskKind) {
    state_.taskKind = taskKind;
    dlg_ = std::make_unique<ColumnParamsDlg>(state_, paths_, project_, ui_);
    dlg_->show();
    return *dlg_;
  }

  static void TypeInto(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }

  static bool IsRed(const QLineEdit* edit) { return edit->styleSheet().contains("rgb(255, 0, 0)"); }

  void Click(QAbstractButton* button) {
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    // Near the left edge: check boxes and option buttons react to their indicator and text only.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }

  /// With QEL_SCREENSHOT_DIR set, keeps the dialog as a picture for a look by eye.
  void Picture(const char* name) const {
    if (const QByteArray dir = qgetenv("QEL_SCREENSHOT_DIR"); !dir.isEmpty()) {
      dlg_->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
  }

  const qel::building::BuildingInput& input() const { return project_.buildingInput; }

 private slots:
  void init() {
    state_ = {};
    project_ = {};
    ui_ = {};
  }

  void cleanup() { dlg_.reset(); }

  void multiModuleThroughTheThreePages() {
    project_.buildingInput.GroundFloorPrice = 35;
    ColumnParamsDlg& dlg = Open(2);
    QCOMPARE(dlg.windowTitle(), QString("Vertical input data"));
    QCOMPARE(dlg.pages()->currentIndex(), 0);
    QCOMPARE(dlg.nextButton()->text(), QString("Next >"));
    QVERIFY(!dlg.backButton()->isVisible());
    QVERIFY(dlg.buildingSketch()->wholeBuilding());
    QVERIFY(dlg.buildingSketch()->Captions().contains("foundations"));
    QCOMPARE(dlg.floorsList()->count(), 20);
    QCOMPARE(dlg.floorsList()->currentText(), QString("5"));
    QCOMPARE(dlg.spliceList()->currentText(), QString("every 2nd level"));
    QVERIFY(dlg.check(FormCheck::GroundFloor)->isChecked());
    QVERIFY(!dlg.check(FormCheck::GroundFloor)->isEnabled());
    QVERIFY(!dlg.field(FormField::FacadeLength)->isEnabled());
    QCOMPARE(dlg.field(FormField::GroundFloorPrice)->text(), QString("35"));
    QVERIFY(dlg.option(FormOption::BracingNone)->isChecked());

    dlg.floorsList()->setCurrentIndex(7);
    dlg.spliceList()->setCurrentIndex(2);
    Click(dlg.check(FormCheck::Facade));
    QVERIFY(input().FacadeIncluded);
    QCOMPARE(dlg.field(FormField::FacadePrice)->text(), QString("250"));
    QVERIFY(dlg.field(FormField::FacadePrice)->isEnabled());
    QVERIFY(dlg.field(FormField::FacadeArea)->text().isEmpty());
    TypeInto(dlg.field(FormField::FacadePrice), "180");

    QVERIFY(!dlg.soilList()->isEnabled());
    Click(dlg.check(FormCheck::Foundation));
    QVERIFY(input().FoundationIncluded);
    QVERIFY(dlg.soilList()->isEnabled());
    QCOMPARE(dlg.soilList()->currentText(), QString("Sand"));
    dlg.soilList()->setCurrentIndex(2);
    Click(dlg.check(FormCheck::Plate));
    Click(dlg.check(FormCheck::Standard));
    Click(dlg.check(FormCheck::Plate));
    QVERIFY(dlg.check(FormCheck::Plate)->isChecked());
    QVERIFY(!dlg.check(FormCheck::Standard)->isChecked());
    Click(dlg.check(FormCheck::Roof));
    QCOMPARE(dlg.field(FormField::WaterproofingPrice)->text(), QString("50"));

    Click(dlg.option(FormOption::GroundFloorSame));
    QCOMPARE(input().GroundFloorPrice, -1.0);
    QVERIFY(dlg.field(FormField::GroundFloorPrice)->text().isEmpty());
    QVERIFY(!dlg.field(FormField::GroundFloorPrice)->isEnabled());
    Click(dlg.option(FormOption::GroundFloorPrices));
    QVERIFY(!dlg.option(FormOption::GroundFloorSame)->isChecked());
    QCOMPARE(dlg.field(FormField::GroundFloorPrice)->text(), QString("10"));
    Click(dlg.option(FormOption::BracingKX));
    Click(dlg.option(FormOption::BracingKX));
    QVERIFY(dlg.option(FormOption::BracingKX)->isChecked());
    QVERIFY(!dlg.option(FormOption::BracingNone)->isChecked());
    QCOMPARE(input().FloorCount, std::int16_t{5});
    Picture("vertical-input-1");

    Click(dlg.nextButton());
    QCOMPARE(dlg.pages()->currentIndex(), 1);
    QVERIFY(dlg.backButton()->isVisible());
    TypeInto(dlg.field(FormField::ServiceHeightI), "0.40");
    TypeInto(dlg.field(FormField::FreeHeightSlim), "x3");
    TypeInto(dlg.field(FormField::FinishingHeightZuv), "0");
    Click(dlg.nextButton());
    QCOMPARE(dlg.pages()->currentIndex(), 1);
    QVERIFY(IsRed(dlg.field(FormField::FreeHeightSlim)));
    QVERIFY(IsRed(dlg.field(FormField::FinishingHeightZuv)));
    QCOMPARE(dlg.field(FormField::FinishingHeightZuv)->toolTip(),
             QString("Finishing, cellular-beam floors = 0 m is outside 0.01 to 0.5 m."));
    QVERIFY(!IsRed(dlg.field(FormField::ServiceHeightI)));
    QCOMPARE(dlg.field(FormField::ServiceHeightI)->toolTip(), QString());
    Picture("vertical-input-2");
    TypeInto(dlg.field(FormField::FreeHeightSlim), "3");
    QVERIFY(!IsRed(dlg.field(FormField::FreeHeightSlim)));
    QCOMPARE(dlg.field(FormField::FreeHeightSlim)->toolTip(), QString());
    TypeInto(dlg.field(FormField::FinishingHeightZuv), "0.08");
    Click(dlg.nextButton());
    QCOMPARE(dlg.pages()->currentIndex(), 2);
    QCOMPARE(dlg.nextButton()->text(), QString("Ok"));

    Click(dlg.backButton());
    QCOMPARE(dlg.pages()->currentIndex(), 1);
    Click(dlg.nextButton());
    QCOMPARE(dlg.field(FormField::PreliminariesPercent)->text(), QString("6"));
    QVERIFY(!dlg.field(FormField::PreliminariesPrice)->isEnabled());
    TypeInto(dlg.field(FormField::PreliminariesPercent), "4.5");
    TypeInto(dlg.field(FormField::ServicesPrice), "650.5");
    Picture("vertical-input-3");
    Click(dlg.nextButton());

    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isVisible());
    QVERIFY(ui_.messages.empty());
    const qel::building::BuildingInput& b = input();
    QCOMPARE(b.FloorCount, std::int16_t{8});
    QCOMPARE(b.SpliceInterval, std::int16_t{3});
    QVERIFY(b.FacadeIncluded);
    QCOMPARE(b.FacadePrice, 180.0);
    QCOMPARE(b.FacadeLength, 0.0);
    QVERIFY(b.FoundationIncluded);
    QCOMPARE(b.SoilType, std::int16_t{2});
    QVERIFY(!b.StandardFoundation);
    QVERIFY(b.PlateFoundation);
    QVERIFY(b.RoofIncluded);
    QCOMPARE(b.WaterproofingPrice, 50.0);
    QCOMPARE(b.GroundFloorPrice, 10.0);
    QCOMPARE(b.ServiceHeightI, 0.4);
    QCOMPARE(b.FreeHeightSlim, 3.0);
    QCOMPARE(b.FinishingHeightZuv, 0.08);
    QCOMPARE(b.FreeHeightI, 2.7);
    QCOMPARE(b.BracingChoice[0], false);
    QCOMPARE(b.BracingChoice[1], true);
    QCOMPARE(b.PreliminariesMode, std::int16_t{1});
    QCOMPARE(b.PreliminariesFraction, 0.045f);
    QCOMPARE(b.ServicesPrice, qel::base::Currency::FromDouble(650.5));
    QCOMPARE(b.InternalFinishingPrice, qel::base::Currency::FromDouble(400));
  }

  void singleModuleFacadeRefusedThenCancelled() {
    project_.buildingInput.GroundFloorIncluded = false;
    ColumnParamsDlg& dlg = Open(1);
    QVERIFY(!dlg.buildingSketch()->wholeBuilding());
    QVERIFY(!dlg.buildingSketch()->Captions().contains("roof"));
    for (FormFrame f : {FormFrame::GroundFloor, FormFrame::Roof, FormFrame::Foundations}) {
      QVERIFY(!dlg.frame(f)->isEnabled());
    }
    for (FormCheck c : {FormCheck::GroundFloor, FormCheck::Roof, FormCheck::Foundation}) {
      QVERIFY(!dlg.check(c)->isChecked());
    }
    QVERIFY(!dlg.option(FormOption::BracingNone)->isChecked());
    QVERIFY(!dlg.option(FormOption::BracingKX)->isChecked());
    QCOMPARE(dlg.soilList()->count(), 0);

    Click(dlg.check(FormCheck::Facade));
    QVERIFY(dlg.field(FormField::FacadeLength)->isEnabled());
    TypeInto(dlg.field(FormField::FacadePrice), "120");
    TypeInto(dlg.field(FormField::FacadeLength), "0");
    TypeInto(dlg.field(FormField::FacadeArea), "100000.5");
    Click(dlg.nextButton());
    QCOMPARE(dlg.pages()->currentIndex(), 0);
    QVERIFY(!IsRed(dlg.field(FormField::FacadePrice)));
    QVERIFY(IsRed(dlg.field(FormField::FacadeLength)));
    QVERIFY(IsRed(dlg.field(FormField::FacadeArea)));
    Picture("vertical-input-single");
    TypeInto(dlg.field(FormField::FacadeArea), "100000");
    QVERIFY(!IsRed(dlg.field(FormField::FacadeArea)));
    QVERIFY(IsRed(dlg.field(FormField::FacadeLength)));
    QVERIFY(input().FacadeIncluded);

    Click(dlg.cancelButton());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
    QVERIFY(!input().FacadeIncluded);
    QCOMPARE(input().FacadeArea, 0.0);
    QCOMPARE(input().FacadePrice, 250.0);
    QVERIFY(ui_.messages.empty());
  }

  void missingBracingKeepsPageTwo() {
    project_.buildingInput.BracingChoice = {false, false};
    ColumnParamsDlg& dlg = Open(2);
    Click(dlg.nextButton());
    Click(dlg.nextButton());
    QCOMPARE(dlg.pages()->currentIndex(), 1);
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].text, std::string("At least one type of bracing must be selected."));
    QCOMPARE(ui_.messages[0].title, std::string(qel::app::kAppTitle));
    QVERIFY(ui_.messages[0].icon == qel::platform::Icon::Error);
  }

  void captionsAreTranslatedExceptUnits() {
    QTemporaryDir install;
    QVERIFY(QDir(install.path()).mkpath("res"));
    QFile dictionary(install.filePath("res/locale-2.txt"));
    QVERIFY(dictionary.open(QIODevice::WriteOnly));
    dictionary.write(
        "Vertical input data;Donn\xe9"
        "es verticales;\r\n"
        "Next;Suivant;\r\n"
        "Cancel;Annuler;\r\n"
        "Roof ;Toit;\r\n"
        "Sand;Sable;\r\n"
        "[m];XX;\r\n"
        "Include facade;Inclure la fa\xe7"
        "ade;\r\n");
    dictionary.close();
    paths_ = qel::app::AppPaths::ForInstallFolder(install.path().toStdString());
    state_.languageIndex = 2;

    ColumnParamsDlg& dlg = Open(2);
    QVERIFY(ui_.messages.empty());
    QCOMPARE(dlg.windowTitle(), QString("Donn\u00e9es verticales"));
    QCOMPARE(dlg.nextButton()->text(), QString("Suivant >"));
    QCOMPARE(dlg.cancelButton()->text(), QString("Annuler"));
    QCOMPARE(dlg.frame(FormFrame::Roof)->title(), QString("Toit"));
    QCOMPARE(dlg.check(FormCheck::Facade)->text(), QString("Inclure la fa\u00e7ade"));
    QCOMPARE(dlg.soilList()->itemText(0), QString("Sable"));
    QCOMPARE(dlg.findChild<QLabel*>("nTTFacadeLengthUnit")->text(), QString("[m]"));
  }

  // In Polish the splice list is as wide as its longest entry, however narrow the
  // window opens.
  void spliceListShowsItsLongestEntry() {
    paths_ = qel::app::AppPaths::ForInstallFolder(QEL_DATA_DIR);
    state_.dictionary = {};
    qel::app::SelectLanguage(state_, 3);
    ColumnParamsDlg& dlg = Open(2);
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.resize(dlg.minimumSizeHint());
    QCoreApplication::processEvents();
    QComboBox* splices = dlg.spliceList();
    QVERIFY(splices->count() == 3);
    QVERIFY(splices->itemText(1).contains("kondygnac"));
    QVERIFY2(splices->width() >= splices->sizeHint().width(),
             qPrintable(QString("%1 < %2").arg(splices->width()).arg(splices->sizeHint().width())));
  }
};

QTEST_MAIN(BuildingDialogTest)
#include "BuildingDialogTest.moc"
