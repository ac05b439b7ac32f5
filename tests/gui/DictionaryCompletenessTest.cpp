// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the program passes to the translation has an entry in each of the three
// dictionaries. The texts are found twice over: in the sources (every literal text a
// translation call is given) and in the locale development mode's recording while every
// window is opened, a floor project is run and each report page is written; the second
// finds the captions and the texts put together at run time that no literal shows.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "MainFormFixture.h"
#include "app/Locale.h"
#include "gui/app/MainForm.h"
#include "gui/app/NewTask.h"
#include "gui/app/frmAbout.h"
#include "gui/app/frmDevel.h"
#include "gui/beamcalc/BeamCalcDrawing.h"
#include "gui/beamcalc/frmBeamCalc.h"
#include "gui/beamcalc/frmBeamCalcColumns.h"
#include "gui/building/ColumnParamsDlg.h"
#include "gui/floor/Floor_BeamParamsDlg.h"
#include "gui/floor/WaitDlg.h"
#include "gui/hallcalc/frmFrameCalc.h"
#include "gui/layout/GridDlg.h"
#include "gui/layout/LayoutController.h"
#include "gui/layout/PlanView.h"
#include "gui/layout/frmCreateSMTask.h"
#include "gui/prices/frmEnterValue.h"
#include "gui/prices/frmPriceEdit.h"
#include "gui/prices/frmPriceUpdate.h"
#include "gui/prices/frmSelectPriceDatabase.h"
#include "gui/reports/HTMLResultsForm.h"
#include "gui/reports/ResultsFormDetailes.h"
#include "gui/reports/frmCaseWizard.h"
#include "platform/HttpClient.h"
#include "prices/PriceUpdate.h"

using qel::gui::MainForm;
namespace fs = std::filesystem;

namespace {

/// A server that never answers: the update window lists nothing.
class NoServer : public qel::platform::HttpClient {
 public:
  qel::platform::DownloadResult Download(const std::string&, const fs::path&) override {
    return {false, 0, "Could not resolve host"};
  }
};

/// The C++ literal starting at `at` (a double quote), unescaped; `at` moves past it.
std::string ReadLiteral(const QString& source, qsizetype& at) {
  std::string text;
  for (++at; at < source.size() && source[at] != '"'; ++at) {
    if (source[at] == '\\' && at + 1 < source.size()) {
      ++at;
      const QChar c = source[at];
      text += c == 'n' ? "\n" : c == 't' ? "\t" : QString(c).toStdString();
    } else {
      text += QString(source[at]).toStdString();
    }
  }
  ++at;
  return text;
}

/// The texts of one translation call's text argument: the argument from `at` to the
/// closing parenthesis, when it is made of literals only (adjacent ones joined, a choice
/// "c ? a : b" giving both). An argument holding a call or a variable gives nothing: its
/// texts are found by the recording.
std::vector<std::string> ArgumentTexts(const QString& source, qsizetype at) {
  std::vector<std::string> texts;
  std::string current;
  bool literal = false;
  while (at < source.size()) {
    const QChar c = source[at];
    if (c == '"') {
      current += ReadLiteral(source, at);
      literal = true;
      continue;
    }
    if (c == ')' || c == ',' || c == ':' || c == '?') {
      if (literal) texts.push_back(current);
      current.clear();
      literal = false;
      if (c == ')' || c == ',') break;
    } else if (c == '(' || c.isLetterOrNumber() || c == '_') {
      // "cond ? a : b" keeps a condition before the "?"; anything else is not literal.
      const qsizetype question = source.indexOf('?', at);
      const qsizetype end = source.indexOf(')', at);
      if (!texts.empty() || literal || question < 0 || question > end) return {};
      at = question;
      continue;
    }
    ++at;
  }
  return texts;
}

/// Every literal text given to Translate(state, ...), Tr(state, ...) or a page's T(...)
/// in the program's sources.
std::set<std::string> SourceTexts() {
  static const QRegularExpression call(R"(\b(Translate|Tr|T)\(\s*)");
  std::set<std::string> texts;
  QDirIterator files(QString(QEL_SOURCE_DIR) + "/src", {"*.cpp", "*.h"}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString source = QString::fromUtf8(file.readAll());
    for (auto it = call.globalMatch(source); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      qsizetype at = m.capturedEnd();
      if (m.captured(1) != "T") {
        // Translate and Tr take the state first.
        const qsizetype comma = source.indexOf(',', at);
        if (comma < 0 || source.mid(at, comma - at).contains('"')) continue;
        at = comma + 1;
      }
      for (std::string& text : ArgumentTexts(source, at)) texts.insert(std::move(text));
    }
  }
  return texts;
}

/// A text that reads the same in every language: no letter in it.
bool NeedsNoTranslation(const std::string& text) {
  return !QString::fromStdString(text).contains(QRegularExpression("\\p{L}"));
}

}  // namespace

