// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: toolbar, menus, plan area and status bar. It owns the application
// state, the project and the message adapter, and dispatches every command.

#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppState.h"
#include "app/DevOptionsForm.h"
#include "gui/QtUi.h"
#include "platform/HttpClient.h"
#include "prices/PriceList.h"
#include "project/ProjectChanges.h"
#include "project/ProjectSnapshot.h"
#include "project/ProjectState.h"

class QLabel;
class QMenu;
class QToolBar;
class QUndoStack;

namespace qel::gui {

class LayoutController;
class NewTask;
class frmPriceUpdate;
class PlanView;
class ProjectCommands;
class RankingPanel;

class MainForm : public QMainWindow {
  Q_OBJECT
 public:
  /// `paths` holds the install folder; the user folders are set up under `profile`.
  MainForm(const app::AppPaths& paths, std::filesystem::path profile, QWidget* parent = nullptr);
  ~MainForm() override;

  /// The load handler: prepares the window, then either the start screen, start-up and
  /// the New Task dialog, or (with a project file argument) start-up in English.
  void Load(const QString& commandLine);
  /// The first steps of loading: window state, caption, toolbar mode 0.
  void PrepareWindow();
  /// Start-up of the application (folders, constants, configuration).
  void InitialiseApp();

  void ShowHideToolBar(int mode);
  void IsCalculating(bool on);
  /// Panels 6 and 8: the name and the last change date of the price list in use.
  void UpdateStatusBar();
  /// A price window has closed: the status bar shows the list in use, and results of
  /// other prices are withdrawn like those of another project.
  void PricesChanged();
  void UnloadResultWindows();
  /// Keeps a result window so that the next toolbar command closes it.
  void RegisterResultWindow(QWidget* window);
  void TranslateMe();
  /// Translates the window with the dictionary of the chosen language.
  void LoadDictionaryAndTranslate();
  /// Shows the New Task dialog; modal from the File menu and at start-up.
  void ShowNewTask(bool modal);

  QAction* toolbarAction(int index) const {
    return buttons_.at(static_cast<std::size_t>(index - 1));
  }
  QAction* toolbarAction(const char* key) const;
  QAction* menuAction(const QString& englishCaption) const;
  QMenu* menu(const QString& englishTitle) const;
  QLabel* statusPanel(int n) const { return panels_.at(static_cast<std::size_t>(n - 1)); }
  QToolBar* toolBar() const { return toolbar_; }
  PlanView* planView() const { return plan_; }
  LayoutController* layoutController() const { return layout_; }
  ProjectCommands* projectCommands() const { return files_; }
  RankingPanel* rankingPanel() const { return ranking_; }
  /// The caption: the application title, then " - " and the project's base name; the
  /// title bar marks unsaved changes after it.
  void SetCaption(const QString& baseName);
  /// The caption without the mark of unsaved changes (the title of the questions).
  QString Caption() const { return caption_; }

  /// After every command that may have changed the project: the title bar shows
  /// whether it has unsaved changes, and the results of the last run are withdrawn
  /// ("Report" disabled, result windows closed) once the project is not the one solved.
  void ProjectChanged();
  /// The project as it is now was saved: the undo history marks this step as the
  /// saved one.
  void ProjectSaved();
  /// The project was replaced (opened, new, start-up): the undo history starts again.
  void ProjectReplaced();
  /// Puts the project back as the snapshot holds it (undo and redo), redraws the plan
  /// for the plan's present size and refreshes the window.
  void RestoreProject(const project::ProjectSnapshot& snapshot);
  QUndoStack* undoStack() const { return undoStack_; }
  /// Puts a project file first in the File menu's recent files and keeps the list in
  /// the user's settings.
  void RememberRecentFile(const QString& path);
  /// Opens a file of the recent files; one that no longer exists is said so and dropped.
  void OpenRecentFile(const QString& path);
  /// Before the project is left with unsaved changes (a calculator, another file):
  /// "Save changes?"; false after Cancel, or after Yes when the save was cancelled or
  /// failed.
  bool SaveBeforeLeavingTask();
  QMenu* recentFilesMenu() const { return recentMenu_; }
  /// The hint on the plan while a floor task has no grid yet.
  QLabel* planHint() const { return planHint_; }
  QAction* undoAction() const { return undoAction_; }
  QAction* redoAction() const { return redoAction_; }

  app::AppState& state() { return state_; }
  const app::AppPaths& paths() const { return paths_; }
  project::ProjectState& project() { return project_; }
  prices::PriceList& priceList() { return priceList_; }
  platform::Ui& ui() { return *ui_; }
  /// Replaces the message boxes (tests answer them from a script).
  void SetUi(platform::Ui& ui) { ui_ = &ui; }
  /// The window's own message boxes.
  QtUi& windowUi() { return qtUi_; }
  bool busy() const { return busy_; }

