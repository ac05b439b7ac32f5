// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/building/ColumnParamsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <optional>

#include "app/Locale.h"
#include "gui/TranslateMe.h"

namespace qel::gui {

using building::FormCheck;
using building::FormField;
using building::FormFrame;
using building::FormOption;

namespace {

const QColor kSteel(0, 0, 160);
const QColor kConcrete(190, 190, 190);
const QColor kFinishing(205, 170, 125);
const QColor kCaption(0, 0, 0);

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

void DrawCaption(QPainter& p, app::AppState& state, const QRectF& box, const char* english,
                 int flags = Qt::AlignLeft | Qt::AlignVCenter) {
  p.setPen(kCaption);
  p.drawText(box, flags | Qt::TextWordWrap, Tr(state, english));
}

/// A vertical dimension line with ticks from y1 to y2 at x.
void DrawDimension(QPainter& p, qreal x, qreal y1, qreal y2) {
  p.setPen(QPen(QColor(80, 80, 80), 1));
  p.drawLine(QPointF(x, y1), QPointF(x, y2));
  p.drawLine(QPointF(x - 3, y1), QPointF(x + 3, y1));
  p.drawLine(QPointF(x - 3, y2), QPointF(x + 3, y2));
}

/// The three floor systems of the heights page.
enum class FloorKind { IProfile, Cellular, Slim };

/// A floor system in section with its layers and their captions.
class FloorSketch : public QWidget {
 public:
  FloorSketch(app::AppState& state, FloorKind kind, QWidget* parent)
      : QWidget(parent), state_(state), kind_(kind) {
    setMinimumSize(210, 200);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const qreal left = 8;
    const qreal right = 112;
    const qreal dimX = right + 8;
    const QRectF text(dimX + 8, 0, width() - dimX - 10, 0);
    qreal y = 12;

    const qreal finishing = 7;
    p.fillRect(QRectF(left, y, right - left, finishing), kFinishing);
    DrawDimension(p, dimX, y, y + finishing);
    DrawCaption(p, state_, text.adjusted(0, y - 8, 0, y + finishing + 8), "Finishing");
    y += finishing;

    const qreal slab = kind_ == FloorKind::Slim ? 26 : 12;
    const qreal beam = kind_ == FloorKind::Slim ? 0 : (kind_ == FloorKind::Cellular ? 44 : 30);
    const qreal floorTop = y;
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(kConcrete);
    p.drawRect(QRectF(left, y, right - left, slab));
    p.setBrush(Qt::NoBrush);
    DrawBeam(p, QRectF(left + 14, y + (kind_ == FloorKind::Slim ? 6 : slab), right - left - 28,
                       kind_ == FloorKind::Slim ? slab - 2 : beam));
    y += slab + beam;
    DrawDimension(p, dimX, floorTop, y);
    DrawCaption(p, state_, text.adjusted(0, floorTop, 0, y),
                kind_ == FloorKind::Cellular ? "Floor system and service" : "Floor system");

    if (kind_ != FloorKind::Cellular) {
      const qreal service = 26;
      p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
      p.drawRect(QRectF(left, y + 2, right - left, service - 4));
      p.setPen(QPen(QColor(0, 128, 0), 2));
      p.drawEllipse(QPointF(left + 30, y + service / 2), 8, 8);
      p.drawRect(QRectF(left + 55, y + 6, 34, service - 12));
      DrawDimension(p, dimX, y, y + service);
      DrawCaption(p, state_, text.adjusted(0, y, 0, y + service), "Service");
      y += service;
    }

    const qreal bottom = height() - 12;
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(left, bottom), QPointF(right, bottom));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (qreal x = left; x < right; x += 8) {
      p.drawLine(QPointF(x, bottom + 6), QPointF(x + 6, bottom));
    }
    DrawDimension(p, dimX, y, bottom);
    DrawCaption(p, state_, text.adjusted(0, y, 0, bottom), "Free space");
  }

