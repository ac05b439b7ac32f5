// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu and the task choice as they touch the project file: opening an example,
// Save asking for a name once per task, Save as, unsaved changes in the title bar, the
// save question of a new task or another file and the closing questions that save.

#include <QAction>
#include <QApplication>
#include <QCommandLinkButton>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "MainFormFixture.h"
#include "gui/QtUi.h"
#include "gui/app/MainForm.h"
#include "gui/app/NewTask.h"
#include "gui/beamcalc/frmBeamCalc.h"
#include "gui/hallcalc/frmFrameCalc.h"
#include "gui/layout/GridDlg.h"
#include "gui/layout/LayoutController.h"
#include "gui/layout/frmCreateSMTask.h"
#include "gui/project/ProjectCommands.h"
#include "project/ProjectFile.h"
#include "shell/Startup.h"

using qel::gui::MainForm;
using qel::platform::Answer;

class ProjectCommandsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp_;
  std::unique_ptr<MainForm> form_;
  qel::platform::RecordingUi ui_;
  int saveDialogs_ = 0;
  QString saveTo_;  ///< what the save dialog answers; empty cancels it
  /// The program's own file dialogs, which init replaces.
  std::function<QString(const QString&, const QString&)> realOpenDialog_;
  std::function<QString(const QString&)> realSaveDialog_;

  /// The folder the real file dialog that `command` opens starts in; the dialog is
  /// cancelled.
  QString DialogStart(const std::function<void()>& command) {
    QString folder = "no dialog";
    QTimer look;
    look.setSingleShot(true);
    connect(&look, &QTimer::timeout, this, [&folder] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      folder = dialog->directory().absolutePath();
      dialog->reject();
    });
    look.start(0);
    command();
    return folder;
  }

  QString ExamplePath(const char* name) const { return QString(QEL_EXAMPLES_DIR) + "/" + name; }

  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  /// The project a file holds, read as the program reads it into a plan of one size.
  static QString Opened(const QString& path) {
    qel::project::ProjectState project;
    qel::app::AppState state;
    qel::app::SetDefaultSeriesLists(state);
    qel::platform::RecordingUi ui;
    if (!qel::project::OpenQELFile(project, state, path.toStdString(), ui, 1100, 600)) return {};
    return QString::fromStdString(qel::project::ProjectFileText(project, state));
  }

  /// The modules of the project a file holds; -1 when it does not open.
  static int ModulesOnFile(const QString& path) {
    qel::project::ProjectState project;
    qel::app::AppState state;
    qel::app::SetDefaultSeriesLists(state);
    qel::platform::RecordingUi ui;
    if (!qel::project::OpenQELFile(project, state, path.toStdString(), ui, 1100, 600)) return -1;
    return int(project.layout.moduleCount);
  }

  /// Everything a command may change: the project, the task, the toolbar, the File
  /// menu, the caption and the mark of unsaved changes.
  QStringList Snapshot() const {
    QStringList s;
    s << QString::fromStdString(qel::project::ProjectFileText(form_->project(), form_->state()));
    s << QString("task %1 tool %2").arg(form_->state().taskKind).arg(form_->state().toolKind);
    QString buttons;
    for (int i = 1; i <= 20; ++i) buttons += form_->toolbarAction(i)->isVisible() ? '1' : '0';
    s << buttons;
    for (const char* entry : {"Open ...", "Save", "Save as ..."}) {
      s << QString(entry) + (form_->menuAction(entry)->isVisible() ? " shown" : " hidden");
    }
    s << form_->Caption() << (form_->isWindowModified() ? "unsaved" : "saved");
    return s;
  }

  /// A copy of an example in the temporary folder, opened: a project with a file of its own.
  QString OpenOwnCopy(const char* name = "own.qel") {
    const QString own = temp_.filePath(name);
    QFile::remove(own);
    if (!QFile::copy(ExamplePath("office-4x3.qel"), own)) return {};
    if (!form_->projectCommands()->OpenFile(own, qel::project::FileVersion::Current)) return {};
    return own;
  }

  /// New > Multi-Module, then a grid of 4 by 3 lines drawn in the grid editor: a project
  /// with unsaved changes and no file of its own.
  void DrawNewGrid() {
    ChooseNewTask(2);
    QTimer look;
    look.setSingleShot(true);
    connect(&look, &QTimer::timeout, this, [] {
      auto* dlg = qobject_cast<qel::gui::GridDlg*>(QApplication::activeModalWidget());
      if (dlg == nullptr) return;
      for (int tab : {0, 1}) {
        dlg->tabs()->setCurrentIndex(tab);
        dlg->field(qel::layout::GridField::Spacing)->setText("6");
        dlg->field(qel::layout::GridField::AdditionalCount)->setText(tab == 0 ? "3" : "2");
        dlg->button("cmdAdd")->click();
      }
      dlg->button("cmdOK")->click();
      if (dlg->isVisible()) dlg->reject();
    });
    look.start(0);
    form_->toolbarAction("Grid")->trigger();
    QCOMPARE(form_->project().layout.intersectionCount(), 12);
    QVERIFY(form_->isWindowModified());
  }

  /// The toolbar's "New", then entry 1 to 4 of the New Task dialog.
  void ChooseNewTask(int entry) {
    form_->toolbarAction("NewTask")->trigger();
    auto* dialog = form_->findChild<qel::gui::NewTask*>();
    QVERIFY(dialog != nullptr);
    dialog->entry(entry)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private slots:
  void init() {
    saveDialogs_ = 0;
    saveTo_ = temp_.filePath("saved.qel");
    QFile::remove(saveTo_);
    form_ = qel::test::StartMainForm(temp_, ui_);
    auto* files = form_->projectCommands();
    realOpenDialog_ = files->chooseOpenFile;
    realSaveDialog_ = files->chooseSaveFile;
    files->chooseOpenFile = [this](const QString&, const QString& filter) {
      return filter.contains("(*.qel)") ? ExamplePath("office-4x3.qel") : QString();
    };
    files->chooseSaveFile = [this](const QString&) {
      ++saveDialogs_;
      return saveTo_;
    };
  }

  void cleanup() { form_.reset(); }

  void openShowsTheProjectTask() {
    form_->menuAction("Open ...")->trigger();
    QVERIFY(ui_.messages.empty());
    QCOMPARE(form_->windowTitle(), QString("QEL - office-4x3[*]"));
    QVERIFY(!form_->isWindowModified());
    QCOMPARE(int(form_->state().taskKind), 2);
    QCOMPARE(form_->project().layout.intersectionCount(), 20);
    QVERIFY(form_->toolbarAction("CWholeGrid")->isVisible());
    QVERIFY(!form_->toolbarAction("Report")->isEnabled());
    QVERIFY(form_->layoutController()->legendVisible());
  }

  void saveAsksForANameOnlyOnce() {
    form_->menuAction("Open ...")->trigger();
    form_->menuAction("Save")->trigger();
    form_->menuAction("Save")->trigger();
    QCOMPARE(saveDialogs_, 1);
    QCOMPARE(form_->Caption(), QString("QEL - saved"));
    const QString office = Opened(ExamplePath("office-4x3.qel"));
    QVERIFY(office.contains("\"#5\""));
    QCOMPARE(Opened(saveTo_), office);
    form_->menuAction("Save as ...")->trigger();
    QCOMPARE(saveDialogs_, 2);
  }

  // Only a save that wrote the file chooses its name: after a cancelled or failed
  // Save as, Save asks again instead of writing over the opened file.
  void aCancelledOrFailedSaveChoosesNoName() {
    const QByteArray example = Read(ExamplePath("office-4x3.qel"));
    form_->menuAction("Open ...")->trigger();
    form_->toolbarAction("CWholeGrid")->trigger();
    for (const QString& answer : {QString(), temp_.filePath("no/such/folder.qel")}) {
      saveTo_ = answer;
      form_->menuAction("Save as ...")->trigger();
      form_->menuAction("Save")->trigger();
    }
    QCOMPARE(saveDialogs_, 4);
    QCOMPARE(ui_.messages.size(), std::size_t{2});  // each failed save says so
    QCOMPARE(ui_.messages[0].title, std::string("Error!"));
    QCOMPARE(form_->Caption(), QString("QEL - office-4x3"));
    QVERIFY(form_->isWindowModified());
    QCOMPARE(Read(ExamplePath("office-4x3.qel")), example);
  }

  void unsavedChangesShowInTheTitleBar() {
    form_->menuAction("Open ...")->trigger();
    QVERIFY(!form_->isWindowModified());
    form_->toolbarAction("CWholeGrid")->trigger();
    QVERIFY(form_->isWindowModified());
    form_->menuAction("Save")->trigger();
    QCOMPARE(form_->windowTitle(), QString("QEL - saved[*]"));
    QVERIFY(!form_->isWindowModified());
  }

  void closingUnchangedAsksNoSaveQuestion() {
    form_->menuAction("Open ...")->trigger();
    ui_.QueueAnswer(Answer::Yes);
    QVERIFY(form_->close());
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].text, std::string("Do you really want to quit?"));
    QCOMPARE(saveDialogs_, 0);
  }

  // "Save input data to file?" Save on a project without a file of its own: the program
  // closes only once the file is written under the name asked for.
  void closingWithUnsavedChangesClosesOnlyWhenSaved() {
    DrawNewGrid();
    ui_ = {};
    const QString failing = temp_.filePath("no/such/folder.qel");
    const QString saved = temp_.filePath("saved.qel");
    for (const QString& answer : {QString(), failing, saved}) {
      const bool writes = answer == saved;
      saveTo_ = answer;
      ui_ = {};
      ui_.QueueAnswer(Answer::Yes);
      ui_.QueueAnswer(Answer::Yes);
      QCOMPARE(form_->close(), writes);
      QCOMPARE(form_->isVisible(), !writes);
      QCOMPARE(ui_.messages.at(1).text, std::string("Save input data to file?"));
      QCOMPARE(ui_.messages.size(), std::size_t(answer == failing ? 3 : 2));
    }
    QCOMPARE(saveDialogs_, 3);
    qel::project::ProjectState project;
    qel::app::AppState state;
    qel::app::SetDefaultSeriesLists(state);
    QVERIFY(qel::project::OpenQELFile(project, state, saved.toStdString(), ui_, 1100, 600));
    QCOMPARE(project.layout.intersectionCount(), 12);
    QCOMPARE(int(project.layout.moduleCount), 0);
  }

  // An opened project with unsaved changes at Exit: Save writes its own file without a
  // dialog, Discard closes leaving the file, Cancel keeps the program and the file.
  void closingOffersSaveDiscardCancel_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::newRow("Save") << int(Answer::Yes) << true << true;
    QTest::newRow("Discard") << int(Answer::No) << true << false;
    QTest::newRow("Cancel") << int(Answer::Cancel) << false << false;
  }

  void closingOffersSaveDiscardCancel() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    const QString own = OpenOwnCopy();
    QVERIFY(!own.isEmpty());
    const QByteArray before = Read(own);
    QCOMPARE(ModulesOnFile(own), 12);
    form_->toolbarAction("CWholeGrid")->trigger();  // columns everywhere, no module
    ui_ = {};
    ui_.QueueAnswer(Answer::Yes);
    ui_.QueueAnswer(static_cast<Answer>(answer));
    QCOMPARE(form_->close(), closes);
    QCOMPARE(ui_.messages.size(), std::size_t{2});
    QCOMPARE(ui_.messages[1].buttons, qel::platform::Buttons::SaveDiscardCancel);
    QCOMPARE(saveDialogs_, 0);
    if (written) {
      QCOMPARE(ModulesOnFile(own), 0);
      QVERIFY(!form_->isWindowModified());
    } else {
      QCOMPARE(Read(own), before);
    }
    QVERIFY(!QFile::exists(saveTo_));
  }

  // The window's own question box: Save, Discard and Cancel in the language chosen, and
  // Esc is Cancel.
  void escapeAtTheSaveQuestionKeepsTheProgram_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("English") << 1 << QStringList{"Save", "Discard", "Cancel"};
    QTest::newRow("French") << 2 << QStringList{"Enregistrer", "Ne pas enregistrer", "Annuler"};
    QTest::newRow("Polish") << 4 << QStringList{"Zapisz", "Nie zapisuj", "Anuluj"};
  }

  void escapeAtTheSaveQuestionKeepsTheProgram() {
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    form_->state().languageIndex = static_cast<std::int16_t>(language);
    form_->LoadDictionaryAndTranslate();
    const QString own = OpenOwnCopy();
    const QByteArray before = Read(own);
    form_->toolbarAction("CWholeGrid")->trigger();
    form_->SetUi(form_->windowUi());
    int asked = 0;
    QStringList shown;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      if (++asked == 1) {
        box->button(QMessageBox::Yes)->click();  // Do you really want to quit?
        return;
      }
      if (box->standardButtons() ==
          (QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
        for (auto b : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
          shown << box->button(b)->text();
        }
      }
      QTest::keyClick(box, Qt::Key_Escape);
    });
    answer.start(20);
    const bool closed = form_->close();
    answer.stop();
    form_->SetUi(ui_);
    QVERIFY(!closed);
    QVERIFY(form_->isVisible());
    QCOMPARE(asked, 2);
    QCOMPARE(shown, captions);
    QCOMPARE(Read(own), before);
    QVERIFY(form_->isWindowModified());
  }

  // New > Beam calculator or Industrial halls over unsaved changes: "Save changes?" first.
  // Cancel opens nothing; No opens the calculator and, once it is quit, the project is
  // still drawn with its "*", its Save and the question at Exit; Yes saves first.
  void calculatorsAskBeforeLeavingTheProject_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("answer");
    for (int entry : {3, 4}) {
      const char* name = entry == 3 ? "beam calculator" : "halls";
      QTest::newRow(QByteArray(name).append(", Cancel").constData())
          << entry << int(Answer::Cancel);
      QTest::newRow(QByteArray(name).append(", No").constData()) << entry << int(Answer::No);
      QTest::newRow(QByteArray(name).append(", Yes").constData()) << entry << int(Answer::Yes);
    }
  }

  void calculatorsAskBeforeLeavingTheProject() {
    QFETCH(int, entry);
    QFETCH(int, answer);
    const QString own = OpenOwnCopy();
    const QByteArray before = Read(own);
    form_->toolbarAction("CWholeGrid")->trigger();
    const QStringList changed = Snapshot();
    QVERIFY(form_->isWindowModified());

    bool opened = false;
    QTimer quit;  // quits the beam calculator, which is modal
    quit.setSingleShot(true);
    connect(&quit, &QTimer::timeout, this, [&opened] {
      auto* calc = qobject_cast<qel::gui::frmBeamCalc*>(QApplication::activeModalWidget());
      if (calc == nullptr) return;
      opened = true;
      calc->findChild<QPushButton*>("cmdQuit")->click();
    });
    quit.start(0);
    ui_ = {};
    ui_.QueueAnswer(static_cast<Answer>(answer));
    ChooseNewTask(entry);
    if (auto* hall = form_->findChild<qel::gui::frmFrameCalc*>(); hall && hall->isVisible()) {
      opened = true;
      hall->reject();
    }
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].text, std::string("Save changes?"));
    QCOMPARE(opened, answer != int(Answer::Cancel));

    if (answer == int(Answer::Yes)) {
      QCOMPARE(saveDialogs_, 1);  // Save after Open asks for a name
      QVERIFY(!form_->isWindowModified());
      QCOMPARE(ModulesOnFile(saveTo_), 0);
      QCOMPARE(Read(own), before);
      return;
    }
    QCOMPARE(Snapshot(), changed);
    QVERIFY(form_->menuAction("Save")->isVisible());
    QCOMPARE(Read(own), before);
    ui_ = {};
    ui_.QueueAnswer(Answer::Yes);
    ui_.QueueAnswer(Answer::Cancel);
    QVERIFY(!form_->close());
    QCOMPARE(ui_.messages.size(), std::size_t{2});
    QCOMPARE(ui_.messages[1].text, std::string("Save input data to file?"));
  }

  // New > Single Module on an opened project: the save question comes before anything
  // of the new task; the old project is saved as what it is, and Cancel or a save that
  // did not happen leaves everything as it was.
  void newTaskAsksAndSavesBeforeAnythingChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveTo");
    QTest::addColumn<bool>("renewed");
    QTest::newRow("Cancel") << int(Answer::Cancel) << "saved.qel" << false;
    QTest::newRow("Yes, save cancelled") << int(Answer::Yes) << "" << false;
    QTest::newRow("Yes, save failed") << int(Answer::Yes) << "no/such/folder.qel" << false;
    QTest::newRow("Yes") << int(Answer::Yes) << "saved.qel" << true;
  }

  void newTaskAsksAndSavesBeforeAnythingChanges() {
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, renewed);
    saveTo_ = saveTo.isEmpty() ? QString() : temp_.filePath(saveTo);
    form_->menuAction("Open ...")->trigger();
    const QStringList before = Snapshot();

    bool geometryShown = false;
    QTimer look;  // ends with the test, so it never acts on a later dialog
    look.setSingleShot(true);
    connect(&look, &QTimer::timeout, this, [&geometryShown] {
      auto* dlg = qobject_cast<qel::gui::frmCreateSMTask*>(QApplication::activeModalWidget());
      if (dlg == nullptr) return;
      geometryShown = true;
      dlg->findChild<QPushButton*>("cmdCancel")->click();
    });
    look.start(0);
    ui_.QueueAnswer(static_cast<Answer>(answer));
    ChooseNewTask(1);

    QCOMPARE(ui_.messages.at(0).text, std::string("Save changes?"));
    QCOMPARE(geometryShown, renewed);
    if (!renewed) {
      QCOMPARE(Snapshot(), before);
      QVERIFY(!QFile::exists(temp_.filePath("saved.qel")));
      return;
    }
    QCOMPARE(int(form_->state().taskKind), 1);
    QVERIFY(!form_->toolbarAction("CWholeGrid")->isVisible());
    // Written while it was still the multi-module office: task kind 2, the example.
    QCOMPARE(Read(saveTo_).split('\n').value(1).trimmed(), QByteArray("2"));
    const QString office = Opened(ExamplePath("office-4x3.qel"));
    QVERIFY(office.contains("\"#5\""));
    QCOMPARE(Opened(saveTo_), office);
    QVERIFY(form_->projectCommands()->OpenFile(saveTo_, qel::project::FileVersion::Current));
    QCOMPARE(int(form_->state().taskKind), 2);
    QCOMPARE(int(form_->project().layout.moduleCount), 12);
  }

  // The hall calculator, opened and quit, leaves the open project, its task, toolbar and
  // File menu as they were; what Save then writes opens again.
  void hallCalculatorLeavesTheOpenProject() {
    form_->menuAction("Open ...")->trigger();
    const QStringList before = Snapshot();
    ChooseNewTask(4);
    auto* hall = form_->findChild<qel::gui::frmFrameCalc*>();
    QVERIFY(hall != nullptr);
    hall->reject();
    QCOMPARE(Snapshot(), before);
    QVERIFY(ui_.messages.empty());

    form_->menuAction("Save")->trigger();
    QCOMPARE(saveDialogs_, 1);
    QVERIFY(form_->projectCommands()->OpenFile(saveTo_, qel::project::FileVersion::Current));
    QVERIFY(ui_.messages.empty());
    QCOMPARE(int(form_->state().taskKind), 2);
  }

  // A refused file (here of the right version, damaged) never becomes the save target
  // and leaves the open project as it was.
  void aRefusedFileLeavesTheProjectAndTheSaveTarget() {
    form_->menuAction("Open ...")->trigger();
    form_->menuAction("Save")->trigger();
    QCOMPARE(form_->Caption(), QString("QEL - saved"));
    const QString damaged = temp_.filePath("damaged.qel");
    const QByteArray damagedBytes = "1,8\r\n2\r\n\"#1\"\r\n\"five\"\r\n";
    {
      QFile file(damaged);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(damagedBytes);
    }
    form_->projectCommands()->chooseOpenFile = [damaged](const QString&, const QString&) {
      return damaged;
    };
    form_->menuAction("Open ...")->trigger();
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(form_->Caption(), QString("QEL - saved"));
    QCOMPARE(form_->project().layout.intersectionCount(), 20);
    QCOMPARE(int(form_->state().taskKind), 2);

    form_->menuAction("Save")->trigger();
    QCOMPARE(saveDialogs_, 1);
    QCOMPARE(Read(damaged), damagedBytes);
    QVERIFY(Read(saveTo_).contains("\"#3\""));
  }

  // The file dialogs start in the folder of the project's own file, else in the folder
  // last answered, else in the home folder; never in the installation.
  void fileDialogsStartInTheUsersFolders() {
    auto* files = form_->projectCommands();
    const auto openDialog = [&] {
      return DialogStart([&] { realOpenDialog_(QString(), QString()); });
    };
    QCOMPARE(openDialog(), QDir::homePath());

    QVERIFY(QDir(temp_.path()).mkpath("a") && QDir(temp_.path()).mkpath("b"));
    const QString inA = OpenOwnCopy("a/own.qel");
    const QString inB = temp_.filePath("b/other.qel");
    QVERIFY(QFile::copy(inA, inB));
    files->chooseOpenFile = [inB](const QString&, const QString&) { return inB; };
    form_->menuAction("Open ...")->trigger();                           // answered in b
    QVERIFY(files->OpenFile(inA, qel::project::FileVersion::Current));  // as a recent file
    QCOMPARE(openDialog(), temp_.filePath("a"));
    QCOMPARE(DialogStart([&] { realSaveDialog_(QString()); }), temp_.filePath("a"));

    ui_.QueueAnswer(Answer::No);
    DrawNewGrid();  // a new project has no folder of its own
    QCOMPARE(openDialog(), temp_.filePath("b"));
  }

  // Open ..., a recent file or a dropped file over unsaved changes: "Save changes?"
  // first. Cancel, or a save that did not happen, keeps the project, the window and both
  // files; No opens the other file and leaves the old one as it was on disk; Yes saves
  // (after Open, under a name asked for), then opens.
  void openingAnotherFileAsksToSaveFirst_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveTo");
    for (const char* route : {"menu", "recent", "drop"}) {
      for (const auto& [name, answer] :
           {std::pair{"Cancel", Answer::Cancel}, std::pair{"No", Answer::No},
            std::pair{"Yes", Answer::Yes}}) {
        QTest::newRow(QByteArray(route).append(", ").append(name).constData())
            << route << int(answer) << "saved.qel";
      }
    }
    QTest::newRow("menu, Yes, save cancelled") << "menu" << int(Answer::Yes) << "";
  }

  void openingAnotherFileAsksToSaveFirst() {
    QFETCH(QString, route);
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    saveTo_ = saveTo.isEmpty() ? QString() : temp_.filePath(saveTo);
    auto* files = form_->projectCommands();
    const QString other = temp_.filePath("other.qel");
    QFile::remove(other);
    QVERIFY(QFile::copy(ExamplePath("irregular.qel"), other));
    if (route == "recent") QVERIFY(files->OpenFile(other, qel::project::FileVersion::Current));
    const QString own = OpenOwnCopy();
    QVERIFY(!own.isEmpty());
    const QByteArray ownBefore = Read(own);
    const QByteArray otherBefore = Read(other);
    form_->toolbarAction("CWholeGrid")->trigger();  // columns everywhere, no module
    const QStringList changed = Snapshot();
    QVERIFY(form_->isWindowModified());

    ui_ = {};
    ui_.QueueAnswer(static_cast<Answer>(answer));
    if (route == "menu") {
      files->chooseOpenFile = [other](const QString&, const QString&) { return other; };
      form_->menuAction("Open ...")->trigger();
    } else if (route == "recent") {
      QAction* entry = nullptr;
      for (QAction* a : form_->recentFilesMenu()->actions()) {
        if (a->data().toString() == QFileInfo(other).absoluteFilePath()) entry = a;
      }
      QVERIFY(entry != nullptr);
      entry->trigger();
    } else {
      QMimeData mime;
      mime.setUrls({QUrl::fromLocalFile(other)});
      const QPoint at = form_->rect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
      QApplication::sendEvent(form_.get(), &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
      QApplication::sendEvent(form_.get(), &drop);
      QCoreApplication::processEvents();
    }

    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].text, std::string("Save changes?"));
    QCOMPARE(Read(own), ownBefore);  // never written over: Yes after Open asks for a name
    QCOMPARE(Read(other), otherBefore);
    const bool saved = answer == int(Answer::Yes) && !saveTo_.isEmpty();
    QCOMPARE(saveDialogs_, answer == int(Answer::Yes) ? 1 : 0);
    if (answer == int(Answer::Cancel) || (answer == int(Answer::Yes) && !saved)) {
      QCOMPARE(Snapshot(), changed);
      QVERIFY(!QFile::exists(temp_.filePath("saved.qel")));
      return;
    }
    if (saved) QCOMPARE(ModulesOnFile(saveTo_), 0);
    if (!saved) QVERIFY(!QFile::exists(temp_.filePath("saved.qel")));
    QCOMPARE(form_->Caption(), QString("QEL - other"));
    QVERIFY(!form_->isWindowModified());
    QCOMPARE(int(form_->project().layout.moduleCount), ModulesOnFile(other));
    QVERIFY(ModulesOnFile(other) > 0);
  }

  void aFailedOpenLeavesTheCaption() {
    form_->projectCommands()->OpenFile(temp_.filePath("none.qel"),
                                       qel::project::FileVersion::Current);
    QCOMPARE(ui_.messages.size(), std::size_t{1});
    QCOMPARE(ui_.messages[0].title, std::string("Error! MainForm.OpenQELFile"));
    QCOMPARE(form_->Caption(), QString("QEL"));
  }
};

QTEST_MAIN(ProjectCommandsTest)
#include "ProjectCommandsTest.moc"
