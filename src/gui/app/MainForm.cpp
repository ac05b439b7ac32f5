// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/MainForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <tuple>

#include "app/ConfigFile.h"
#include "app/FileUtils.h"
#include "app/Locale.h"
#include "floor/DesignCases.h"
#include "gui/QtTranslations.h"
#include "gui/ScreenFit.h"
#include "gui/TranslateMe.h"
#include "gui/app/NewTask.h"
#include "gui/explore/ExploreDlg.h"
#include "gui/app/RankingPanel.h"
#include "gui/app/UndoCommand.h"
#include "gui/app/frmAbout.h"
#include "gui/app/frmDevel.h"
#include "gui/app/frmSplash.h"
#include "gui/beamcalc/frmBeamCalc.h"
#include "gui/building/ColumnParamsDlg.h"
#include "gui/floor/Floor_BeamParamsDlg.h"
#include "gui/floor/WaitDlg.h"
#include "gui/hallcalc/frmFrameCalc.h"
#include "gui/layout/LayoutController.h"
#include "gui/layout/PlanView.h"
#include "gui/layout/frmLegend.h"
#include "gui/prices/frmPriceEdit.h"
#include "gui/prices/frmPriceUpdate.h"
#include "gui/prices/frmSelectPriceDatabase.h"
#include "gui/project/ProjectCommands.h"
#include "gui/reports/HTMLResultsForm.h"
#include "gui/reports/PlanPicture.h"
#include "gui/reports/frmCaseWizard.h"
#include "inputs/InputLimits.h"
#include "layout/PlanDrawing.h"
#include "platform/DesktopViewer.h"
#include "platform/WordProcessor.h"
#include "prices/PriceCheck.h"
#include "prices/PriceUpdate.h"
#include "project/InputProblems.h"
#include "project/RecentFiles.h"
#include "ranking/RankingSession.h"
#include "reports/DetailedPage.h"
#include "reports/Sensitivity.h"
#include "reports/SummaryPage.h"
#include "run/RunFloorDesign.h"
#include "run/RunTables.h"
#include "shell/MainCommands.h"
#include "shell/NewProject.h"
#include "shell/Startup.h"

namespace {

/// Keyboard focus drawn on every window of the application. A push button has the same
/// border and padding with and without the focus, so the focus never makes its text too
/// wide for the size the layout gave it.
constexpr const char* kFocusStyle =
    "QPushButton { border: 2px solid #a8a8a8; border-radius: 3px; padding: 3px 8px; "
    "min-width: 56px; background-color: palette(button); }\n"
    "QPushButton:pressed { background-color: palette(mid); }\n"
    "QPushButton:focus, QToolButton:focus { border: 2px solid #1f5fbf; border-radius: 3px; }\n"
    "QLineEdit:focus, QComboBox:focus, QAbstractSpinBox:focus, QAbstractItemView:focus, "
    "QTextEdit:focus, QPlainTextEdit:focus { border: 2px solid #1f5fbf; }\n"
    "QCheckBox:focus, QRadioButton:focus { background-color: #cfe0fa; }\n";

}  // namespace

// The icons are compiled into the static GUI library; its resources must be
// registered by name before the first window uses them.
static void InitResources() {
  Q_INIT_RESOURCE(qel);
}

namespace qel::gui {

namespace {

const std::map<std::string, QString>& ToolbarIcons() {
  static const std::map<std::string, QString> icons = {
      {"NewTask", ":/icons/new.svg"},          {"Grid", ":/icons/geometry.svg"},
      {"CAddFence", ":/icons/column-add.svg"}, {"CWholeGrid", ":/icons/column-all.svg"},
      {"DeleteCol", ":/icons/column-del.svg"}, {"BParams", ":/icons/horizontal.svg"},
      {"CParams", ":/icons/vertical.svg"},     {"Run", ":/icons/run.svg"},
      {"Report", ":/icons/report.svg"},        {"Exit", ":/icons/exit.svg"},
  };
  return icons;
}

int KeyCode(int qtKey) {
  if (qtKey == Qt::Key_Shift) return app::kKeyShift;
  if (qtKey == Qt::Key_Control) return app::kKeyCtrl;
  return -1;
}

/// The messages of a run go where the window's messages go (a test records them); its
/// progress always drives the wait window, and pending events are always processed so
/// that "Terminate" can be pressed.
class RunUi : public platform::Ui {
 public:
  RunUi(platform::Ui& messages, QtUi& window) : messages_(messages), window_(window) {}

  platform::Answer Message(const std::string& text, const std::string& title, platform::Icon icon,
                           platform::Buttons buttons) override {
    return messages_.Message(text, title, icon, buttons);
  }
  void WaitText(const std::string& text) override { window_.WaitText(text); }
  void WaitProgress(int percent) override { window_.WaitProgress(percent); }
  void WaitStep(const std::string& text) override { window_.WaitStep(text); }
  void ProcessPendingEvents() override { window_.ProcessPendingEvents(); }