 private:
  void DrawBeam(QPainter& p, const QRectF& r) const {
    p.setPen(QPen(kSteel, 1));
    p.setBrush(QColor(170, 185, 230));
    if (kind_ == FloorKind::Slim) {
      // The slim-floor beam sits within the slab on a wide bottom plate.
      p.drawRect(QRectF(r.left() + 20, r.top(), r.width() - 40, r.height() - 4));
      p.drawRect(QRectF(r.left() - 6, r.bottom() - 4, r.width() + 12, 5));
      p.setBrush(Qt::NoBrush);
      return;
    }
    const qreal flange = 4;
    p.drawRect(QRectF(r.left(), r.top(), r.width(), flange));
    p.drawRect(QRectF(r.left(), r.bottom() - flange, r.width(), flange));
    QPainterPath web;
    web.addRect(QRectF(r.left(), r.top() + flange, r.width(), r.height() - 2 * flange));
    if (kind_ == FloorKind::Cellular) {
      const qreal d = r.height() - 2 * flange - 8;
      for (qreal x = r.left() + 4; x + d <= r.right() - 2; x += d + 6) {
        QPainterPath hole;
        hole.addEllipse(QRectF(x, r.top() + flange + 4, d, d));
        web = web.subtracted(hole);
      }
    }
    p.drawPath(web);
    if (kind_ == FloorKind::Cellular) {
      p.setPen(QPen(QColor(0, 128, 0), 2));
      p.drawLine(QPointF(r.left() - 6, r.center().y()), QPointF(r.right() + 6, r.center().y()));
    }
    p.setBrush(Qt::NoBrush);
  }

  app::AppState& state_;
  FloorKind kind_;
};

/// A two-bay frame, braced (K in one bay, X in the other) or not.
QPixmap BracingPicture(bool braced, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame(10, 8, size.width() - 20, size.height() - 18);
  const qreal mid = frame.center().x();
  if (braced) {
    p.setPen(QPen(QColor(200, 0, 0), 1.5));
    p.drawLine(frame.topLeft(), QPointF(mid, frame.bottom()));
    p.drawLine(QPointF(frame.left(), frame.bottom()), QPointF(mid, frame.top()));
    const QPointF k((mid + frame.right()) / 2, frame.top());
    p.drawLine(QPointF(mid, frame.bottom()), k);
    p.drawLine(QPointF(frame.right(), frame.bottom()), k);
  }
  p.setPen(QPen(kSteel, 2.5));
  for (qreal x : {frame.left(), mid, frame.right()}) {
    p.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
  }
  p.drawLine(frame.topLeft(), frame.topRight());
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(QPointF(2, frame.bottom() + 1), QPointF(size.width() - 2, frame.bottom() + 1));
  return pixmap;
}

QGroupBox* Frame(const char* title, const char* name, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  return box;
}

QLabel* Label(const char* text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

BuildingSketch::BuildingSketch(app::AppState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
  setObjectName("picBuilding");
  setMinimumSize(230, 300);
}

void BuildingSketch::SetWholeBuilding(bool whole) {
  whole_ = whole;
  update();
}

QStringList BuildingSketch::Captions() const {
  QStringList captions = {"floor n", "floor 2", "floor 1", "ground floor"};
  if (whole_) {
    captions.prepend("roof");
    captions.append("foundations");
  }
  captions.append("floor system: steel structure + slab + fire protection");
  return captions;
}

void BuildingSketch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  p.setPen(QColor(160, 160, 160));
  p.drawRect(rect().adjusted(0, 0, -1, -1));

  const qreal left = 14;
  const qreal right = 134;
  const QRectF text(right + 10, 0, width() - right - 14, 0);
  const qreal bottomNote = 48;
  const qreal ground = height() - bottomNote - (whole_ ? 42 : 16);
  const qreal storey = (ground - 30) / (whole_ ? 4.5 : 3.5);
  const qreal columns[] = {left + 8, (left + right) / 2, right - 8};

  const auto drawFloor = [&](qreal y, const char* caption, bool roof) {
    p.setPen(Qt::NoPen);
    p.setBrush(roof ? QColor(120, 120, 120) : kConcrete);
    p.drawRect(QRectF(left, y - 6, right - left, 6));
    p.setPen(QPen(kSteel, 3));
    p.drawLine(QPointF(left, y + 2), QPointF(right, y + 2));
    p.setBrush(Qt::NoBrush);
    DrawCaption(p, state_, text.adjusted(0, y - 12, 0, y + 10), caption);
  };

  const qreal floor1 = ground - storey;
  const qreal floor2 = floor1 - storey;
  const qreal floorN = floor2 - 1.5 * storey;
  const qreal top = whole_ ? floorN - storey : floorN;
  p.setPen(QPen(kSteel, 3));
  for (qreal x : columns) p.drawLine(QPointF(x, ground), QPointF(x, top));

  p.setPen(QPen(Qt::black, 2));
  p.drawLine(QPointF(4, ground + 3), QPointF(right + 6, ground + 3));
  p.setPen(QPen(QColor(120, 120, 120), 1));
  for (qreal x = 4; x < right + 6; x += 9) {
    p.drawLine(QPointF(x, ground + 11), QPointF(x + 8, ground + 3));
  }
  drawFloor(ground, "ground floor", false);
  drawFloor(floor1, "floor 1", false);
  drawFloor(floor2, "floor 2", false);
  p.setPen(QPen(Qt::black, 1));
  for (qreal x : {(left + columns[1]) / 2, (columns[1] + right) / 2}) {
    for (int k = 1; k <= 3; ++k) {
      p.drawEllipse(QPointF(x, floor2 - 0.75 * storey - 8 + 4 * k), 1, 1);
    }
  }
  drawFloor(floorN, "floor n", false);
  if (whole_) {
    drawFloor(top, "roof", true);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(215, 215, 215));
    for (qreal x : columns) {
      p.drawLine(QPointF(x, ground), QPointF(x, ground + 18));
      p.drawRect(QRectF(x - 12, ground + 18, 24, 12));
    }
    p.setBrush(Qt::NoBrush);
    DrawCaption(p, state_, text.adjusted(0, ground + 12, 0, ground + 36), "foundations");
  }

