// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/beamcalc/frmBeamCalc.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/FileUtils.h"
#include "base/NumberText.h"
#include "beamcalc/BeamCalcPage.h"
#include "beamcalc/BeamPricing.h"
#include "gui/TranslateMe.h"
#include "gui/app/MainForm.h"
#include "gui/beamcalc/BeamCalcDrawing.h"
#include "gui/beamcalc/frmBeamCalcColumns.h"
#include "gui/reports/ResultsFormDetailes.h"
#include "tables/ColumnProfiles.h"

namespace qel::gui {

namespace {

void SetTextKeepingCursor(QLineEdit* edit, const std::string& text) {
  const QString value = QString::fromStdString(text);
  if (edit->text() != value) edit->setText(value);
}

/// A box that keeps Calculate disabled is red and says why in its tooltip (and, with the
/// focus, in the status bar).
void MarkProblem(QLineEdit* edit, const std::string& problem) {
  const QString style =
      problem.empty() ? QString() : QString("QLineEdit { background-color: rgb(255, 0, 0); }");
  if (edit->styleSheet() != style) edit->setStyleSheet(style);
  edit->setToolTip(QString::fromStdString(problem));
}

/// The picture of a scheme on its option: the module's outline, its secondary beams
/// across it and, in schemes 2 and 3, the primary beams along its sides.
QIcon SchemeIcon(int scheme) {
  QPixmap picture(48, 32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(30, 60, 160), 2));
  for (int i = 0; i <= scheme; ++i) {
    const int y = 4 + 24 * i / scheme;
    painter.drawLine(6, y, 42, y);
  }
  painter.setPen(QPen(scheme == 1 ? QColor(Qt::lightGray) : QColor(170, 30, 30), 2));
  painter.drawLine(4, 4, 4, 28);
  painter.drawLine(44, 4, 44, 28);
  return QIcon(picture);
}

}  // namespace

