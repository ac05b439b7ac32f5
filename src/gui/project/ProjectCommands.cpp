// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/project/ProjectCommands.h"

#include <QFileDialog>

#include "app/FileUtils.h"
#include "gui/TranslateMe.h"
#include "gui/app/MainForm.h"
#include "gui/layout/LayoutController.h"
#include "gui/layout/PlanView.h"

namespace qel::gui {

ProjectCommands::ProjectCommands(MainForm& form) : QObject(&form), form_(form) {
  chooseOpenFile = [this](const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(&form_, title, DialogFolder(form_.state()), filter);
  };
  chooseSaveFile = [this](const QString& filter) {
    QFileDialog dialog(&form_, QString(), DialogFolder(form_.state()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("qel");
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };
}

QString ProjectCommands::FileFilter() const {
  app::AppState& s = form_.state();
  return "QEL file" + Tr(s, "Files") + " (*.qel);;" + Tr(s, "All ") + Tr(s, "Files") + " (*)";
}

void ProjectCommands::Open(project::FileVersion version) {
  const QString path = chooseOpenFile(QString(), FileFilter());
  if (path.isEmpty()) return;
  app::RememberDialogFolder(form_.state(), path.toStdString());
  OpenFile(path, version);
}

bool ProjectCommands::OpenFile(const QString& path, project::FileVersion version) {
  // Unsaved changes are offered to be saved first; Cancel keeps the project, its file
  // and the window as they are.
  if (!form_.SaveBeforeLeavingTask()) return false;
  app::AppState& state = form_.state();
  const QSize plan = form_.planView()->size();
  const bool opened = project::OpenQELFile(form_.project(), state, path.toStdString(), form_.ui(),
                                           static_cast<float>(plan.width()),
                                           static_cast<float>(plan.height()), version);
  // A refused file changes nothing: the open project, its results, caption and save
  // target stay as they were.
  if (!opened) return false;
  form_.UnloadResultWindows();
  form_.toolbarAction("Report")->setEnabled(false);
  form_.layoutController()->Refresh();
  state.projectFileName = path.toStdString();
  // A file of the older version is not the project's own: saving would rewrite it in
  // the new format.
  state.ownProjectFile =
      version == project::FileVersion::Current ? state.projectFileName : std::string();
  form_.SetCaption(QString::fromStdString(app::BaseName(state.projectFileName)));
  form_.ShowHideToolBar(state.taskKind);
  if (state.taskKind == 2) form_.layoutController()->ShowLegend(true);
  form_.ProjectReplaced();
  form_.RememberRecentFile(path);
  return true;
}

bool ProjectCommands::Save(bool saveAs) {
  app::AppState& state = form_.state();
  // The chosen name becomes the project's file only once the project is written there:
  // after a cancelled or failed save, Save still asks and writes nothing by surprise.
  const bool askName = saveAs || !state.fileNameChosen;
  std::string path = state.projectFileName;
  if (askName) {
    const QString chosen = chooseSaveFile(FileFilter());
    if (chosen.isEmpty()) return false;
    path = chosen.toStdString();
    app::RememberDialogFolder(state, path);
  }
  if (!project::SaveQELFile(form_.project(), state, path, form_.ui())) return false;
  if (askName) {
    state.fileNameChosen = true;
    state.projectFileName = path;
  }
  state.ownProjectFile = state.projectFileName;
  form_.SetCaption(QString::fromStdString(app::BaseName(state.projectFileName)));
  form_.ProjectSaved();
  form_.RememberRecentFile(QString::fromStdString(path));
  return true;
}

QString ProjectCommands::OwnFile() const {
  return QString::fromStdString(app::OwnProjectFile(form_.state()));
}

bool ProjectCommands::SaveToOwnFile() {
  app::AppState& state = form_.state();
  if (OwnFile().isEmpty()) return Save(true);
  if (!project::SaveQELFile(form_.project(), state, state.projectFileName, form_.ui())) {
    return false;
  }
  form_.ProjectSaved();
  form_.RememberRecentFile(QString::fromStdString(state.projectFileName));
  return true;
}

}  // namespace qel::gui
