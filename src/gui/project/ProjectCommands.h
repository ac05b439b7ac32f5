// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The File menu's project commands: Open, Open of version 1.5 files, Save and Save as,
// and opening a project named on the command line.

#include <QObject>
#include <QString>
#include <functional>

#include "project/ProjectFile.h"

namespace qel::gui {

class MainForm;

class ProjectCommands : public QObject {
  Q_OBJECT
 public:
  explicit ProjectCommands(MainForm& form);

  /// "Open ..." and "Open ver. 1.5.x ...": asks for a file, then opens it.
  void Open(project::FileVersion version);
  /// Opens `path` and, when it is read, shows the project's task (the result windows of
  /// the previous project close). Unsaved changes are asked about first ("Save changes?");
  /// false, with nothing changed, after Cancel or a save that did not happen.
  bool OpenFile(const QString& path, project::FileVersion version);
  /// "Save" (saveAs false: asks for a name only when none was chosen in this task) and
  /// "Save as ...". The name asked for becomes the project's once the file is written.
  /// Returns false when cancelled or failed.
  bool Save(bool saveAs);
  /// The save of the closing question: into the project's own file (the one it was
  /// opened from or last saved to) without asking, or, for a project that has none, under
  /// a name asked for. Returns false when cancelled or failed.
  bool SaveToOwnFile();
  /// The file the open project was read from or last written to; empty for a new one.
  QString OwnFile() const;

  /// Replaces the file dialogs (tests give the answer directly); an empty text cancels.
  std::function<QString(const QString& title, const QString& filter)> chooseOpenFile;
  std::function<QString(const QString& filter)> chooseSaveFile;

 private:
  QString FileFilter() const;

  MainForm& form_;
};

}  // namespace qel::gui