frmBeamCalc::frmBeamCalc(MainForm& form) : QDialog(&form), form_(form), calc_(form.state()) {
  app::AppState& state = form.state();
  setObjectName("frmBeamCalc");
  setWindowTitle(Tr(state, "Beam calculator"));
  setModal(true);

  // Mode and scheme.
  module_ = new QRadioButton(Tr(state, "module"), this);
  single_ = new QRadioButton(Tr(state, "single beam"), this);
  auto* modes = new QButtonGroup(this);
  modes->addButton(module_);
  modes->addButton(single_);
  auto* schemeBox = new QGroupBox(Tr(state, "Scheme "), this);
  auto* schemeLayout = new QHBoxLayout(schemeBox);
  auto* schemeGroup = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    schemes_[i] = new QRadioButton(Tr(state, QString("Scheme %1").arg(i + 1)), schemeBox);
    schemes_[i]->setObjectName(QString("optScheme%1").arg(i + 1));
    schemes_[i]->setIcon(SchemeIcon(i + 1));
    schemes_[i]->setIconSize({48, 32});
    schemeGroup->addButton(schemes_[i]);
    schemeLayout->addWidget(schemes_[i]);
  }

  // Dimensions.
  auto* dimensionBox = new QGroupBox(Tr(state, "Dimensions:"), this);
  auto* dimensionLayout = new QHBoxLayout(dimensionBox);
  lengthLabel_ = new QLabel(dimensionBox);
  lengthLabel_->setTextFormat(Qt::RichText);
  length_ = new QLineEdit(dimensionBox);
  length_->setObjectName("txtLength");
  dimensionLayout->addWidget(lengthLabel_);
  dimensionLayout->addWidget(length_);
  dimensionLayout->addWidget(new QLabel("[m]", dimensionBox));

  // Secondary beams: the kind of the last file, shown only.
  auto* secondaryBox = new QGroupBox(Tr(state, "Secondary beams "), this);
  auto* secondaryLayout = new QHBoxLayout(secondaryBox);
  secondaryI_ = new QRadioButton(Tr(state, "I-profile"), secondaryBox);
  secondaryCellular_ = new QRadioButton(Tr(state, "Cellular beam"), secondaryBox);
  for (QRadioButton* option : {secondaryI_, secondaryCellular_}) {
    option->setEnabled(false);
    option->setAutoExclusive(false);
    secondaryLayout->addWidget(option);
  }

  // Slab.
  auto* slabBox = new QGroupBox(Tr(state, "Slab "), this);
  auto* slabLayout = new QGridLayout(slabBox);
  userList_ = new QComboBox(slabBox);
  userList_->setObjectName("cboSlabUser");
  for (const std::string& entry : calc_.UserSlabEntries()) {
    userList_->addItem(QString::fromStdString(entry));
  }
  fileList_ = new QComboBox(slabBox);
  fileList_->setObjectName("cboSlabFile");
  boxLabel_ = new QLabel(slabBox);
  box_ = new QLineEdit(slabBox);
  box_->setObjectName("txtThickness");
  boxUnit_ = new QLabel(slabBox);
  slabLayout->addWidget(new QLabel(Tr(state, "Type:"), slabBox), 0, 0);
  slabLayout->addWidget(userList_, 0, 1);
  slabLayout->addWidget(fileList_, 0, 1);
  slabLayout->addWidget(boxLabel_, 1, 0);
  slabLayout->addWidget(box_, 1, 1);
  slabLayout->addWidget(boxUnit_, 1, 2);
  // The floor loads an exported beam file carries (the pricing does not use them).
  const auto loadRow = [&](int row, const char* name, const char* objectName, double value) {
    auto* edit = new QLineEdit(QString::fromStdString(base::DoubleText(value)), slabBox);
    edit->setObjectName(objectName);
    slabLayout->addWidget(new QLabel(Tr(state, name) + ":", slabBox), row, 0);
    slabLayout->addWidget(edit, row, 1);
    slabLayout->addWidget(new QLabel("[kN/m2]", slabBox), row, 2);
    return edit;
  };
  permanentLoad_ = loadRow(2, "Permanent load", "txtPermanentLoad", calc_.slab.permanentLoad);
  variableLoad_ = loadRow(3, "Variable load", "txtVariableLoad", calc_.slab.variableLoad);

  // The drawing with its labels.
  auto* importBox = new QGroupBox(Tr(state, "Import beams "), this);
  auto* importLayout = new QGridLayout(importBox);
  auto* instruction = new QLabel(
      Tr(state,
         "In order to import beams, click below on an appriopriate beam symbol and select a "
         "proper file Click on a column symbol in order to define column data"),
      importBox);
  instruction->setWordWrap(true);
  drawing_ = new BeamCalcDrawing(calc_, importBox);
  auto* labels = new QVBoxLayout;
  for (int p = 1; p <= beamcalc::kPositionCount; ++p) {
    QLabel*& label = beamLabels_[p - 1];
    label = new QLabel(importBox);
    label->setObjectName(QString("lblBeam%1").arg(p));
    labels->addWidget(label);
  }
  columnLabel_ = new QLabel(importBox);
  columnLabel_->setObjectName("lblColumns");
  labels->addWidget(columnLabel_);
  labels->addStretch();
  comment_ = new QLabel(importBox);
  comment_->setObjectName("lblComment");
  importLayout->addWidget(instruction, 0, 0, 1, 2);
  importLayout->addWidget(drawing_, 1, 0);
  importLayout->addLayout(labels, 1, 1);
  importLayout->addWidget(comment_, 2, 0, 1, 2);

  includeColumns_ = new QCheckBox(Tr(state, "Include columns"), this);
  calculate_ = new QPushButton(Tr(state, "Calculate"), this);
  calculate_->setObjectName("cmdCalculate");
  quit_ = new QPushButton(Tr(state, "Quit"), this);
  quit_->setObjectName("cmdQuit");

  auto* top = new QHBoxLayout;
  top->addWidget(module_);
  top->addWidget(single_);
  top->addWidget(schemeBox);
  auto* middle = new QHBoxLayout;
  middle->addWidget(dimensionBox);
  middle->addWidget(secondaryBox);
  middle->addWidget(slabBox);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(includeColumns_);
  bottom->addStretch();
  bottom->addWidget(calculate_);
  bottom->addWidget(quit_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle);
  layout->addWidget(importBox);
  layout->addLayout(bottom);

  const auto command = [this](auto&& action) {
    return [this, action](auto&&... args) {
      if (refreshing_) return;
      action(args...);
      Refresh();
    };
  };
  connect(module_, &QRadioButton::clicked, this,
          command([this](bool) { calc_.SelectMode(beamcalc::CalcMode::Module); }));
  connect(single_, &QRadioButton::clicked, this,
          command([this](bool) { calc_.SelectMode(beamcalc::CalcMode::SingleBeam); }));
  for (int i = 0; i < 3; ++i) {
    connect(schemes_[i], &QRadioButton::clicked, this,
            command([this, i](bool) { calc_.SelectScheme(i + 1); }));
  }
  connect(length_, &QLineEdit::textChanged, this,
          command([this](const QString& text) { calc_.SetLengthText(text.toStdString()); }));
  connect(permanentLoad_, &QLineEdit::textChanged, this,
          [this](const QString& text) { calc_.SetLoadText(false, text.toStdString()); });
  connect(variableLoad_, &QLineEdit::textChanged, this,
          [this](const QString& text) { calc_.SetLoadText(true, text.toStdString()); });
  connect(box_, &QLineEdit::textChanged, this,
          command([this](const QString& text) { calc_.SetBoxText(text.toStdString()); }));
  connect(userList_, &QComboBox::activated, this,
          command([this](int entry) { calc_.SelectSlabEntry(entry); }));
  connect(fileList_, &QComboBox::activated, this,
          command([this](int entry) { calc_.SelectSlabEntry(entry); }));
  connect(includeColumns_, &QCheckBox::clicked, this,
          command([this](bool on) { calc_.SetIncludeColumns(on); }));
  connect(drawing_, &BeamCalcDrawing::beamClicked, this, &frmBeamCalc::ClickBeam);
  connect(drawing_, &BeamCalcDrawing::columnClicked, this, &frmBeamCalc::ClickColumn);
  connect(calculate_, &QPushButton::clicked, this, &frmBeamCalc::Calculate);
  connect(quit_, &QPushButton::clicked, this, &frmBeamCalc::Quit);
  Reset();
}