 private:
  platform::Ui& messages_;
  QtUi& window_;
};

}  // namespace

MainForm::MainForm(const app::AppPaths& paths, std::filesystem::path profile, QWidget* parent)
    : QMainWindow(parent), paths_(paths), profile_(std::move(profile)), qtUi_(this), ui_(&qtUi_) {
  InitResources();
  setObjectName("MainForm");
  setWindowIcon(QIcon(":/icons/qel.svg"));
  resize(1280, 720);  // the status panels in every language; within the screen (PrepareWindow)

  plan_ = new PlanView(this);
  setCentralWidget(plan_);
  planHint_ = new QLabel(plan_);
  planHint_->setObjectName("nTTplanHint");
  planHint_->setAttribute(Qt::WA_TransparentForMouseEvents);
  planHint_->setStyleSheet("QLabel { color: #505050; font-size: 14pt; }");
  auto* hintBox = new QVBoxLayout(plan_);
  hintBox->addWidget(planHint_, 0, Qt::AlignCenter);
  planHint_->hide();

  qtUi_.SetSaveQuestionCaptions([this] {
    return QStringList{Tr(state_, "Save"), Tr(state_, "Discard"), Tr(state_, "Cancel")};
  });
  files_ = new ProjectCommands(*this);
  undoStack_ = new QUndoStack(this);
  connect(undoStack_, &QUndoStack::indexChanged, this, [this] { UpdateUndoActions(); });
  BuildToolBar();
  BuildMenus();
  BuildStatusBar();
  layout_ = new LayoutController(*this, plan_);
  ranking_ = new RankingPanel(state_, paths_, this);
  addDockWidget(Qt::BottomDockWidgetArea, ranking_);
  connect(ranking_, &RankingPanel::caseChosen, this, &MainForm::DrawRankedCase);
  connect(ranking_, &RankingPanel::reportRequested, this, &MainForm::OpenRankedCaseReport);
  connect(ranking_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) RequestRanking();
  });
  menu("&Options")->addSeparator();
  menu("&Options")->addAction(ranking_->toggleViewAction());
  qApp->installEventFilter(this);
  setAcceptDrops(true);
  if (!qApp->styleSheet().contains(kFocusStyle))
    qApp->setStyleSheet(qApp->styleSheet() + kFocusStyle);
}

MainForm::~MainForm() {
  qApp->removeEventFilter(this);
  // A ranking going on ends before the window's members go.
  delete ranking_;
  // The undo stack is a child: emptied while the base class destroys the children, it
  // would signal into a window that is no longer a MainForm.
  undoStack_->disconnect(this);
}

void MainForm::BuildToolBar() {
  toolbar_ = addToolBar("Toolbar");
  toolbar_->setObjectName("Toolbar1");
  toolbar_->setMovable(false);
  toolbar_->setIconSize(QSize(32, 32));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  for (const app::ToolbarButton& b : app::ToolbarButtons()) {
    QAction* action = nullptr;
    if (b.IsSeparator()) {
      action = toolbar_->addSeparator();
    } else {
      action = toolbar_->addAction(QIcon(ToolbarIcons().at(b.key)), QString::fromLatin1(b.caption));
      const char* key = b.key;
      connect(action, &QAction::triggered, this, [this, key] { RunToolbarCommand(key); });
    }
    action->setObjectName(QString::fromLatin1(b.key[0] != '\0' ? b.key : "sep") +
                          QString::number(b.index));
    action->setData(QString::fromLatin1(b.key));
    buttons_.push_back(action);
  }
  toolbarAction("CAddFence")->setCheckable(true);
  toolbarAction("DeleteCol")->setCheckable(true);
  SetCommandTips();
}

void MainForm::SetCommandTips() {
  // What the command does, then what it needs ("; " between them).
  const std::tuple<const char*, QString, QString> tips[] = {
      {"NewTask", Tr(state_, "New: start another task"),
       Tr(state_, "asks first to save the open project")},
      {"Grid",
       Tr(state_, "Geometry: define the grid of the plan, or the spans of the single module"),
       QString()},
      {"CAddFence", Tr(state_, "Column - Add: drag a rectangle on the plan to place columns"),
       Tr(state_, "needs a grid")},
      {"CWholeGrid", Tr(state_, "Column - All: a column on every intersection of the grid"),
       Tr(state_, "needs a grid")},
      {"DeleteCol", Tr(state_, "Column - Del: drag a rectangle on the plan to remove columns"),
       QString()},
      {"BParams", Tr(state_, "Horizontal: loads, fire protection and floor types"), QString()},
      {"CParams", Tr(state_, "Vertical: floors, bracing, foundations and finishes of the building"),
       QString()},
      {"Run", Tr(state_, "Run: design every active case"),
       Tr(state_, "needs modules and at least one case")},
      {"Report", Tr(state_, "Report: the summary of the last run"),
       Tr(state_, "needs a run with a solution")},
      {"Exit", Tr(state_, "Exit: close the program"), Tr(state_, "asks first to save changes")},
  };
  for (const auto& [key, does, needs] : tips) {
    const QString tip = needs.isEmpty() ? does : does + "; " + needs;
    QAction* action = toolbarAction(key);
    action->setToolTip(tip);
    action->setStatusTip(tip);
  }
}

QAction* MainForm::toolbarAction(const char* key) const {
  const int index = app::ToolbarIndex(key);
  return index == 0 ? nullptr : toolbarAction(index);
}

QAction* MainForm::AddMenuEntry(QMenu* m, const char* caption, const QKeySequence& shortcut) {
  QAction* action = m->addAction(QString::fromLatin1(caption));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  menuEntries_[QString::fromLatin1(caption)] = action;
  return action;
}