  p.setPen(QPen(QColor(80, 80, 80), 1, Qt::DashLine));
  p.drawLine(QPointF(columns[1] + 20, floor1 + 3), QPointF(columns[1] + 30, height() - 44));
  DrawCaption(p, state_, QRectF(8, height() - bottomNote + 4, width() - 16, bottomNote - 8),
              "floor system: steel structure + slab + fire protection",
              Qt::AlignHCenter | Qt::AlignTop);
}

ColumnParamsDlg::ColumnParamsDlg(app::AppState& state, const app::AppPaths& paths,
                                 project::ProjectState& project, platform::Ui& ui, QWidget* parent)
    : QDialog(parent), state_(state) {
  setObjectName("ColumnParamsDlg");
  setWindowTitle("Vertical input data");
  setModal(true);
  const bool translate = app::LoadDictionary(state_, paths, ui);
  form_ = std::make_unique<building::BuildingInputForm>(state_, project.buildingInput, ui);

  pages_ = new QStackedWidget(this);
  pages_->setObjectName("pages");
  pages_->addWidget(BuildBuildingPage());
  pages_->addWidget(BuildHeightsPage());
  pages_->addWidget(BuildItemsPage());

  back_ = new QPushButton("< Back", this);
  back_->setObjectName("cmdBack");
  next_ = new QPushButton(this);
  next_->setObjectName("cmdNext");
  next_->setDefault(true);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("cmdCancel");
  for (QPushButton* b : {back_, next_, cancel_}) b->setMinimumWidth(90);
  connect(back_, &QPushButton::clicked, this, &ColumnParamsDlg::Back);
  connect(next_, &QPushButton::clicked, this, &ColumnParamsDlg::Next);
  connect(cancel_, &QPushButton::clicked, this, &ColumnParamsDlg::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(back_);
  buttons->addWidget(next_);
  buttons->addSpacing(12);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(buttons);

  for (const std::string& item : form_->floorItems()) floors_->addItem(Q(item));
  for (const std::string& item : form_->spliceItems()) splices_->addItem(Q(item));
  for (const std::string& item : form_->soilItems()) soil_->addItem(Q(item));
  connect(floors_, &QComboBox::currentIndexChanged, this, [this](int index) {
    form_->ChooseFloors(index);
    Sync();
  });
  connect(splices_, &QComboBox::currentIndexChanged, this, [this](int index) {
    form_->ChooseSplice(index);
    Sync();
  });
  connect(soil_, &QComboBox::currentIndexChanged, this, [this](int index) {
    form_->ChooseSoil(index);
    Sync();
  });

  Sync();
  if (translate) TranslateWindow();
}

ColumnParamsDlg::~ColumnParamsDlg() = default;

QLineEdit* ColumnParamsDlg::AddField(FormField f, const QString& name) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setMinimumWidth(70);
  edit->setMaximumWidth(90);
  edit->setAlignment(Qt::AlignRight);
  fields_[Index(f)] = edit;
  connect(edit, &QLineEdit::textEdited, this, [this, f](const QString& text) {
    form_->Type(f, text.toStdString());
    Sync();
  });
  return edit;
}

