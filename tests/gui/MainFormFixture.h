// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window for window tests: installed data from the repository, a private
// profile folder, messages recorded instead of shown, start-up done, no start screen.

#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "gui/app/MainForm.h"
#include "gui/layout/PlanView.h"
#include "layout/Layout.h"
#include "shell/NewProject.h"

namespace qel::test {

inline std::unique_ptr<gui::MainForm> StartMainForm(const QTemporaryDir& profile,
                                                    platform::RecordingUi& ui) {
  ui = {};
  auto form = std::make_unique<gui::MainForm>(app::AppPaths::ForInstallFolder(QEL_DATA_DIR),
                                              std::filesystem::path(profile.path().toStdString()));
  form->SetUi(ui);
  form->PrepareWindow();
  form->InitialiseApp();
  form->show();
  return form;
}

/// A new project of `taskKind` as the New Task dialog leaves it: the task's toolbar and
/// nothing to save yet.
inline void StartNewTask(gui::MainForm& form, int taskKind) {
  app::ChooseTask(form.state(), taskKind);
  form.ShowHideToolBar(taskKind);
  form.ProjectReplaced();
}

/// Pixel position on the plan of the centre of the bay between X lines ix, ix+1 and Y
/// lines iy, iy+1.
inline QPoint BayCentre(gui::MainForm& form, int ix, int iy) {
  const layout::Layout& l = form.project().layout;
  const int i = (ix - 1) * l.nY() + iy;
  const float x =
      (layout::TextValue(l.at(i).drawX) + layout::TextValue(l.at(i + l.nY()).drawX)) / 2;
  const float y = (layout::TextValue(l.at(i).drawY) + layout::TextValue(l.at(i + 1).drawY)) / 2;
  return form.planView()->ToPixel({x, y}).toPoint();
}

}  // namespace qel::test