frmBeamCalc::~frmBeamCalc() = default;

void frmBeamCalc::OpenFromNewTask() {
  Reset();
  exec();
}

void frmBeamCalc::Reset() {
  calc_.Open();
  Refresh();
}

QRadioButton* frmBeamCalc::schemeOption(int scheme) const {
  return scheme >= 1 && scheme <= 3 ? schemes_[scheme - 1] : nullptr;
}

QLabel* frmBeamCalc::beamLabel(int position) const {
  return position >= 1 && position <= beamcalc::kPositionCount ? beamLabels_[position - 1]
                                                               : nullptr;
}

void frmBeamCalc::ClickBeam(int position) {
  app::AppState& state = form_.state();
  QString path;
  if (chooseFile_) {
    path = chooseFile_(position);
  } else if (beamcalc::IsPrimaryPosition(position) &&
             calc_.form.mode == beamcalc::CalcMode::Module) {
    path = QFileDialog::getOpenFileName(
        this, Tr(state, "Import KRT beam ..."), DialogFolder(state),
        Tr(state, "KRT input file") + " (*.krt);;" + Tr(state, "All files") + " (*)");
  } else {
    path = QFileDialog::getOpenFileName(this, Tr(state, "Import beam"), DialogFolder(state),
                                        Tr(state, "KRT input file") + " (*.krt);;" +
                                            Tr(state, "ZUV input file") + " (*.clb);;" +
                                            Tr(state, "All files") + " (*)");
  }
  app::RememberDialogFolder(state, path.toStdString());
  calc_.ImportBeamFile(position, path.toStdString(), form_.ui());
  Refresh();
}

frmBeamCalcColumns* frmBeamCalc::columnsDialog() {
  if (columns_ == nullptr) {
    std::vector<building::ColumnProfile> profiles;
    building::ReadColumnsProfiles(
        profiles, store_, building::ColumnProfilesPath(form_.paths().installDb), form_.ui());
    columns_ = new frmBeamCalcColumns(form_.state(), std::move(profiles), this);
  }
  return columns_;
}

void frmBeamCalc::ClickColumn() {
  if (!calc_.ColumnDialogAvailable()) return;
  frmBeamCalcColumns* dialog = columnsDialog();
  if (dialog->exec() != QDialog::Accepted) return;
  if (const building::ColumnProfile* profile = dialog->ChosenProfile()) {
    calc_.DefineColumns(*profile, dialog->Grade(), dialog->FloorHeight(), dialog->Splices());
  }
  Refresh();
}

