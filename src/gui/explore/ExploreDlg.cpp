// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/explore/ExploreDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/Locale.h"
#include "gui/ScreenFit.h"
#include "gui/TranslateMe.h"
#include "gui/app/MainForm.h"
#include "gui/layout/LayoutController.h"
#include "gui/layout/PlanView.h"
#include "prices/PriceCheck.h"
#include "reports/HtmlPage.h"
#include "reports/ReportFunctions.h"

namespace qel::gui {

namespace {

/// The page of the grids in the user's temporary folder.
constexpr const char* kExplorePage = "explore.html";

QString Figure(double value, int decimals) {
  return std::isfinite(value) ? QString::fromStdString(reports::FormatDecimal(value, decimals))
                              : QString("-");
}

}  // namespace

ExploreReportWindow::ExploreReportWindow(MainForm& form, const explore::Exploration& exploration,
                                         QWidget* parent)
    : ReportWindow(form.state(), form.paths(), form.ui(), "Error! ExploreReportWindow", true,
                   parent),
      exploration_(exploration) {
  setObjectName("ExploreReportWindow");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("QEL - " + Tr(state_, "Column grids of the footprint"));
  connect(AddMenuEntry("Sav&e as ..."), &QAction::triggered, this, &ReportWindow::SaveAs);
  connect(AddMenuEntry("Print ..."), &QAction::triggered, this, &ReportWindow::PrintPage);
  connect(AddMenuEntry("Copy to clipboard"), &QAction::triggered, this,
          &ReportWindow::CopyToClipboard);
  connect(AddMenuEntry("Close"), &QAction::triggered, this, &QWidget::close);
  SetPageWriter([this](const std::filesystem::path& path) {
    return reports::WriteHtmlPage(state_, explore::ExplorePage(state_, exploration_), path, ui_,
                                  "Error! ExploreReportWindow");
  });
  resize(1000, 720);
  FitIntoScreen(*this);
}

ExploreDlg::ExploreDlg(MainForm& form)
    : QDialog(&form), form_(form), carbon_(reports::InstalledCarbonFactors(form.paths())) {
  setObjectName("ExploreDlg");
  setWindowTitle("Explore grids");

  auto* ranges = new QGridLayout;
  ranges->addWidget(new QLabel("Bays in X", this), 0, 0);
  ranges->addWidget(new QLabel("Bays in Y", this), 1, 0);
  const char* names[] = {"txtXMin", "txtXMax", "txtYMin", "txtYMax"};
  for (int n = 0; n < 4; ++n) {
    auto* field = new QDoubleSpinBox(this);
    field->setObjectName(names[n]);
    field->setDecimals(2);
    field->setSingleStep(0.5);
    field->setSuffix(" m");
    field->setRange(explore::kShortestBay, explore::kLongestBay);
    const explore::BayRange defaults;
    field->setValue(n % 2 == 0 ? defaults.min : defaults.max);
    ranges_[n] = field;
    ranges->addWidget(field, n / 2, n % 2 == 0 ? 1 : 3);
  }
  for (int row = 0; row < 2; ++row) {
    auto* to = new QLabel("to", this);
    ranges->addWidget(to, row, 2);
    // A range cannot be turned inside out: each end bounds the other.
    QDoubleSpinBox* min = ranges_[2 * row];
    QDoubleSpinBox* max = ranges_[2 * row + 1];
    connect(min, &QDoubleSpinBox::valueChanged, max, [max](double v) { max->setMinimum(v); });
    connect(max, &QDoubleSpinBox::valueChanged, min, [min](double v) { min->setMaximum(v); });
    max->setMinimum(min->value());
    min->setMaximum(max->value());
  }
  ranges->addWidget(new QLabel("Ranked by", this), 2, 0);
  rankBy_ = new QComboBox(this);
  rankBy_->setObjectName("cboRankBy");
  rankBy_->addItem(Tr(form_.state(), "price"));
  if (carbon_) rankBy_->addItem(Tr(form_.state(), "embodied carbon"));
  ranges->addWidget(rankBy_, 2, 1, 1, 3);
  ranges->setColumnStretch(4, 1);

  explore_ = new QPushButton("Explore", this);
  explore_->setObjectName("cmdExplore");
  explore_->setDefault(true);
  use_ = new QPushButton("Use this grid", this);
  use_->setObjectName("cmdUse");
  use_->setAutoDefault(false);
  reportButton_ = new QPushButton("Report", this);
  reportButton_->setObjectName("cmdReport");
  reportButton_->setAutoDefault(false);
  auto* close = new QPushButton("Close", this);
  close->setObjectName("cmdClose");
  close->setAutoDefault(false);

  table_ = new QTableWidget(0, 8, this);
  table_->setObjectName("tblGrids");
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  app::AppState& state = form_.state();
  table_->setHorizontalHeaderLabels(
      {Tr(state, "Rank"), Tr(state, "Grid"), Tr(state, "Code"), Tr(state, "Floor height") + " m",
       Tr(state, "Steel") + " kg/m\u00b2", Tr(state, "Price") + " EUR/m\u00b2",
       Tr(state, "Carbon") + " kg CO\u2082e/m\u00b2",
       Tr(state, "Concrete alternative") + "\nEUR/m\u00b2"});
  table_->setMinimumWidth(640);

  chart_ = new QLabel(this);
  chart_->setObjectName("picChart");
  chart_->setMinimumSize(360, 280);
  chart_->setAlignment(Qt::AlignCenter);
  chartNote_ = new QLabel(this);
  chartNote_->setObjectName("lblChartNote");
  chartNote_->setWordWrap(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(explore_);
  buttons->addStretch();
  buttons->addWidget(use_);
  buttons->addWidget(reportButton_);
  buttons->addWidget(close);
  auto* chartColumn = new QVBoxLayout;
  chartColumn->addWidget(chart_, 1);
  chartColumn->addWidget(chartNote_);
  auto* results = new QHBoxLayout;
  results->addWidget(table_, 5);
  results->addLayout(chartColumn, 3);
  auto* main = new QVBoxLayout(this);
  main->addLayout(ranges);
  main->addLayout(results, 1);
  main->addLayout(buttons);

  connect(explore_, &QPushButton::clicked, this, &ExploreDlg::Explore);
  connect(use_, &QPushButton::clicked, this, &ExploreDlg::UseSelectedGrid);
  connect(reportButton_, &QPushButton::clicked, this, &ExploreDlg::ShowReport);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(table_, &QTableWidget::itemSelectionChanged, this, &ExploreDlg::UpdateButtons);

  TranslateMe(this, state, {});
  resize(1400, 620);
  FitIntoScreen(*this);
  UpdateButtons();
}

QDoubleSpinBox* ExploreDlg::rangeField(char direction, bool max) const {
  return ranges_[(direction == 'X' ? 0 : 2) + (max ? 1 : 0)];
}

QPushButton* ExploreDlg::button(const char* name) const {
  return findChild<QPushButton*>(QString::fromLatin1(name));
}

void ExploreDlg::Explore() {
  explore::ExploreSetup setup;
  setup.x = {rangeField('X', false)->value(), rangeField('X', true)->value()};
  setup.y = {rangeField('Y', false)->value(), rangeField('Y', true)->value()};
  setup.rankBy = rankBy_->currentIndex() == 1 ? reports::RankBy::Carbon : reports::RankBy::Cost;
  setup.carbon = carbon_ ? &*carbon_ : nullptr;
  app::AppState& state = form_.state();
  const std::string problem = explore::ExploreProblem(state, form_.project(), setup);
  if (!problem.empty()) {
    // The reason comes in the language chosen, its figures put in translated words.
    form_.ui().Message(app::Translate(state, "The grids cannot be explored:") + "\n" + problem,
                       app::kAppTitle, platform::Icon::Error, platform::Buttons::Ok);
    return;
  }
  // The price list is checked as the Run command checks it.
  const std::string prices = prices::RunPriceListProblem(state, form_.priceList());
  if (!prices.empty()) {
    form_.ui().Message(prices, app::kAppTitle, platform::Icon::Error, platform::Buttons::Ok);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  exploration_ =
      explore::ExploreGrids(state, form_.paths(), form_.priceList(), form_.project(), setup);
  QApplication::restoreOverrideCursor();
  if (!exploration_->message.empty()) {
    form_.ui().Message(exploration_->message, app::kAppTitle, platform::Icon::Warning,
                       platform::Buttons::Ok);
  }
  ShowVariants();
}

void ExploreDlg::ShowVariants() {
  table_->clearContents();
  table_->setRowCount(exploration_ ? static_cast<int>(exploration_->variants.size()) : 0);
  if (!exploration_) return;
  app::AppState& state = form_.state();
  int row = 0;
  for (const explore::Variant& v : exploration_->variants) {
    const auto set = [&](int column, const QString& text) {
      auto* item = new QTableWidgetItem(text);
      if (column != 1 && column != 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (v.current) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
      }
      table_->setItem(row, column, item);
    };
    set(0, QString::number(row + 1));
    set(1, QString::fromStdString(explore::VariantName(v)) + (v.current ? " *" : ""));
    if (v.best) {
      set(2, QString::fromStdString(v.best->code));
      set(3, Figure(v.best->storeyHeight, 2));
      set(4, Figure(v.best->steelKgPerM2, 2));
      set(5, Figure(v.best->totalPerM2, 2));
      set(6, Figure(v.best->carbonKgPerM2, 2));
    } else {
      set(2, Tr(state, "no solution"));
    }
    set(7, v.concrete ? Figure(v.concrete->totalPerM2, 2) : QString("-"));
    ++row;
  }
  table_->resizeColumnsToContents();
  const reports::Chart chart =
      explore::ExploreChart(*exploration_, app::Translate(state, "Price") + " EUR/m\u00b2",
                            app::Translate(state, "Carbon") + " kg CO\u2082e/m\u00b2");
  chartSvg_ = chart.svg;
  chart_->clear();
  if (!chart.svg.empty()) {
    QSvgRenderer renderer(QByteArray::fromStdString(chart.svg));
    // As large as the chart's place allows, in the chart's proportions.
    QSize size = renderer.defaultSize();
    if (chart_->width() > 100 && chart_->height() > 100)
      size.scale(chart_->size(), Qt::KeepAspectRatio);
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    chart_->setPixmap(picture);
  }
  chartNote_->setText(chart.svg.empty()
                          ? Tr(state, "No carbon factors: the chart is left out.")
                          : "* " + Tr(state, "the project's own grid") + ". " +
                                Tr(state, "The square marks the project's own grid."));
  UpdateButtons();
}

void ExploreDlg::UpdateButtons() {
  const int row = table_->currentRow();
  const bool chosen = exploration_ && table_->selectionModel()->hasSelection() && row >= 0 &&
                      row < static_cast<int>(exploration_->variants.size());
  use_->setEnabled(chosen && !exploration_->variants[static_cast<std::size_t>(row)].current);
  reportButton_->setEnabled(exploration_.has_value());
}

void ExploreDlg::UseSelectedGrid() {
  const int row = table_->currentRow();
  if (!exploration_ || row < 0 || row >= static_cast<int>(exploration_->variants.size())) return;
  explore::Variant& chosen = exploration_->variants[static_cast<std::size_t>(row)];
  if (chosen.current) return;
  project::ProjectState& project = form_.project();
  std::optional<layout::Layout> grid =
      explore::GridVariant(project.layout, chosen.xBays, chosen.yBays);
  if (!grid) return;
  layout::Layout& l = project.layout;
  l = std::move(*grid);
  // The plan as the window draws it, then one step of the undo history.
  layout::BuildGrid(l, 2, static_cast<float>(form_.planView()->width()),
                    static_cast<float>(form_.planView()->height()));
  layout::DrawModules(l);
  layout::RedrawLayout(l, form_.state().modulesDefined);
  form_.layoutController()->Refresh();
  form_.ProjectChanged();
  for (explore::Variant& v : exploration_->variants) v.current = &v == &chosen;
  exploration_->currentXBays = chosen.xBays;
  exploration_->currentYBays = chosen.yBays;
  ShowVariants();
  table_->selectRow(row);
}

void ExploreDlg::ShowReport() {
  if (!exploration_) return;
  const std::filesystem::path page = reports::ShownReportFile(form_.paths(), kExplorePage);
  app::AppState& state = form_.state();
  if (reports::WriteHtmlPage(state, explore::ExplorePage(state, *exploration_), page, form_.ui(),
                             "Error! ExploreReportWindow") != 0) {
    return;
  }
  if (report_ != nullptr) report_->close();
  report_ = new ExploreReportWindow(form_, *exploration_, &form_);
  connect(report_, &QObject::destroyed, this, [this] { report_ = nullptr; });
  form_.RegisterResultWindow(report_);
  report_->LoadPage(page);
  report_->show();
}

}  // namespace qel::gui