class DictionaryCompletenessTest : public QObject {
  Q_OBJECT

  QTemporaryDir profile_;
  qel::platform::RecordingUi ui_;
  std::unique_ptr<MainForm> form_;
  std::set<std::string> recorded_;
  std::set<std::string> fromSources_;

  qel::app::AppState& state() { return form_->state(); }

  /// From now on every text passed to the translation is recorded, none translated.
  void StartRecording() {
    state().languageIndex = 2;
    state().dictionary = {};
    state().devOptions.localeDevMode = true;
    qel::app::ResetUntranslatedTexts(state());
  }
  void KeepRecorded() {
    for (const std::string& text : state().untranslatedTexts) recorded_.insert(text);
    qel::app::ResetUntranslatedTexts(state());
  }

  /// Shows the window and brings it to the front, where it translates itself.
  static void Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
  }

  template <typename Window>
  Window* Visible() {
    Window* found = nullptr;
    for (Window* w : form_->findChildren<Window*>())
      if (w->isVisible()) found = w;
    return found;
  }

  /// Runs `act` on the modal window of type Window the next command opens.
  template <typename Window>
  bool WithModal(const std::function<void()>& command, const std::function<void(Window*)>& act) {
    bool seen = false;
    QTimer::singleShot(0, this, [&] {
      auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
      if (window == nullptr) return;
      seen = true;
      act(window);
      if (window->isVisible()) window->close();
    });
    command();
    return seen;
  }

  void FloorWindows() {
    qel::project::ProjectState& project = form_->project();
    const QSize plan(600, 400);
    qel::gui::GridDlg grid(state(), project.layout, ui_, plan);
    Activate(&grid);
    qel::gui::frmCreateSMTask single(state(), project, ui_, plan);
    Activate(&single);
    qel::gui::Floor_BeamParamsDlg floor(state(), project, ui_);
    Activate(&floor);
    qel::gui::ColumnParamsDlg building(state(), form_->paths(), project, ui_);
    Activate(&building);
    bool cancel = false;
    qel::gui::WaitDlg wait(state(), cancel);
    Activate(&wait);
    form_->layoutController()->ShowLegend(true);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->inherits("qel::gui::frmLegend")) Activate(w);
    }
    // The module popup over a bay of the plan.
    PlanView()->setFocus();
    QTest::mousePress(PlanView(), Qt::RightButton, {}, qel::test::BayCentre(*form_, 2, 1));
    QTest::mouseRelease(PlanView(), Qt::RightButton, {}, qel::test::BayCentre(*form_, 2, 1));
    form_->layoutController()->popupMenu()->hide();
  }
  QWidget* PlanView() { return form_->planView(); }

  void ApplicationWindows() {
    qel::gui::NewTask task(state());
    Activate(&task);
    qel::gui::frmAbout about(state());
    Activate(&about);
    qel::gui::frmDevel devel(state(), form_->paths(), ui_);
    Activate(&devel);
    // The development options leave the recording on.
    state().devOptions.localeDevMode = true;
  }

  void PriceWindows() {
    qel::prices::PriceList& list = form_->priceList();
    qel::gui::frmPriceEdit edit(state(), form_->paths(), list, ui_);
    Activate(&edit);
    qel::gui::frmSelectPriceDatabase select(state(), form_->paths(), list, ui_);
    Activate(&select);
    qel::gui::frmEnterValue value(state(), "Price", "12.5");
    Activate(&value);
    NoServer server;
    auto* update = new qel::gui::frmPriceUpdate(state(), form_->paths(), list, server, ui_);
    QSignalSpy listed(update, &qel::gui::frmPriceUpdate::listingFinished);
    Activate(update);
    QVERIFY(listed.count() > 0 || listed.wait());
    update->close();
    delete update;
  }

  /// Every kind of row of the update window, for each country: the listing without a
  /// server shows only one of them.
  void PriceUpdateRows() {
    using qel::prices::Availability;
    using qel::prices::Unavailability;
    for (const std::string& file : qel::prices::CountryPriceListNames()) {
      qel::prices::ListingRow row;
      row.country = qel::prices::CountryTitle(file);
      row.available = std::chrono::year{2012} / 3 / 15;
      for (auto kind : {Availability::Newer, Availability::NotListed}) {
        row.availability = kind;
        qel::prices::RowCaption(state(), row);
      }
      row.availability = Availability::Unavailable;
      for (int why = static_cast<int>(Unavailability::None);
           why <= static_cast<int>(Unavailability::Future); ++why) {
        row.why = static_cast<Unavailability>(why);
        qel::prices::RowCaption(state(), row);
      }
    }
  }

  void Reports() {
    form_->toolbarAction("Run")->trigger();
    QVERIFY(form_->toolbarAction("Report")->isEnabled());
    form_->toolbarAction("Report")->trigger();
    auto* summary = Visible<qel::gui::HTMLResultsForm>();
    QVERIFY(summary != nullptr);
    Activate(summary);
    QVERIFY(WithModal<qel::gui::frmCaseWizard>(
        [summary] { summary->menuAction("Technical &detailed report")->trigger(); },
        [](qel::gui::frmCaseWizard* wizard) {
          wizard->caseList()->setCurrentRow(0);
          wizard->button("cmdNext")->click();
        }));
    auto* detailed = Visible<qel::gui::ResultsFormDetailes>();
    QVERIFY(detailed != nullptr);
    Activate(detailed);
    form_->UnloadResultWindows();
  }

  void Calculators() {
    for (bool pitched : {false, true}) {
      qel::gui::frmFrameCalc hall(state(), form_->paths(), form_->priceList(), ui_,
                                  [](const fs::path&, std::function<int(const fs::path&)>) {});
      Activate(&hall);
      if (pitched) hall.pitchedOption()->click();
      Activate(&hall);
      hall.spanField()->setText("18");
      emit hall.spanField()->editingFinished();
      QVERIFY(hall.calculateButton()->isEnabled());
      hall.calculateButton()->click();
    }
    const fs::path examples = fs::path(QEL_EXAMPLES_DIR) / "beamcalc";
    auto* beams = new qel::gui::frmBeamCalc(*form_);
    const std::map<int, fs::path> files = {{1, examples / "secondary-ipe300.krt"},
                                           {6, examples / "primary-he400a.krt"}};
    beams->SetFileChooser([&files](int position) {
      const auto file = files.find(position);
      return file == files.end() ? QString() : QString::fromStdString(file->second.string());
    });
    beams->resize(900, 600);
    Activate(beams);
    beams->schemeOption(2)->click();
    for (const auto& [position, file] : files) {
      QTest::mouseClick(beams->drawing(), Qt::LeftButton, {},
                        beams->drawing()->BeamRect(position).center());
    }
    beams->includeColumns()->click();
    QTimer::singleShot(0, this, [] {
      auto* columns =
          qobject_cast<qel::gui::frmBeamCalcColumns*>(QApplication::activeModalWidget());
      if (columns == nullptr) return;
      columns->profileList()->setCurrentRow(0);
      columns->okButton()->click();
    });
    QTest::mouseClick(beams->drawing(), Qt::LeftButton, {},
                      beams->drawing()->ColumnRect(0).center());
    beams->calculateButton()->click();
    form_->UnloadResultWindows();
    beams->close();
    delete beams;
  }

 private slots:
  void initTestCase() {
    fromSources_ = SourceTexts();
    form_ = std::make_unique<MainForm>(qel::app::AppPaths::ForInstallFolder(QEL_DATA_DIR),
                                       fs::path(profile_.path().toStdString()));
    form_->SetUi(ui_);
    form_->Load("\"" + QString(QEL_EXAMPLES_DIR) + "/office-4x3.qel\"");
    QCOMPARE(state().taskKind, 2);
    StartRecording();
    form_->TranslateMe();
    ApplicationWindows();
    FloorWindows();
    PriceWindows();
    PriceUpdateRows();
    Reports();
    Calculators();
    KeepRecorded();
    form_->UnloadResultWindows();
  }

  void cleanupTestCase() { form_.reset(); }

  // The two ways of finding the texts each find what only they can; the recording went
  // through the windows and each report page.
  void bothWaysFindTexts() {
    for (const char* text :
         {"Geometry - Definitions of grid", "2nd scheme", "&Prices",
          "Select one of the cases below.", "= Total hall length", "PRICES RESULTS",
          "TECHNICAL DETAILED REPORT", "hr/ton", "BEAM CALCULATOR - SUMMARY REPORT",
          "Total weight* of hall", "Netherlands", "refused as damaged"}) {
      QVERIFY2(recorded_.count(text) == 1, text);
    }
    for (const char* text : {"There is no correct solution.", "The input data are not valid.",
                             "Single beam mode!", "Cellular beams", "Legend", "X && Y direction"}) {
      QVERIFY2(fromSources_.count(text) == 1, text);
    }
  }

  void everyTextHasItsTranslation_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("French") << 2;
    QTest::newRow("Dutch") << 3;
    QTest::newRow("Polish") << 4;
  }

  void everyTextHasItsTranslation() {
    QFETCH(int, language);
    qel::app::AppState state;
    qel::platform::RecordingUi ui;
    qel::app::AppPaths paths = qel::app::AppPaths::ForInstallFolder(QEL_DATA_DIR);
    const fs::path file = qel::app::DictionaryPath(paths, language);
    QCOMPARE(
        qel::app::ReadLocaleDb(state.dictionary, file, qel::app::LanguageCodePage(language), ui),
        0);
    state.languageIndex = static_cast<std::int16_t>(language);
    state.devOptions.localeDevMode = true;
    qel::app::ResetUntranslatedTexts(state);
    std::set<std::string> all = recorded_;
    all.insert(fromSources_.begin(), fromSources_.end());
    for (const std::string& text : all) {
      if (!NeedsNoTranslation(text)) qel::app::Translate(state, text);
    }
    QStringList missing;
    for (const std::string& text : state.untranslatedTexts) {
      if (!text.empty()) missing << "\"" + QString::fromStdString(text) + "\"";
    }
    // For the translators: the whole list, which the failure message may cut short.
    if (const char* out = std::getenv("QEL_MISSING_TEXTS"); out != nullptr && !missing.isEmpty()) {
      std::ofstream(std::string(out) + "-" + std::to_string(language) + ".txt")
          << missing.join('\n').toStdString() << '\n';
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QString("%1 lacks %2 texts:\n%3")
                                               .arg(QString::fromStdString(file.string()))
                                               .arg(missing.size())
                                               .arg(missing.join('\n'))));
  }
};

QTEST_MAIN(DictionaryCompletenessTest)
#include "DictionaryCompletenessTest.moc"