QCheckBox* ColumnParamsDlg::AddCheck(FormCheck c, const char* caption, const char* name) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(name);
  checks_[Index(c)] = box;
  connect(box, &QCheckBox::clicked, this, [this, c](bool checked) {
    form_->SetCheck(c, checked);
    Sync();
  });
  return box;
}

QRadioButton* ColumnParamsDlg::AddOption(FormOption o, const char* caption, const char* name) {
  auto* button = new QRadioButton(caption, this);
  button->setObjectName(name);
  button->setAutoExclusive(false);
  options_[Index(o)] = button;
  connect(button, &QRadioButton::clicked, this, [this, o] {
    form_->ChooseOption(o);
    Sync();
  });
  return button;
}

void ColumnParamsDlg::AddFieldWithUnit(QGridLayout* grid, int row, int column, FormField f,
                                       const QString& name, const char* unit) {
  grid->addWidget(AddField(f, name), row, column);
  grid->addWidget(Label(unit, "nTT" + name.mid(3) + "Unit", this), row, column + 1);
}

QWidget* ColumnParamsDlg::BuildBuildingPage() {
  auto* page = new QWidget(this);

  auto* columns = Frame("Columns", "fraColumns", page);
  auto* cg = new QGridLayout(columns);
  floors_ = new QComboBox(columns);
  floors_->setObjectName("cboFloors");
  splices_ = new QComboBox(columns);
  splices_->setObjectName("cboSplices");
  splices_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // Never narrower than its longest entry in the language chosen ("co 2 kondygnacje").
  splices_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  cg->addWidget(Label("No of floors*", "lblFloors", columns), 0, 0);
  cg->addWidget(floors_, 0, 1);
  cg->addWidget(Label("(* - excluding ground floor)", "lblFloorsNote", columns), 1, 0, 1, 2);
  cg->addWidget(Label("Splices", "lblSplices", columns), 2, 0);
  cg->addWidget(splices_, 2, 1);

  auto* facade = Frame("Facade ", "fraFacade", page);
  auto* fg = new QGridLayout(facade);
  fg->addWidget(AddCheck(FormCheck::Facade, "Include facade", "chkFacade"), 0, 0, 1, 3);
  const struct {
    FormField f;
    const char* caption;
    const char* name;
    const char* unit;
  } facadeRows[] = {
      {FormField::FacadePrice, "Price:", "txtFacadePrice", "[EUR/m2]"},
      {FormField::FacadeLength, "Approx. length:", "txtFacadeLength", "[m]"},
      {FormField::FacadeArea, "Approx. area:", "txtFacadeArea", "[m2]"},
  };
  int row = 1;
  for (const auto& r : facadeRows) {
    fg->addWidget(new QLabel(r.caption, facade), row, 0);
    AddFieldWithUnit(fg, row++, 1, r.f, r.name, r.unit);
  }

  auto* ground = Frame("Ground floor", "fraGroundFloor", page);
  frames_[Index(FormFrame::GroundFloor)] = ground;
  auto* gg = new QGridLayout(ground);
  gg->addWidget(AddCheck(FormCheck::GroundFloor, "Include ground floor", "chkGroundFloor"), 0, 0, 1,
                3);
  gg->addWidget(
      AddOption(FormOption::GroundFloorSame, "prices same as upper floor", "optGroundFloorSame"), 1,
      0, 1, 3);
  gg->addWidget(AddOption(FormOption::GroundFloorPrices, "prices:", "optGroundFloorPrices"), 2, 0);
  AddFieldWithUnit(gg, 2, 1, FormField::GroundFloorPrice, "txtGroundFloorPrice", "[EUR/m2]");

  auto* roof = Frame("Roof ", "fraRoof", page);
  frames_[Index(FormFrame::Roof)] = roof;
  auto* rg = new QGridLayout(roof);
  rg->addWidget(AddCheck(FormCheck::Roof, "Include roof", "chkRoof"), 0, 0, 1, 3);
  rg->addWidget(Label("Extra waterproofing price", "lblWaterproofing", roof), 1, 0);
  AddFieldWithUnit(rg, 1, 1, FormField::WaterproofingPrice, "txtWaterproofingPrice", "[EUR/m2]");

  auto* foundations = Frame("Foundations ", "fraFoundations", page);
  frames_[Index(FormFrame::Foundations)] = foundations;
  auto* ng = new QGridLayout(foundations);
  ng->addWidget(AddCheck(FormCheck::Foundation, "Include foundation", "chkFoundation"), 0, 0, 1, 2);
  soil_ = new QComboBox(foundations);
  soil_->setObjectName("cboSoil");
  ng->addWidget(Label("Soil type", "lblSoil", foundations), 1, 0);
  ng->addWidget(soil_, 1, 1);
  ng->addWidget(AddCheck(FormCheck::Standard, "Standard", "chkStandard"), 2, 0);
  ng->addWidget(AddCheck(FormCheck::Plate, "Plate", "chkPlate"), 2, 1);

  auto* bracing = Frame("Bracing type ", "fraBracing", page);
  auto* bg = new QGridLayout(bracing);
  const std::pair<FormOption, const char*> bracingRows[] = {
      {FormOption::BracingNone, "Bracing not included in total price"},
      {FormOption::BracingKX, "K- or X- Bracing"},
  };
  for (int k = 0; k < 2; ++k) {
    const auto& [o, caption] = bracingRows[k];
    auto* picture = new QLabel(bracing);
    picture->setObjectName(QString("picBracing%1").arg(k));
    picture->setPixmap(BracingPicture(k == 1, QSize(96, 64)));
    bg->addWidget(picture, 0, k, Qt::AlignHCenter);
    auto* button = AddOption(o, caption, k == 0 ? "optBracingNone" : "optBracingKX");
    bg->addWidget(button, 1, k);
  }

  sketch_ = new BuildingSketch(state_, page);

  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(columns, 0, 0);
  grid->addWidget(facade, 1, 0);
  grid->addWidget(ground, 2, 0);
  grid->addWidget(roof, 0, 1);
  grid->addWidget(foundations, 1, 1);
  grid->addWidget(bracing, 2, 1);
  grid->addWidget(sketch_, 0, 2, 3, 1);
  return page;
}