void frmBeamCalc::Calculate() {
  const beamcalc::PricingContext context{form_.state(), form_.paths(), form_.priceList(),
                                         store_,        sections_,     form_.ui()};
  const std::filesystem::path page = beamcalc::BeamCalcPagePath(form_.paths());
  if (beamcalc::CalculateBeamPrices(calc_, context, page) == beamcalc::CalculateOutcome::Stopped) {
    return;
  }
  auto* window = new ResultsFormDetailes(
      form_, "Beam calculator results", page, [this](const std::filesystem::path& path) {
        return beamcalc::Save2HTMLFile(calc_, form_.state(), form_.priceList(), path, form_.ui());
      });
  window->SetBeamExport(beamexport::ExportSource{nullptr, false, 0, &calc_},
                        [this] { return new BeamCalcDrawing(calc_); });
  form_.RegisterResultWindow(window);
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
}

void frmBeamCalc::Quit() {
  hide();
  if (isModal()) done(QDialog::Rejected);
}

void frmBeamCalc::Refresh() {
  refreshing_ = true;
  const beamcalc::BeamCalcForm& f = calc_.form;
  const bool moduleMode = f.mode == beamcalc::CalcMode::Module;
  module_->setChecked(moduleMode);
  single_->setChecked(!moduleMode);
  for (int i = 0; i < 3; ++i) {
    schemes_[i]->setEnabled(f.schemesEnabled);
    schemes_[i]->setChecked(f.scheme == i + 1);
  }
  lengthLabel_->setText(moduleMode ? "L<sub>1</sub> =" : "a =");
  length_->setEnabled(f.lengthEnabled);
  SetTextKeepingCursor(length_, f.lengthText);
  MarkProblem(length_, f.lengthProblem);
  secondaryI_->setChecked(f.secondaryKind == 1);
  secondaryCellular_->setChecked(f.secondaryKind == 2);

  const bool user = f.shownList == beamcalc::SlabList::User;
  userList_->setVisible(user);
  userList_->setEnabled(f.userListEnabled);
  userList_->setCurrentIndex(f.userEntry);
  fileList_->clear();
  for (const std::string& entry : calc_.FromFileSlabEntries()) {
    fileList_->addItem(QString::fromStdString(entry));
  }
  fileList_->setVisible(!user);
  fileList_->setEnabled(f.fromFileListEnabled);
  fileList_->setCurrentIndex(f.fromFileEntry);
  app::AppState& state = form_.state();
  boxLabel_->setText(f.boxIsPrice ? Tr(state, "Price") + ":" : Tr(state, "Thickness") + ":");
  boxUnit_->setText(f.boxIsPrice ? "[EUR/m2]" : "[cm]");
  for (QWidget* w : std::initializer_list<QWidget*>{boxLabel_, box_, boxUnit_}) {
    w->setVisible(f.boxVisible);
  }
  box_->setEnabled(f.boxEnabled);
  SetTextKeepingCursor(box_, f.boxText);
  MarkProblem(box_, f.boxProblem);

  for (int p = 1; p <= beamcalc::kPositionCount; ++p) {
    const std::string label = calc_.BeamLabel(p);
    // The position's number, as drawn beside its symbol, then the label.
    beamLabels_[p - 1]->setText(QString("%1: ").arg(p) + QString::fromStdString(label));
    beamLabels_[p - 1]->setVisible(!label.empty());
  }
  columnLabel_->setText(QString::fromStdString(calc_.ColumnLabel()));
  comment_->setText(QString::fromStdString(calc_.CommentLine()));
  includeColumns_->setChecked(f.includeColumns);
  includeColumns_->setEnabled(f.includeColumnsEnabled);
  calculate_->setEnabled(f.calculateEnabled);
  // A disabled Calculate says why; the drawing, where beams and columns are given, too.
  calculate_->setToolTip(QString::fromStdString(beamcalc::CalculateRefusal(f)));
  QStringList inDrawing;
  for (const std::string& why : f.drawingProblems) inDrawing << QString::fromStdString(why);
  drawing_->setToolTip(inDrawing.join('\n'));
  drawing_->update();
  refreshing_ = false;
}

void ShowBeamCalculator(MainForm& form) {
  auto* dialog = form.findChild<frmBeamCalc*>();
  if (dialog == nullptr) dialog = new frmBeamCalc(form);
  dialog->OpenFromNewTask();
}

}  // namespace qel::gui
