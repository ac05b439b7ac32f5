// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/hallcalc/frmFrameCalc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/TranslateMe.h"
#include "gui/app/MainForm.h"
#include "gui/reports/ResultsFormDetailes.h"
#include "hallcalc/HallPage.h"
#include "shell/MainCommands.h"

namespace qel::gui {

using hallcalc::HallType;

namespace {
constexpr const char* kRedField = "QLineEdit { background-color: rgb(255, 0, 0); }";
}  // namespace

QPixmap FramePicture(HallType type, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  const QPointF baseLeft(0.15 * w, 0.9 * h), baseRight(0.85 * w, 0.9 * h);
  const QPointF kneeLeft(0.15 * w, 0.4 * h), kneeRight(0.85 * w, 0.4 * h);
  p.setPen(QPen(QColor(0, 0, 160), 4));
  p.drawLine(baseLeft, kneeLeft);
  p.drawLine(baseRight, kneeRight);
  if (type == HallType::Flat) {
    p.drawLine(kneeLeft, kneeRight);
  } else {
    const QPointF apex(0.5 * w, 0.3 * h);
    p.drawLine(kneeLeft, apex);
    p.drawLine(apex, kneeRight);
    // Haunches below the rafter at the knees and the apex.
    p.setBrush(QColor(0, 0, 160));
    const double t = 0.06 * h;
    p.drawPolygon(
        QPolygonF({kneeLeft, kneeLeft + QPointF(0.12 * w, -0.024 * h), kneeLeft + QPointF(0, t)}));
    p.drawPolygon(QPolygonF(
        {kneeRight, kneeRight + QPointF(-0.12 * w, -0.024 * h), kneeRight + QPointF(0, t)}));
    p.drawPolygon(QPolygonF({apex + QPointF(-0.05 * w, 0.01 * h),
                             apex + QPointF(0.05 * w, 0.01 * h), apex + QPointF(0, 0.05 * h)}));
  }
  // Pinned joints: small circles; bases on hatched ground.
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  const auto pin = [&p](QPointF c) { p.drawEllipse(c, 4, 4); };
  pin(baseLeft);
  pin(baseRight);
  if (type == HallType::Flat) {
    pin(kneeLeft);
    pin(kneeRight);
  }
  p.drawLine(QPointF(0.05 * w, 0.93 * h), QPointF(0.95 * w, 0.93 * h));
  return pixmap;
}

frmFrameCalc::frmFrameCalc(app::AppState& state, const app::AppPaths& paths,
                           const prices::PriceList& prices, platform::Ui& ui,
                           ReportShower showReport, QWidget* parent)
    : QDialog(parent),
      state_(state),
      paths_(paths),
      prices_(prices),
      ui_(ui),
      showReport_(std::move(showReport)) {
  setObjectName("frmFrameCalc");
  setModal(true);

  auto* typeBox = new QGroupBox(this);
  typeBox->setObjectName("HallType");
  auto* typeLayout = new QHBoxLayout(typeBox);
  flat_ = new QRadioButton(typeBox);
  pitched_ = new QRadioButton(typeBox);
  flat_->setChecked(true);
  typeLayout->addWidget(flat_);
  typeLayout->addWidget(pitched_);

  auto* grid = new QGridLayout;
  int row = 0;
  const auto add = [&](QLabel*& label, QWidget* field) {
    label = new QLabel(this);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    ++row;
  };
  height_ = new QLineEdit("5", this);
  span_ = new QLineEdit("12", this);
  spacing_ = new QComboBox(this);
  spacings_ = new QLineEdit("5", this);
  total_ = new QLineEdit(this);
  total_->setReadOnly(true);
  grade_ = new QComboBox(this);
  grade_->addItem("S235");
  grade_->setEnabled(false);
  add(heightLabel_, height_);
  add(spanLabel_, span_);
  add(spacingLabel_, spacing_);
  QLabel* spacingsLabel = nullptr;
  QLabel* totalLabel = nullptr;
  QLabel* gradeLabel = nullptr;
  add(spacingsLabel, spacings_);
  add(totalLabel, total_);
  add(gradeLabel, grade_);
  spacingsLabel->setObjectName("spacingsLabel");
  totalLabel->setObjectName("totalLabel");
  gradeLabel->setObjectName("gradeLabel");
  const char* defaults[5] = {"20", "20", "50", "50", "50"};
  for (int i = 0; i < 5; ++i) {
    priceFields_[i] = new QLineEdit(defaults[i], this);
    QLabel* label = nullptr;
    add(label, priceFields_[i]);
    label->setObjectName(QString("priceLabel%1").arg(i));
  }
  fire_ = new QComboBox(this);
  QLabel* fireLabel = nullptr;
  add(fireLabel, fire_);
  fireLabel->setObjectName("fireLabel");
  wind_ = new QComboBox(this);
  wind_->addItem("0.9");
  wind_->setEnabled(false);
  snow_ = new QComboBox(this);
  snow_->addItems({"0.5", "1.0"});
  add(windLabel_, wind_);
  add(snowLabel_, snow_);

  picture_ = new QLabel(this);
  notes_ = new QLabel(this);
  notes_->setWordWrap(true);
  calculate_ = new QPushButton(this);
  quit_ = new QPushButton(this);

  auto* inputs = new QVBoxLayout;
  inputs->addWidget(typeBox);
  inputs->addLayout(grid);
  auto* top = new QHBoxLayout;
  top->addLayout(inputs);
  top->addWidget(picture_, 0, Qt::AlignTop);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(calculate_);
  buttons->addWidget(quit_);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(notes_);
  main->addLayout(buttons);

  connect(flat_, &QRadioButton::toggled, this, [this](bool) { TypeChanged(); });
  connect(spacings_, &QLineEdit::editingFinished, this, &frmFrameCalc::SpacingsEdited);
  connect(spacing_, &QComboBox::currentIndexChanged, this, &frmFrameCalc::Refresh);
  for (QLineEdit* field : {height_, span_, spacings_}) {
    connect(field, &QLineEdit::textChanged, this, &frmFrameCalc::Refresh);
  }
  for (QLineEdit* field : priceFields_)
    connect(field, &QLineEdit::textChanged, this, &frmFrameCalc::Refresh);
  connect(calculate_, &QPushButton::clicked, this, &frmFrameCalc::Calculate);
  connect(quit_, &QPushButton::clicked, this, &QDialog::reject);

  // First load: the lists, the flat type, then the tables.
  TypeChanged();
  tables_ = std::make_unique<hallcalc::HallTables>(hallcalc::ReadHallTables(paths_, ui_));
  calculator_ = std::make_unique<hallcalc::HallCalculator>(state_, paths_, prices_, ui_);
}

frmFrameCalc::~frmFrameCalc() = default;

hallcalc::HallTexts frmFrameCalc::Texts() const {
  hallcalc::HallTexts t;
  t.type = pitched_->isChecked() ? HallType::Pitched : HallType::Flat;
  t.height = height_->text().toStdString();
  t.span = span_->text().toStdString();
  t.spacing = spacing_->currentText().toStdString();
  t.spacings = spacings_->text().toStdString();
  std::string* targets[5] = {&t.roofing, &t.facade, &t.foundation, &t.finishing, &t.services};
  for (int i = 0; i < 5; ++i) *targets[i] = priceFields_[i]->text().toStdString();
  t.fire = static_cast<hallcalc::HallFire>(std::max(0, fire_->currentIndex()));
  t.snow = snow_->currentText().toStdString();
  return t;
}

void frmFrameCalc::TypeChanged() {
  const bool flat = flat_->isChecked();
  {
    const QSignalBlocker block(spacing_);
    spacing_->clear();
    if (flat) {
      spacing_->addItems({"5", "7", "8"});
    } else {
      spacing_->addItem("6");
    }
    spacing_->setCurrentIndex(0);
    spacing_->setEnabled(flat);
  }
  for (QWidget* w : {static_cast<QWidget*>(windLabel_), static_cast<QWidget*>(wind_),
                     static_cast<QWidget*>(snowLabel_), static_cast<QWidget*>(snow_)}) {
    w->setVisible(!flat);
  }
  picture_->setPixmap(FramePicture(flat ? HallType::Flat : HallType::Pitched, QSize(260, 180)));
  UpdateTexts();
  Refresh();
}

void frmFrameCalc::SpacingsEdited() {
  const int n = hallcalc::RoundedSpacings(spacings_->text().toStdString());
  const QSignalBlocker block(spacings_);
  spacings_->setText(n > 0 ? QString::number(n) : QString());
  Refresh();
}

void frmFrameCalc::Refresh() {
  const hallcalc::HallTexts texts = Texts();
  total_->setText(QString::fromStdString(hallcalc::TotalLengthText(texts)));
  // A field that keeps Calculate disabled is red and says why in its tooltip (and, with
  // the focus, in the status bar); Calculate lists every reason.
  const auto problems = hallcalc::FieldProblems(state_, texts);
  QLineEdit* const fields[hallcalc::kHallFieldCount] = {
      height_,         span_,           spacings_,       priceFields_[0],
      priceFields_[1], priceFields_[2], priceFields_[3], priceFields_[4]};
  QStringList reasons;
  for (int i = 0; i < hallcalc::kHallFieldCount; ++i) {
    const QString why = QString::fromStdString(problems[static_cast<std::size_t>(i)]);
    const QString style = why.isEmpty() ? QString() : QString(kRedField);
    if (fields[i]->styleSheet() != style) fields[i]->setStyleSheet(style);
    fields[i]->setToolTip(why);
    if (!why.isEmpty()) reasons << why;
  }
  calculate_->setEnabled(reasons.isEmpty());
  calculate_->setToolTip(reasons.join('\n'));
}

void frmFrameCalc::UpdateTexts() {
  const bool flat = flat_->isChecked();
  const auto t = [this](const char* english) { return Tr(state_, QString::fromLatin1(english)); };
  setWindowTitle(t(flat ? "Industrial halls calculator - flat roof"
                        : "Industrial halls calculator - pitched roof"));
  findChild<QGroupBox*>("HallType")->setTitle(t("Hall type"));
  flat_->setText(t("Flat roof hall"));
  pitched_->setText(t("Pitched roof hall"));
  heightLabel_->setText(
      t(flat ? "Column height H (min. 5 max. 10)" : "Column height H (min. 4 max. 8)") + " [m]");
  spanLabel_->setText(
      t(flat ? "Frame span L (min. 10 max. 24)" : "Frame span L (min. 12 max. 30)") + " [m]");
  spacingLabel_->setText(t(flat ? "Frame spacing (5, 7 or 8)" : "Frame spacing (6)") + " [m]");
  findChild<QLabel*>("spacingsLabel")->setText(t("x number of spacings"));
  findChild<QLabel*>("totalLabel")->setText(t("= Total hall length") + " [m]");
  findChild<QLabel*>("gradeLabel")->setText(t("Steel grade"));
  const char* priceNames[5] = {"Roofing ", "Facade ", "Foudation/ground floor ", "Finishing ",
                               "Services"};
  for (int i = 0; i < 5; ++i) {
    findChild<QLabel*>(QString("priceLabel%1").arg(i))->setText(t(priceNames[i]) + " [EUR/m2]");
  }
  findChild<QLabel*>("fireLabel")->setText(t("Fire protection"));
  {
    const QSignalBlocker block(fire_);
    const int chosen = std::max(0, fire_->currentIndex());
    fire_->clear();
    fire_->addItems({t("None"), t("Paint") + " - R30", t("Paint") + " - R60"});
    fire_->setCurrentIndex(chosen);
  }
  windLabel_->setText(t("Wind load") + " [kN/m2]");
  snowLabel_->setText(t("Snow load") + " [kN/m2]");
  notes_->setText(t(flat ? "It is assumed that the frame is pinned at foundations level and at "
                           "beam-column connections."
                         : "It is assumed that the frame is pinned at foundations level and has "
                           "rigid connections between beams and columns. Roof slope = 5%."));
  calculate_->setText(t("Calculate"));
  quit_->setText(t("Quit"));
}

void frmFrameCalc::showEvent(QShowEvent* event) {
  UpdateTexts();
  Refresh();
  QDialog::showEvent(event);
}

std::filesystem::path frmFrameCalc::PagePath() const {
  return paths_.userTemp / hallcalc::kHallPage;
}

void frmFrameCalc::Calculate() {
  if (!hallcalc::CalculateEnabled(Texts())) return;
  const hallcalc::HallInput input = hallcalc::InputOf(Texts());
  result_ = calculator_->CalculateHall(*tables_, input);
  // A refused hall has been explained in a message; a page of zeros would say nothing more.
  if (!result_.refusal.empty()) return;
  const std::filesystem::path page = PagePath();
  // The window is opened all the same after a write error: it shows what was written.
  hallcalc::Save2HTMLFile(state_, paths_, input, result_, prices_, page, ui_);
  if (showReport_) {
    const hallcalc::HallResult result = result_;
    showReport_(page, [this, input, result](const std::filesystem::path& path) {
      return hallcalc::Save2HTMLFile(state_, paths_, input, result, prices_, path, ui_);
    });
  }
}

void OpenFrameCalc(MainForm& form) {
  auto* dialog = form.findChild<frmFrameCalc*>("frmFrameCalc");
  if (dialog == nullptr) {
    dialog = new frmFrameCalc(
        form.state(), form.paths(), form.priceList(), form.ui(),
        [&form](const std::filesystem::path& page,
                std::function<int(const std::filesystem::path&)> rewrite) {
          auto* window = new ResultsFormDetailes(form, "Industrial halls calculator results", page,
                                                 std::move(rewrite));
          window->setWindowModality(Qt::ApplicationModal);
          window->show();
        },
        &form);
    // Quit: the toolbar of the open task again.
    QObject::connect(dialog, &QDialog::finished, &form, [&form] {
      form.ShowHideToolBar(app::ToolbarModeForTask(form.state().taskKind));
    });
  }
  form.ShowHideToolBar(3);
  dialog->open();
}

}  // namespace qel::gui