QWidget* ColumnParamsDlg::BuildHeightsPage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  const struct {
    const char* title;
    const char* name;
    FloorKind kind;
    FormField finishing;
    std::optional<FormField> service;
    FormField free;
    QString suffix;
  } groups[] = {
      {"I - profile ", "fraIProfile", FloorKind::IProfile, FormField::FinishingHeightI,
       FormField::ServiceHeightI, FormField::FreeHeightI, "I"},
      {"Cellular beam ", "fraCellular", FloorKind::Cellular, FormField::FinishingHeightZuv,
       std::nullopt, FormField::FreeHeightZuv, "Zuv"},
      {"Slim floor ", "fraSlim", FloorKind::Slim, FormField::FinishingHeightSlim,
       FormField::ServiceHeightSlim, FormField::FreeHeightSlim, "Slim"},
  };
  for (const auto& g : groups) {
    auto* box = Frame(g.title, g.name, page);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new FloorSketch(state_, g.kind, box), 0, 0, 1, 3);
    grid->setRowStretch(0, 1);
    const auto addRow = [&](int r, const char* caption, FormField f, const QString& key) {
      grid->addWidget(new QLabel(caption, box), r, 0);
      AddFieldWithUnit(grid, r, 1, f, "txt" + key + g.suffix, "[m]");
    };
    addRow(1, "Finishing", g.finishing, "Finishing");
    if (g.service) {
      addRow(2, "Service", *g.service, "Service");
    } else {
      grid->addWidget(new QLabel("Service", box), 2, 0);
      grid->addWidget(Label("included in floor height", "lblServiceIncluded", box), 2, 1, 1, 2);
    }
    addRow(3, "Free space", g.free, "FreeSpace");
    row->addWidget(box);
  }
  return page;
}