  /// How a help document is handed to the desktop's viewer.
  enum class DocumentOpened { Yes, NoViewer, Failed };
  using DocumentOpener = std::function<DocumentOpened(const std::filesystem::path&)>;
  /// Replaces the desktop's document opener (tests record the document asked for).
  void SetDocumentOpener(DocumentOpener opener) { openDocument_ = std::move(opener); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  /// Status tips show in status panel 9, whose own text comes back after them.
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  /// A project file dropped on the window opens as with "Open ...".
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void SelectPriceList();
  void BuildToolBar();
  void BuildMenus();
  void BuildStatusBar();
  void BuildEditMenu(QMenu* edit);
  /// The Edit menu's entries: enabled when there is a step to take, captioned with it.
  void UpdateUndoActions();
  /// A change since the last recorded state becomes one undo step.
  void RecordChange();
  void LoadRecentFiles();
  void SaveRecentFiles();
  void RebuildRecentMenu();
  /// Shows `hint` in status panel 9 (an empty hint puts the panel's text back).
  void ShowHint(const QString& hint);
  /// An input control (field, list, check box) marked red says why in status panel 9
  /// while it has the focus.
  void HintFieldProblem(QObject* watched);
  void UpdatePlanHint();
  /// The toolbar's tooltips and status tips: what each command does and needs.
  void SetCommandTips();
  QAction* AddMenuEntry(QMenu* menu, const char* caption, const QKeySequence& shortcut = {});
  void RunToolbarCommand(const char* key);
  void OnTaskChosen(int choice);
  /// The save question, then a new project of the task; false when the old project stays.
  bool NewFloorTask(int taskKind);
  void NotAvailable(const char* command);
  void OpenHelpDocument(const std::filesystem::path& document);
  /// The desktop's viewer of PDF documents, started on the document; NoViewer when the
  /// desktop names none whose program exists.
  static DocumentOpened OpenOnDesktop(const std::filesystem::path& document);
  void ChooseToolPath(bool krt);
  /// The Run command: checks the geometry, runs the floor design with the wait window
  /// and makes "Report" available when a case was solved.
  void Run();
  /// The Report command: writes the summary page and its plan picture into the user's
  /// temporary folder and opens the summary report window.
  void Report();
  void OpenDevelOptions();
  void Unload();
  /// Hands the project as it is now to the ranking panel (which ranks it unless it is
  /// the state last handed over).
  void RequestRanking();
  /// The case at `place` of the ranking panel, drawn on the plan as the detailed report
  /// draws it (a single module with the case's scheme).
  void DrawRankedCase(int place);
  /// The detailed report of the case at `place` of the ranking: the panel's run becomes
  /// the project's results (as Run would have made them), then the case is analysed and
  /// shown as the detailed report creator does.
  void OpenRankedCaseReport(int place);
  /// Whether the ranking panel shows and where: kept in the user's settings.
  void RestoreRankingPanel();
  void SaveRankingPanel();

  app::AppState state_;
  app::AppPaths paths_;
  std::filesystem::path profile_;
  project::ProjectState project_;
  project::ProjectChanges changes_;
  QString caption_;
  prices::PriceList priceList_;
  platform::CurlHttpClient http_;
  QtUi qtUi_;
  platform::Ui* ui_;
  app::KeyStates keys_;
  bool busy_ = false;
  bool runInProgress_ = false;
  bool closeConfirmed_ = false;
  bool legendBeforeReport_ = false;  ///< the legend was shown when Report hid it

  QToolBar* toolbar_ = nullptr;
  std::vector<QAction*> buttons_;
  std::map<QString, QMenu*> menus_;          // by English title
  std::map<QString, QAction*> menuEntries_;  // by English caption
  std::vector<QLabel*> panels_;
  std::vector<QPointer<QWidget>> resultWindows_;
  DocumentOpener openDocument_;
  QPointer<NewTask> newTask_;
  QPointer<frmPriceUpdate> priceUpdate_;
  PlanView* plan_ = nullptr;
  LayoutController* layout_ = nullptr;
  ProjectCommands* files_ = nullptr;
  RankingPanel* ranking_ = nullptr;
  QUndoStack* undoStack_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  project::ProjectSnapshot recorded_;  ///< the project as the undo history last saw it
  bool restoring_ = false;
  QMenu* recentMenu_ = nullptr;
  std::vector<std::string> recentFiles_;
  QLabel* planHint_ = nullptr;
  bool hinting_ = false;
  bool resultsWereCurrent_ = false;  ///< at the last ProjectChanged
  bool hintFromField_ = false;
  QString panelText_;  ///< status panel 9's own text while a hint covers it
};

}  // namespace qel::gui
