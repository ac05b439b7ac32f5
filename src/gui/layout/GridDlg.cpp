// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/GridDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValidator>

#include "gui/TranslateMe.h"

namespace qel::gui {

using layout::GridField;

namespace {

/// Takes a text only when each of its characters is one the fields accept, whether
/// typed or pasted; keys that type nothing (Tab, Enter, Esc, Delete) work as anywhere.
class NumberFieldValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (const QChar c : input) {
      if (!layout::AcceptsKey(c.unicode())) return Invalid;
    }
    return Acceptable;
  }
};

}  // namespace

GridDlg::GridDlg(app::AppState& state, layout::Layout& project, platform::Ui& ui, QSize planSize,
                 QWidget* parent)
    : QDialog(parent), state_(state), project_(project), editor_(state, ui), planSize_(planSize) {
  setObjectName("GridDlg");
  setWindowTitle("Geometry - Definitions of grid");

  tabs_ = new QTabBar(this);
  tabs_->addTab("X Grid");
  tabs_->addTab("Y Grid");
  list_ = new QTreeWidget(this);
  list_->setObjectName("lstGrid");
  list_->setHeaderLabels({"Label", "Coordinate"});
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setMinimumHeight(260);
  list_->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);

  auto* form = new QGridLayout;
  const char* captions[] = {"Grid Label", "Grid Coordinate X", "Grid Spacing",
                            "No of Addit'l Grids"};
  for (int n = 0; n < 4; ++n) {
    auto* caption = new QLabel(captions[n], this);
    fields_[n] = new QLineEdit(this);
    fields_[n]->setObjectName(QString("txtField%1").arg(n));
    if (n > 0) fields_[n]->setValidator(new NumberFieldValidator(fields_[n]));
    form->addWidget(caption, n, 0);
    form->addWidget(fields_[n], n, 1);
    if (n == 1) coordinateCaption_ = caption;
  }
  field(GridField::Label)->setReadOnly(true);

  auto* buttons = new QVBoxLayout;
  auto addButton = [&](const char* caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* add = addButton("&Add", "cmdAdd");
  QPushButton* change = addButton("Change", "cmdChange");
  QPushButton* remove = addButton("&Delete", "cmdDelete");
  buttons->addStretch();
  QPushButton* ok = addButton("&OK", "cmdOK");
  QPushButton* cancel = addButton("Cancel", "cmdCancel");

  auto* right = new QVBoxLayout;
  right->addLayout(form);
  right->addStretch();
  auto* body = new QHBoxLayout;
  body->addWidget(list_, 1);
  body->addLayout(right);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(body);

  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (showing_) return;
    editor_.SelectDirection(index == 0 ? 'X' : 'Y', project_);
    Show();
  });
  // The list keeps its own selection (Shift and Ctrl extend it); the editor follows it.
  auto syncSelection = [this] {
    if (showing_) return;
    std::vector<int> rows;
    for (QTreeWidgetItem* item : list_->selectedItems()) {
      rows.push_back(list_->indexOfTopLevelItem(item));
    }
    editor_.SetSelectedRows(rows);
  };
  connect(list_, &QTreeWidget::itemPressed, this,
          [this, syncSelection](QTreeWidgetItem* item, int) {
            editor_.ClickRow(list_->indexOfTopLevelItem(item),
                             QApplication::mouseButtons().testFlag(Qt::RightButton));
            syncSelection();
            ShowFields();
          });
  connect(list_, &QTreeWidget::itemSelectionChanged, this, syncSelection);
  connect(add, &QPushButton::clicked, this, [this] {
    ReadFields();
    editor_.Add();
    Show();
  });
  connect(change, &QPushButton::clicked, this, [this] {
    ReadFields();
    editor_.Change(project_);
    Show();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    editor_.Delete(project_);
    Show();
  });
  connect(ok, &QPushButton::clicked, this, [this] {
    ReadFields();
    const bool closes = editor_.Ok(project_, static_cast<float>(planSize_.width()),
                                   static_cast<float>(planSize_.height()));
    Show();
    if (closes) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &GridDlg::reject);
  // Delete in the list deletes the selected lines, as the button does; Ctrl+Tab and
  // Ctrl+Shift+Tab go to the other direction's tab.
  auto* deleteKey =
      new QShortcut(QKeySequence::Delete, list_, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(deleteKey, &QShortcut::activated, remove, &QPushButton::click);
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this,
            [this] { tabs_->setCurrentIndex(1 - tabs_->currentIndex()); });
  }
  for (int n = 1; n < 4; ++n) {
    connect(fields_[n], &QLineEdit::returnPressed, this, [this] {
      ReadFields();
      editor_.Enter(project_);
      Show();
    });
  }

  editor_.Open(project_);
  Show();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    adjustSize();
    move(screen->availableGeometry().center() - rect().center());
  }
}

QPushButton* GridDlg::button(const char* name) const {
  return findChild<QPushButton*>(name);
}

void GridDlg::ReadFields() {
  for (int n = 1; n < 4; ++n) {
    editor_.SetField(static_cast<GridField>(n), fields_[n]->text().toStdString());
  }
}

void GridDlg::Show() {
  showing_ = true;
  tabs_->setCurrentIndex(editor_.Direction() == 'X' ? 0 : 1);
  list_->clear();
  for (const layout::GridLine& line : editor_.Rows()) {
    // Typed and generated coordinates alike ("7.5", " 13.5" as the grid keeps them) are
    // shown right-aligned without the blank, so their digits line up.
    auto* item = new QTreeWidgetItem(
        {QString::fromStdString(line.label), QString::fromStdString(line.coordinate).trimmed()});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    list_->addTopLevelItem(item);
  }
  for (int row : editor_.SelectedRows()) {
    if (QTreeWidgetItem* item = list_->topLevelItem(row)) item->setSelected(true);
  }
  ShowFields();
  showing_ = false;
}

void GridDlg::ShowFields() {
  for (int n = 0; n < 4; ++n) {
    fields_[n]->setText(QString::fromStdString(editor_.Field(static_cast<GridField>(n))));
  }
  coordinateCaption_->setText(QString::fromStdString(editor_.CoordinateCaption()));
}

void GridDlg::reject() {
  editor_.Cancel();
  QDialog::reject();
}

void GridDlg::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    gui::TranslateMe(this, state_, TranslateOptions{false, true, true});
  }
  QDialog::changeEvent(event);
}

}  // namespace qel::gui
