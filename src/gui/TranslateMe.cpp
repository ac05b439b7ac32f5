// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/TranslateMe.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/FileUtils.h"
#include "app/Locale.h"

namespace qel::gui {

QString Tr(app::AppState& state, const QString& english) {
  return QString::fromStdString(app::Translate(state, english.toStdString()));
}

QFont LanguageFont(const app::UiFont& uiFont, const QFont& base) {
  QFont font = base;
  // The face named by the language is a preference; the desktop substitutes it
  // when it is not installed.
  if (!uiFont.face.empty()) font.setFamilies({QString::fromStdString(uiFont.face), base.family()});
  return font;
}

namespace {

bool Skipped(const QWidget* w, const TranslateOptions& options) {
  return options.skipNttNames && w->objectName().startsWith(QLatin1String("nTT"));
}

template <typename Widget>
void TranslateText(Widget* w, app::AppState& state, const QFont& font) {
  if (w->text().trimmed().isEmpty()) return;
  w->setFont(font);
  w->setText(Tr(state, w->text()));
}

void TranslateHeaders(QWidget* window, app::AppState& state) {
  for (QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
    QTreeWidgetItem* header = tree->headerItem();
    for (int c = 0; header != nullptr && c < header->columnCount(); ++c) {
      if (!header->text(c).trimmed().isEmpty()) header->setText(c, Tr(state, header->text(c)));
    }
  }
  for (QTableWidget* table : window->findChildren<QTableWidget*>()) {
    for (int c = 0; c < table->columnCount(); ++c) {
      QTableWidgetItem* item = table->horizontalHeaderItem(c);
      if (item != nullptr && !item->text().trimmed().isEmpty()) {
        item->setText(Tr(state, item->text()));
      }
    }
  }
}

}  // namespace

void TranslateMe(QWidget* window, app::AppState& state, const TranslateOptions& options) {
  const QFont font = LanguageFont(state.uiFont, window->font());
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (Skipped(w, options)) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      TranslateText(label, state, font);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      if (group->title().trimmed().isEmpty()) continue;
      group->setFont(font);
      group->setTitle(Tr(state, group->title()));
    } else if (qobject_cast<QPushButton*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr ||
               qobject_cast<QRadioButton*>(w) != nullptr) {
      TranslateText(static_cast<QAbstractButton*>(w), state, font);
    }
  }
  if (options.tabsAndLists) {
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
      tabs->setFont(font);
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->tabText(i).trimmed().isEmpty()) tabs->setTabText(i, Tr(state, tabs->tabText(i)));
      }
    }
    TranslateHeaders(window, state);
  }
  window->setFont(font);
  if (options.caption) window->setWindowTitle(Tr(state, window->windowTitle()));
}

QString UserDate(int year, unsigned month, unsigned day) {
  const QLocale locale;
  QString format = locale.dateFormat(QLocale::ShortFormat);
  if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), "yyyy");
  return locale.toString(QDate(year, static_cast<int>(month), static_cast<int>(day)), format);
}

QString DialogFolder(const app::AppState& state) {
  return QString::fromStdString(
      app::FileDialogFolder(state, QDir::homePath().toStdString()).string());
}

}  // namespace qel::gui