void MainForm::BuildMenus() {
  auto addMenu = [this](const char* title) {
    QMenu* m = menuBar()->addMenu(QString::fromLatin1(title));
    menus_[QString::fromLatin1(title)] = m;
    return m;
  };

  QMenu* file = addMenu("&File");
  connect(AddMenuEntry(file, "New", QKeySequence("Ctrl+N")), &QAction::triggered, this,
          [this] { ShowNewTask(true); });
  connect(AddMenuEntry(file, "Open ...", QKeySequence("Ctrl+O")), &QAction::triggered, this,
          [this] { files_->Open(project::FileVersion::Current); });
  connect(AddMenuEntry(file, "Open ver. 1.5.x ..."), &QAction::triggered, this,
          [this] { files_->Open(project::FileVersion::V1dot5); });
  connect(AddMenuEntry(file, "Save", QKeySequence("Ctrl+S")), &QAction::triggered, this,
          [this] { files_->Save(false); });
  connect(AddMenuEntry(file, "Save as ..."), &QAction::triggered, this,
          [this] { files_->Save(true); });
  file->addSeparator();
  recentMenu_ = file->addMenu(QString::fromLatin1("Recent files"));
  recentMenu_->setObjectName("RecentFiles");
  menuEntries_[QString::fromLatin1("Recent files")] = recentMenu_->menuAction();
  RebuildRecentMenu();
  file->addSeparator();
  connect(AddMenuEntry(file, "Exit", QKeySequence("Ctrl+X")), &QAction::triggered, this,
          &QWidget::close);

  BuildEditMenu(addMenu("&Edit"));

  // The toolbar's own actions: one command, two places, one state.
  QMenu* design = addMenu("&Design");
  for (const char* key : {"Grid", "CAddFence", "CWholeGrid", "DeleteCol", "", "BParams", "CParams",
                          "", "Run", "Report"}) {
    if (key[0] == '\0') {
      design->addSeparator();
    } else {
      design->addAction(toolbarAction(key));
    }
  }
  design->addSeparator();
  QAction* explore = AddMenuEntry(design, "&Explore grids ...");
  explore->setObjectName("mnuExploreGrids");
  connect(explore, &QAction::triggered, this, [this] {
    ExploreDlg dialog(*this);
    dialog.exec();
  });
  toolbarAction("Run")->setShortcut(QKeySequence(Qt::Key_F5));
  toolbarAction("Report")->setShortcut(QKeySequence(Qt::Key_F6));

  QMenu* prices = addMenu("&Prices");
  connect(AddMenuEntry(prices, "&Load predefined price list ..."), &QAction::triggered, this,
          &MainForm::SelectPriceList);
  prices->addSeparator();
  connect(AddMenuEntry(prices, "&Edit prices ..."), &QAction::triggered, this, [this] {
    auto* editor = new frmPriceEdit(state_, paths_, priceList_, *ui_, this);
    connect(editor, &frmPriceEdit::updateStatusBar, this, &MainForm::PricesChanged);
    editor->show();
  });
  prices->addSeparator();
  connect(AddMenuEntry(prices, "&Update prices via Internet ..."), &QAction::triggered, this,
          [this] {
            if (priceUpdate_) {
              priceUpdate_->raise();
              priceUpdate_->activateWindow();
              return;
            }
            priceUpdate_ = new frmPriceUpdate(state_, paths_, priceList_, http_, *ui_, this);
            connect(priceUpdate_, &frmPriceUpdate::openPriceListSelection, this,
                    &MainForm::SelectPriceList);
            // An update may have replaced the list in use.
            connect(priceUpdate_, &QDialog::finished, this, &MainForm::PricesChanged);
            priceUpdate_->show();
          });

  QMenu* options = addMenu("&Options");
  connect(AddMenuEntry(options, "&KRT path ..."), &QAction::triggered, this,
          [this] { ChooseToolPath(true); });
  connect(AddMenuEntry(options, "&ZUV path ..."), &QAction::triggered, this,
          [this] { ChooseToolPath(false); });

  QMenu* help = addMenu("&Help");
  connect(AddMenuEntry(help, "&Getting started ..."), &QAction::triggered, this,
          [this] { OpenHelpDocument(paths_.gettingStartedPdf); });
  connect(AddMenuEntry(help, "&Technical notes ..."), &QAction::triggered, this,
          [this] { OpenHelpDocument(paths_.technicalNotesPdf); });
  help->addSeparator();
  connect(AddMenuEntry(help, "&About QEL ..."), &QAction::triggered, this, [this] {
    frmAbout about(state_, this);
    about.exec();
  });
}

void MainForm::BuildEditMenu(QMenu* edit) {
  undoAction_ = edit->addAction(QString());
  undoAction_->setObjectName("Undo");
  undoAction_->setShortcut(QKeySequence("Ctrl+Z"));
  connect(undoAction_, &QAction::triggered, this, [this] {
    if (!busy_) undoStack_->undo();
  });
  redoAction_ = edit->addAction(QString());
  redoAction_->setObjectName("Redo");
  redoAction_->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
  connect(redoAction_, &QAction::triggered, this, [this] {
    if (!busy_) undoStack_->redo();
  });
  UpdateUndoActions();
}

void MainForm::UpdateUndoActions() {
  auto caption = [this](const QString& verb, const QString& step) {
    return step.isEmpty() ? verb : verb + ": " + Tr(state_, step);
  };
  undoAction_->setText(caption(Tr(state_, "Undo"), undoStack_->undoText()));
  redoAction_->setText(caption(Tr(state_, "Redo"), undoStack_->redoText()));
  undoAction_->setEnabled(!busy_ && undoStack_->canUndo());
  redoAction_->setEnabled(!busy_ && undoStack_->canRedo());
}

void MainForm::BuildStatusBar() {
  const auto texts = app::DefaultStatusPanels();
  for (int n = 1; n <= app::kStatusPanels; ++n) {
    auto* panel = new QLabel(QString::fromStdString(texts[static_cast<std::size_t>(n - 1)]));
    // Named so that the walk over the window's captions leaves the panels alone: only
    // the labels among them are translated, by TranslateMe.
    panel->setObjectName(QString("nTTpanel%1").arg(n));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Panel 9 (the outcome of a run) is never narrower than its text, in any language.
    if (n != 9) panel->setMinimumWidth(n == 2 || n == 6 ? 140 : 20);
    panel->installEventFilter(this);
    statusBar()->addWidget(panel, n == 9 ? 1 : 0);
    panels_.push_back(panel);
  }
  statusPanel(10)->setCursor(Qt::PointingHandCursor);
}