QWidget* ColumnParamsDlg::BuildItemsPage() {
  auto* page = new QWidget(this);
  auto* items = Frame("Other non-structural items ", "fraItems", page);
  auto* grid = new QGridLayout(items);
  grid->addWidget(
      AddCheck(FormCheck::InternalFinishing, "Internal finishing", "chkInternalFinishing"), 0, 0);
  AddFieldWithUnit(grid, 0, 2, FormField::InternalFinishingPrice, "txtInternalFinishingPrice",
                   "[EUR/m2]");
  grid->addWidget(AddCheck(FormCheck::Services, "Service", "chkServices"), 1, 0);
  AddFieldWithUnit(grid, 1, 2, FormField::ServicesPrice, "txtServicesPrice", "[EUR/m2]");
  grid->addWidget(Label("Preliminaries", "lblPreliminaries", items), 2, 0);
  grid->addWidget(AddOption(FormOption::PreliminariesPercent, "", "optPreliminariesPercent"), 2, 1);
  AddFieldWithUnit(grid, 2, 2, FormField::PreliminariesPercent, "txtPreliminariesPercent", "[%]");
  grid->addWidget(AddOption(FormOption::PreliminariesPrice, "", "optPreliminariesPrice"), 3, 1);
  AddFieldWithUnit(grid, 3, 2, FormField::PreliminariesPrice, "txtPreliminariesPrice", "[EUR/m2]");
  grid->setColumnStretch(4, 1);

  auto* noteTitle = Label("Note:", "lblNoteTitle", page);
  noteTitle->setStyleSheet("font-weight: bold;");
  auto* note = Label(
      "The value \"Preliminaries\" is expressed by a percentage of all cost items or by a fixed "
      "value in EUR (to be defined above). The value \"Overheads\" are the steel\u2019s "
      "contractor\u2019s overheads and are expressed by a percentage of the cost of the "
      "fabricated steelwork (to be defined through \"Prices->Edit prices\u2026\" option).",
      "lblNote", page);
  note->setWordWrap(true);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(items);
  layout->addSpacing(8);
  layout->addWidget(noteTitle);
  layout->addWidget(note);
  layout->addStretch();
  return page;
}

void ColumnParamsDlg::Next() {
  const bool closes = form_->Next();
  Sync();
  if (closes) accept();
}

void ColumnParamsDlg::Back() {
  form_->Back();
  Sync();
}

void ColumnParamsDlg::reject() {
  form_->Cancel();
  QDialog::reject();
}

void ColumnParamsDlg::Sync() {
  const building::BuildingInputForm& form = *form_;
  pages_->setCurrentIndex(form.page() - 1);
  next_->setText(Q(form.MainCaption()));
  back_->setVisible(form.BackVisible());
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const building::FieldState s = form.field(static_cast<FormField>(i));
    QLineEdit* edit = fields_[i];
    if (edit->text() != Q(s.text)) edit->setText(Q(s.text));
    edit->setEnabled(s.enabled);
    const QString style = s.red ? "QLineEdit { background: rgb(255, 0, 0); }" : QString();
    if (edit->styleSheet() != style) edit->setStyleSheet(style);
    edit->setToolTip(Q(s.problem));
  }
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    const building::ToggleState s = form.check(static_cast<FormCheck>(i));
    checks_[i]->setChecked(s.checked);
    checks_[i]->setEnabled(s.enabled);
  }
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const building::ToggleState s = form.option(static_cast<FormOption>(i));
    options_[i]->setChecked(s.checked);
    options_[i]->setEnabled(s.enabled);
  }
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    frames_[i]->setEnabled(form.frameEnabled(static_cast<FormFrame>(i)));
  }
  for (const auto& [list, index] :
       {std::pair{floors_, form.floorIndex()}, std::pair{splices_, form.spliceIndex()},
        std::pair{soil_, form.soilIndex()}}) {
    const QSignalBlocker block(list);
    list->setCurrentIndex(index);
  }
  soil_->setEnabled(form.soilEnabled());
  sketch_->SetWholeBuilding(form.WholeBuildingSketch());
}

void ColumnParamsDlg::TranslateWindow() {
  gui::TranslateMe(this, state_, TranslateOptions{true, false, true});
  update();
}

void ColumnParamsDlg::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) TranslateWindow();
  QDialog::changeEvent(event);
}

}  // namespace qel::gui
