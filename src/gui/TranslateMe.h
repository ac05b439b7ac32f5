// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The translation of a window's captions into the chosen language: every label,
// button, frame, check box and option button with a non-blank caption, and for some
// windows the tab captions, list headers and the window caption.

#include <QFont>
#include <QString>
#include <QWidget>

#include "app/AppState.h"

namespace qel::gui {

struct TranslateOptions {
  bool skipNttNames = false;  ///< leave controls named "nTT..." (symbols, units) alone
  bool tabsAndLists = false;  ///< translate tab captions and list column headers
  bool caption = true;        ///< translate the window caption
};

/// Translates an English text for display.
QString Tr(app::AppState& state, const QString& english);

/// The window font of the chosen language, based on `base`.
/// The folder a file dialog of the program opens in (app::FileDialogFolder, the home
/// folder last).
QString DialogFolder(const app::AppState& state);

QFont LanguageFont(const app::UiFont& uiFont, const QFont& base);

/// A date as the dialogs show it: the user's locale's short form, with a four-digit year.
QString UserDate(int year, unsigned month, unsigned day);

/// Walks the window's widgets and translates their captions.
void TranslateMe(QWidget* window, app::AppState& state, const TranslateOptions& options);

}  // namespace qel::gui