QMenu* MainForm::menu(const QString& englishTitle) const {
  auto it = menus_.find(englishTitle);
  return it == menus_.end() ? nullptr : it->second;
}

QAction* MainForm::menuAction(const QString& englishCaption) const {
  auto it = menuEntries_.find(englishCaption);
  return it == menuEntries_.end() ? nullptr : it->second;
}

void MainForm::Load(const QString& commandLine) {
  PrepareWindow();
  const QString argument = commandLine.trimmed();
  if (argument.isEmpty()) {
    hide();
    frmSplash splash(state_, this);
    splash.exec();
    splash.hide();
    show();
    LoadDictionaryAndTranslate();
    InitialiseApp();
    ShowNewTask(true);
    return;
  }
  state_.languageIndex = 1;
  InitialiseApp();
  QString file = argument;
  if (file.size() >= 2 && file.startsWith('"') && file.endsWith('"'))
    file = file.mid(1, file.size() - 2);
  state_.projectFileName = file.toStdString();
  show();
  files_->OpenFile(file, project::FileVersion::Current);
}

void MainForm::PrepareWindow() {
  state_.releaseLabel = app::BuildReleaseLabel(state_);
  FitIntoScreen(*this);
  state_.bytNewState = 0;
  project::ClearLayout(project_);
  state_.unitsInMetres = true;
  state_.modulesDefined = false;
  layout_->Reset();
  layout_->ShowLegend(false);
  SetCaption(QString());
  state_.projectFileName = "noname.qel";
  ShowHideToolBar(0);
  toolbarAction("Report")->setEnabled(false);
  ProjectReplaced();
}

void MainForm::InitialiseApp() {
  app::Initialise(state_, paths_, priceList_, *ui_, profile_);
  LoadRecentFiles();
  RestoreRankingPanel();
  statusPanel(1)->setText(QString::fromStdString(app::StatusVersionText(state_)));
  UpdateStatusBar();
}

void MainForm::ShowHideToolBar(int mode) {
  const app::ToolbarVisibility v = app::ToolbarFor(mode);
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setVisible(v.button[i]);
  menuAction("Open ...")->setVisible(v.open);
  menuAction("Save")->setVisible(v.save);
  menuAction("Save as ...")->setVisible(v.saveAs);
  recentMenu_->menuAction()->setVisible(v.open);
  menuAction("&Explore grids ...")->setVisible(mode == app::ToolbarModeForTask(2));
  QMenu* design = menu("&Design");
  const QList<QAction*> entries = design->actions();
  design->menuAction()->setVisible(std::any_of(entries.begin(), entries.end(), [](QAction* a) {
    return !a->isSeparator() && a->isVisible();
  }));
  layout_->SetSingleModuleSchemesVisible(v.singleModuleSchemes);
}

void MainForm::IsCalculating(bool on) {
  busy_ = on;
  for (const std::string& key : app::BusyDisabledButtons()) {
    toolbarAction(key.c_str())->setEnabled(!on);
  }
  for (const std::string& title : app::BusyDisabledMenus()) {
    menu(QString::fromStdString(title))->menuAction()->setEnabled(!on);
  }
  UpdateUndoActions();
}

void MainForm::SelectPriceList() {
  auto* select = new frmSelectPriceDatabase(state_, paths_, priceList_, *ui_, this);
  connect(select, &frmSelectPriceDatabase::updateStatusBar, this, &MainForm::PricesChanged);
  select->show();
}

void MainForm::PricesChanged() {
  UpdateStatusBar();
  ProjectChanged();
}

void MainForm::UpdateStatusBar() {
  statusPanel(6)->setText(QString::fromStdString(priceList_.ListName));
  // The list's change date as the dialogs show dates: in the user's locale.
  const auto changed = prices::ParseChangeDate(priceList_.ChangeDate);
  statusPanel(8)->setText(changed ? UserDate(static_cast<int>(changed->year()),
                                             static_cast<unsigned>(changed->month()),
                                             static_cast<unsigned>(changed->day()))
                                  : QString::fromStdString(priceList_.ChangeDate));
}

void MainForm::RegisterResultWindow(QWidget* window) {
  resultWindows_.emplace_back(window);
}

void MainForm::UnloadResultWindows() {
  for (const QPointer<QWidget>& w : resultWindows_) {
    if (w) w->close();
  }
  resultWindows_.clear();
}

void MainForm::TranslateMe() {
  gui::TranslateMe(this, state_, TranslateOptions{true, false, false});
  for (QAction* action : buttons_) {
    if (!action->isSeparator()) action->setText(Tr(state_, action->text()));
  }
  statusBar()->setFont(LanguageFont(state_.uiFont, statusBar()->font()));
  for (int n : app::kTranslatedPanels) statusPanel(n)->setText(Tr(state_, statusPanel(n)->text()));
  for (const auto& [title, m] : menus_) m->setTitle(Tr(state_, m->title()));
  for (const auto& [caption, action] : menuEntries_) action->setText(Tr(state_, action->text()));
  UpdateUndoActions();
  SetCommandTips();
  UpdatePlanHint();
  ranking_->Retranslate();
  RequestRanking();  // a language chosen gives the case words in it
}

void MainForm::LoadDictionaryAndTranslate() {
  InstallQtTranslations(state_.languageIndex);
  if (app::LoadDictionary(state_, paths_, *ui_)) TranslateMe();
}

void MainForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) TranslateMe();
  QMainWindow::changeEvent(event);
}

void MainForm::SetCaption(const QString& baseName) {
  const QString title = QString::fromLatin1(app::kAppTitle);
  caption_ = baseName.isEmpty() ? title : title + " - " + baseName;
  setWindowTitle(caption_ + "[*]");
}

void MainForm::ProjectChanged() {
  if (!restoring_) RecordChange();
  UpdatePlanHint();
  const project::ProjectChanges::Status status = changes_.Check(project_, state_, priceList_);
  setWindowModified(status.unsaved);
  QAction* report = toolbarAction("Report");
  if (resultsWereCurrent_ && !status.resultsCurrent) {
    // The run's outcome ("12 of 12 cases solved") no longer describes the project.
    if (hinting_) {
      panelText_.clear();
    } else {
      statusPanel(9)->clear();
    }
  }
  resultsWereCurrent_ = status.resultsCurrent;
  if (!status.resultsCurrent && report->isEnabled()) {
    report->setEnabled(false);
    UnloadResultWindows();
  }
  RequestRanking();
}

void MainForm::ProjectSaved() {
  RecordChange();
  changes_.MarkSaved(project_, state_);
  undoStack_->setClean();
  ProjectChanged();
}

void MainForm::ProjectReplaced() {
  undoStack_->clear();
  recorded_ = project::TakeSnapshot(project_, state_);
  ProjectSaved();
  ranking_->ForgetPrevious();  // another project: nothing to compare with
  RequestRanking();
}

void MainForm::RecordChange() {
  project::ProjectSnapshot now = project::TakeSnapshot(project_, state_);
  if (now.key == recorded_.key) return;
  if (project::HasProjectFile(state_.taskKind)) {
    const QString name =
        QString::fromStdString(project::ChangeName(recorded_, now, state_.taskKind));
    undoStack_->push(
        new ProjectUndoCommand(std::move(recorded_), now, name,
                               [this](const project::ProjectSnapshot& s) { RestoreProject(s); }));
  }
  recorded_ = std::move(now);
}

void MainForm::RestoreProject(const project::ProjectSnapshot& snapshot) {
  restoring_ = true;
  UnloadResultWindows();
  project::RestoreSnapshot(snapshot, project_, state_);
  layout::Layout& l = project_.layout;
  if (l.intersectionCount() > 0) {
    layout::BuildGrid(l, 2, static_cast<float>(plan_->width()),
                      static_cast<float>(plan_->height()));
    layout::DrawModules(l);
  }
  layout_->Refresh();
  recorded_ = project::TakeSnapshot(project_, state_);
  ProjectChanged();
  restoring_ = false;
}

void MainForm::NotAvailable(const char* command) {
  ui_->Message(app::NotAvailableText(state_, command), app::kAppTitle, platform::Icon::Information,
               platform::Buttons::Ok);
}

void MainForm::RunToolbarCommand(const char* key) {
  UnloadResultWindows();
  const std::string k = key;
  if (k == "CAddFence" || k == "DeleteCol") {
    layout_->ColumnToolPressed(k == "CAddFence" ? layout::ColumnTool::Add
                                                : layout::ColumnTool::Delete);
    return;
  }
  layout_->ReleaseColumnTools();
  if (k == "NewTask") {
    ShowNewTask(false);
  } else if (k == "Exit") {
    close();
  } else if (k == "Grid") {
    layout_->Geometry();
  } else if (k == "CWholeGrid") {
    layout_->ColumnAll();
  } else if (k == "BParams") {
    layout_->HideLegendIfShown();
    if (state_.taskKind == 1 || state_.taskKind == 2) {
      Floor_BeamParamsDlg dialog(state_, project_, *ui_, this);
      dialog.exec();
      layout_->Refresh();
    }
  } else if (k == "CParams") {
    layout_->HideLegendIfShown();
    if (state_.taskKind == 1 || state_.taskKind == 2) {
      ColumnParamsDlg dialog(state_, paths_, project_, *ui_, this);
      dialog.exec();
    }
  } else if (k == "Run") {
    Run();
  } else if (k == "Report") {
    Report();
  } else {
    const int index = app::ToolbarIndex(key);
    NotAvailable(app::ToolbarButtons()[static_cast<std::size_t>(index - 1)].caption);
  }
  ProjectChanged();
}

void MainForm::ShowNewTask(bool modal) {
  if (newTask_) newTask_->close();
  layout_->HideLegendIfShown();
  newTask_ = new NewTask(state_, this);
  newTask_->setAttribute(Qt::WA_DeleteOnClose);
  connect(newTask_, &NewTask::chosen, this,
          [this](NewTask::Choice c) { OnTaskChosen(static_cast<int>(c)); });
  if (modal) {
    newTask_->exec();
  } else {
    newTask_->show();
  }
}

void MainForm::OnTaskChosen(int choice) {
  switch (static_cast<NewTask::Choice>(choice)) {
    case NewTask::Choice::SingleModule:
      if (NewFloorTask(1)) layout_->SingleModuleGeometry();
      break;
    case NewTask::Choice::MultiModule:
      if (NewFloorTask(2)) layout_->ShowLegend(true);
      break;
    case NewTask::Choice::BeamCalculator: {
      if (!SaveBeforeLeavingTask()) break;
      // The calculator works apart from the project, which stays drawn behind it: once it
      // is quit, the open task is back with its Save and its mark of unsaved changes.
      const auto task = state_.taskKind;
      const auto tool = state_.toolKind;
      const bool nameChosen = state_.fileNameChosen;
      app::ChooseTask(state_, 3);
      ShowHideToolBar(3);
      ShowBeamCalculator(*this);
      state_.taskKind = task;
      state_.toolKind = tool;
      state_.fileNameChosen = nameChosen;
      ShowHideToolBar(app::ToolbarModeForTask(task));
      break;
    }
    // The hall calculator leaves the open task as it is; its Quit gives the task's
    // toolbar back.
    case NewTask::Choice::IndustrialHalls:
      if (SaveBeforeLeavingTask()) OpenFrameCalc(*this);
      break;
    case NewTask::Choice::OpenFile:
      files_->Open(project::FileVersion::Current);
      break;
    case NewTask::Choice::None:
      break;
  }
  ProjectChanged();
}

bool MainForm::SaveBeforeLeavingTask() {
  if (!changes_.Check(project_, state_, priceList_).unsaved) return true;
  const platform::Answer answer = app::AskSaveChanges(state_, *ui_, Caption().toStdString());
  if (answer == platform::Answer::Cancel) return false;
  return answer == platform::Answer::No || files_->Save(false);
}

bool MainForm::NewFloorTask(int taskKind) {
  const bool reset = app::NewProjectReset(state_, project_, taskKind, *ui_, Caption().toStdString(),
                                          [this] { return files_->Save(false); });
  if (!reset) return false;
  UnloadResultWindows();
  layout_->Reset();
  IsCalculating(false);
  SetCaption(QString());
  ShowHideToolBar(app::ToolbarModeForTask(taskKind));
  toolbarAction("Report")->setEnabled(false);
  changes_.ForgetSolved();
  ProjectReplaced();
  return true;
}

namespace {

/// The settings file of the recent files, next to the configuration file.
std::unique_ptr<QSettings> RecentSettings(const app::AppPaths& paths) {
  if (paths.userRoot.empty()) return nullptr;
  return std::make_unique<QSettings>(
      QString::fromStdString((paths.userRoot / "recent-files.ini").string()), QSettings::IniFormat);
}

}  // namespace

void MainForm::LoadRecentFiles() {
  recentFiles_.clear();
  if (auto settings = RecentSettings(paths_)) {
    const QStringList list = settings->value("files").toStringList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      project::AddRecentFile(recentFiles_, it->toStdString());
    }
  }
  RebuildRecentMenu();
}

void MainForm::SaveRecentFiles() {
  if (auto settings = RecentSettings(paths_)) {
    QStringList list;
    for (const std::string& path : recentFiles_) list << QString::fromStdString(path);
    settings->setValue("files", list);
  }
  RebuildRecentMenu();
}

void MainForm::RebuildRecentMenu() {
  recentMenu_->clear();
  int n = 0;
  for (const std::string& path : recentFiles_) {
    const QString file = QString::fromStdString(path);
    QAction* entry = recentMenu_->addAction(QString("&%1 %2").arg(++n).arg(file));
    entry->setData(file);
    connect(entry, &QAction::triggered, this, [this, file] { OpenRecentFile(file); });
  }
  recentMenu_->setEnabled(!recentFiles_.empty());
}

void MainForm::RememberRecentFile(const QString& path) {
  const std::filesystem::path file = std::filesystem::absolute(path.toStdString());
  project::AddRecentFile(recentFiles_, file.lexically_normal().string());
  SaveRecentFiles();
}

void MainForm::OpenRecentFile(const QString& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path.toStdString(), ec)) {
    ui_->Message(app::Translate(state_, "This file no longer exists:") + " " + path.toStdString(),
                 app::kAppTitle, platform::Icon::Information);
    project::RemoveRecentFile(recentFiles_, path.toStdString());
    SaveRecentFiles();
    return;
  }
  files_->OpenFile(path, project::FileVersion::Current);
}

namespace {

/// The one local project file a drag carries, or an empty text.
QString DraggedProject(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) return {};
  const QUrl url = mime->urls().front();
  if (!url.isLocalFile()) return {};
  const QString file = url.toLocalFile();
  return file.endsWith(".qel", Qt::CaseInsensitive) ? file : QString();
}

}  // namespace

void MainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (!busy_ && !DraggedProject(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainForm::dropEvent(QDropEvent* event) {
  const QString file = DraggedProject(event->mimeData());
  if (busy_ || file.isEmpty()) return;
  event->acceptProposedAction();
  // Opened once the drop is over: the save question must not hold the drag's source.
  QTimer::singleShot(0, this, [this, file] {
    if (!busy_) files_->OpenFile(file, project::FileVersion::Current);
  });
}

void MainForm::OpenHelpDocument(const std::filesystem::path& document) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(document, ec)) {
    ui_->Message("File not found - file: " + document.string(), app::kAppTitle,
                 platform::Icon::Information);
    return;
  }
  const DocumentOpened opened = openDocument_ ? openDocument_(document) : OpenOnDesktop(document);
  if (opened != DocumentOpened::Yes) {
    ui_->Message(app::HelpDocumentFailureText(state_, opened == DocumentOpened::NoViewer),
                 app::kAppTitle, platform::Icon::Information);
  }
}

MainForm::DocumentOpened MainForm::OpenOnDesktop(const std::filesystem::path& document) {
  // The desktop's opener says it succeeded even when it found no program for the type:
  // the viewer is looked for first, and started directly.
  const std::optional<platform::DesktopViewer> viewer = platform::FindDesktopViewer(
      "application/pdf", document, platform::DesktopFolders::OfThisProcess());
  if (!viewer) return DocumentOpened::NoViewer;
  QStringList arguments;
  for (const std::string& argument : viewer->arguments) {
    arguments << QString::fromStdString(argument);
  }
  return QProcess::startDetached(QString::fromStdString(viewer->program.string()), arguments)
             ? DocumentOpened::Yes
             : DocumentOpened::Failed;
}

void MainForm::ChooseToolPath(bool krt) {
  const QString title =
      Tr(state_, krt ? "Select path to KRT.exe  ..." : "Select path to ZUV.exe  ...");
  const QString filter =
      krt ? "KRT.exe file (krt.exe);;All files (*)" : "ZUV.exe file (zuv.exe);;All files (*)";
  const QString chosen = QFileDialog::getOpenFileName(this, title, DialogFolder(state_), filter);
  if (chosen.isEmpty()) return;
  app::RememberDialogFolder(state_, chosen.toStdString());
  (krt ? state_.krtPath : state_.zuvPath) = chosen.toStdString();
}

void MainForm::Run() {
  if (runInProgress_) return;
  toolbarAction("Report")->setEnabled(false);
  runInProgress_ = true;
  // Every way out of the command clears the flag, or Run would stay dead for the session.
  struct ClearFlag {
    bool& flag;
    ~ClearFlag() { flag = false; }
  } clearFlag{runInProgress_};

  floor::CaseTable cases;
  floor::BuildDesignCases(project_.floorInput, cases);
  std::string problem = project::RunProblem(state_, project_.floorInput, project_.buildingInput,
                                            project_.layout, state_.taskKind == 1);
  if (problem.empty()) problem = prices::RunPriceListProblem(state_, priceList_);
  if (!problem.empty()) {
    ui_->Message(problem, app::kAppTitle, platform::Icon::Error, platform::Buttons::Ok);
    return;
  }

  floor::RunResults& results = project_.results;
  results.cancelRequested = false;
  floor::ClearCaseResults(results, 1, floor::kCaseResultCount);

  IsCalculating(true);
  bool failed = false;
  std::string failure;
  {
    RunUi runUi(*ui_, qtUi_);
    WaitDlg wait(state_, results.cancelRequested, this);
    qtUi_.SetWaitWindow(&wait);
    wait.Start();
    try {
      floor::RunTables tables(paths_, priceList_, runUi);
      const floor::DesignContext context =
          tables.Context(state_, project_.floorInput, project_.buildingInput, state_.taskKind == 1);
      floor::RunFloorDesign(context, project_.layout, cases, results);
      if (!results.cancelRequested) {
        reports::ComputeSensitivity({state_, paths_, priceList_, project_.layout,
                                     project_.floorInput, project_.buildingInput,
                                     state_.taskKind == 1, &runUi, &results.cancelRequested,
                                     &tables},
                                    results);
      }
    } catch (const std::exception& e) {
      failed = true;
      failure = e.what();
    }
    qtUi_.SetWaitWindow(nullptr);
    wait.Finish();
  }
  IsCalculating(false);

  if (failed) {
    // What the run left is incomplete: no report is offered from it.
    ui_->Message(failure, "Error! MainForm.Run", platform::Icon::Error, platform::Buttons::Ok);
    return;
  }
  statusPanel(9)->setText(QString::fromStdString(floor::RunOutcomeText(state_, results)));
  // A terminated run offers nothing: its results are incomplete, and it says so above.
  if (results.cancelRequested) return;
  if (floor::SolvedCaseCount(results) == 0) {
    ui_->Message(app::Translate(state_, "There is no correct solution."), app::kAppTitle,
                 platform::Icon::Error, platform::Buttons::Ok);
  } else {
    toolbarAction("Report")->setEnabled(true);
    changes_.MarkSolved(project_, state_, priceList_);
    resultsWereCurrent_ = true;
  }
}

void MainForm::Report() {
  legendBeforeReport_ = layout_->legendVisible();
  layout_->HideLegendIfShown();
  if (reports::SaveSummery2HTMLFile(state_, paths_, project_,
                                    reports::ShownReportFile(paths_, reports::kSummaryPage),
                                    *ui_) != 0) {
    return;  // the error was shown; a page cut short is not offered
  }
  const std::filesystem::path picture = reports::ShownReportFile(paths_, reports::kSummaryPlan);
  const QString problem = SavePlanPicture(plan_->display(), plan_->size(), picture);
  if (!problem.isEmpty()) {
    ui_->Message(problem.toStdString() + " - file: " + picture.string(), "Error! MainForm.Report",
                 platform::Icon::Error);
  }
  auto* window = new HTMLResultsForm(*this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  connect(window, &ReportWindow::closed, this, [this] {
    runInProgress_ = false;
    if (legendBeforeReport_) layout_->ShowLegend(true);
    legendBeforeReport_ = false;
  });
  RegisterResultWindow(window);
  window->show();
}

void MainForm::RequestRanking() {
  // A closed panel ranks nothing; shown again, it ranks the project as it is then.
  if (!project::HasProjectFile(state_.taskKind) || ranking_->isHidden()) return;
  std::string key = ranking::RankingKey(project_, state_, priceList_);
  if (key == ranking_->requestedKey()) return;  // nothing copied for a state asked for
  ranking_->Request(std::move(key), {state_, project_.layout, project_.floorInput,
                                     project_.buildingInput, priceList_});
}

void MainForm::DrawRankedCase(int place) {
  const ranking::Ranking& shown = ranking_->shown();
  if (busy_ || place < 1 || place > static_cast<int>(shown.cases.size()) ||
      project_.layout.intersectionCount() == 0) {
    return;
  }
  const ranking::RankedCase& chosen = shown.cases[static_cast<std::size_t>(place - 1)];
  int slabKind = chosen.slabKind;
  if (slabKind == 0) {
    floor::CaseTable cases;
    floor::BuildDesignCases(project_.floorInput, cases);
    const int number = chosen.caseNumber >= 40 ? chosen.caseNumber - 40 : chosen.caseNumber;
    if (number >= 1 && number <= floor::CaseTable::kCaseCount) slabKind = cases[number].slabKind;
  }
  // The single module with the scheme of the case, as the detailed report draws it; the
  // project keeps its own.
  layout::Layout drawn = project_.layout;
  if (state_.taskKind == 1) {
    const std::string scheme = reports::SingleModuleSchemeMark(chosen.code);
    if (!scheme.empty()) drawn.at(1).schemeX = scheme;
  }
  plan_->SetDisplay(layout::BuildCaseDisplay(drawn, chosen.caseNumber, slabKind));
}

void MainForm::OpenRankedCaseReport(int place) {
  // Only a ranking of the project as it is now stands for a run of it.
  const ranking::Ranking& shown = ranking_->shown();
  if (busy_ || !ranking_->current() || !shown.results || place < 1 ||
      place > static_cast<int>(shown.cases.size())) {
    return;
  }
  UnloadResultWindows();
  project_.results = *shown.results;
  // The panel ranks without the sensitivity of the best cases; the report shows it as
  // after Run.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  reports::ComputeSensitivity({state_, paths_, priceList_, project_.layout, project_.floorInput,
                               project_.buildingInput, state_.taskKind == 1},
                              project_.results);
  QApplication::restoreOverrideCursor();
  changes_.MarkSolved(project_, state_, priceList_);
  toolbarAction("Report")->setEnabled(true);
  statusPanel(9)->setText(QString::fromStdString(floor::RunOutcomeText(state_, project_.results)));
  // The wizard lists the cases in the ranking's order: its row `place` is the case.
  frmCaseWizard wizard(*this, this);
  wizard.ChooseCase(place);
}

namespace {

/// The user's settings of the ranking panel, beside the recent files.
std::unique_ptr<QSettings> PanelSettings(const app::AppPaths& paths) {
  if (paths.userRoot.empty()) return nullptr;
  return std::make_unique<QSettings>(
      QString::fromStdString((paths.userRoot / "recent-files.ini").string()), QSettings::IniFormat);
}

}  // namespace

void MainForm::RestoreRankingPanel() {
  auto settings = PanelSettings(paths_);
  if (!settings) return;
  const int area = settings->value("ranking/area", int(Qt::BottomDockWidgetArea)).toInt();
  for (const Qt::DockWidgetArea a : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea,
                                     Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea}) {
    if (a == area && dockWidgetArea(ranking_) != a) addDockWidget(a, ranking_);
  }
  ranking_->setFloating(settings->value("ranking/floating", false).toBool());
  ranking_->setVisible(settings->value("ranking/visible", true).toBool());
}

void MainForm::SaveRankingPanel() {
  auto settings = PanelSettings(paths_);
  if (!settings) return;
  settings->setValue("ranking/visible", !ranking_->isHidden());
  settings->setValue("ranking/area", int(dockWidgetArea(ranking_)));
  settings->setValue("ranking/floating", ranking_->isFloating());
}

void MainForm::OpenDevelOptions() {
  auto* dialog = new frmDevel(state_, paths_, *ui_, this);
  dialog->show();
}

void MainForm::UpdatePlanHint() {
  planHint_->setText(Tr(state_, "Start with Geometry: define the grid"));
  planHint_->setVisible(project::HasProjectFile(state_.taskKind) &&
                        project_.layout.intersectionCount() == 0);
}

void MainForm::ShowHint(const QString& hint) {
  QLabel* panel = statusPanel(9);
  if (hint.isEmpty()) {
    if (hinting_) panel->setText(panelText_);
    hinting_ = false;
    return;
  }
  if (!hinting_) panelText_ = panel->text();
  hinting_ = true;
  panel->setText(hint);
}

void MainForm::HintFieldProblem(QObject* watched) {
  // An input control: a field, a list or a check box.
  QWidget* field = nullptr;
  if (qobject_cast<QLineEdit*>(watched) != nullptr ||
      qobject_cast<QComboBox*>(watched) != nullptr ||
      qobject_cast<QCheckBox*>(watched) != nullptr) {
    field = static_cast<QWidget*>(watched);
  }
  if (field == nullptr) {
    // The focus went elsewhere: the reason of the field it left is no longer shown.
    if (hintFromField_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->hasFocus()) {
      hintFromField_ = false;
      ShowHint(QString());
    }
    return;
  }
  if (!field->hasFocus()) return;
  const bool red = field->styleSheet().contains("255, 0, 0");
  hintFromField_ = red && !field->toolTip().isEmpty();
  ShowHint(hintFromField_ ? field->toolTip() : QString());
}

bool MainForm::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::ToolTipChange:
    case QEvent::StyleChange:
      HintFieldProblem(watched);
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      const int code = KeyCode(key->key());
      if (code >= 0 && !key->isAutoRepeat()) {
        if (event->type() == QEvent::KeyPress) {
          keys_.Press(code);
        } else {
          keys_.Release(code);
        }
      }
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (watched == statusPanel(1) && keys_.TakeDevChord()) OpenDevelOptions();
      break;
    case QEvent::MouseButtonRelease:
      if (watched == statusPanel(10) && !busy_) layout_->ToggleLegend();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainForm::closeEvent(QCloseEvent* event) {
  if (busy_) {  // the run goes on under the wait window
    event->ignore();
    return;
  }
  if (!closeConfirmed_) {
    bool saveFirst = false;
    const bool unsaved = changes_.Check(project_, state_, priceList_).unsaved;
    if (!app::ConfirmClose(state_, *ui_, Caption().toStdString(), unsaved, saveFirst)) {
      event->ignore();
      return;
    }
    // A save that was cancelled or failed keeps the program, and the project, open.
    if (saveFirst && !files_->SaveToOwnFile()) {
      event->ignore();
      return;
    }
    closeConfirmed_ = true;
  }
  Unload();
  event->accept();
}

void MainForm::Unload() {
  app::SaveConfigFile(state_, paths_, *ui_);
  SaveRankingPanel();
  UnloadResultWindows();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != this && w->isVisible()) w->close();
  }
}

}  // namespace qel::gui
