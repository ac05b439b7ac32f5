// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/IfcModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "base/Currency.h"
#include "base/Text.h"
#include "export/StepFile.h"

namespace qel::ifcexport {

namespace {

using step::Enum;
using step::List;
using step::Real;
using step::Ref;
using step::RefList;
using step::Text;
using step::Typed;
using step::Unset;

double D(float value) {
  return step::Decimal(value);
}

constexpr double kSteelDensity = 7850;  // kg/m3, for the cross-section area from the mass

struct Point {
  double x = 0, y = 0;
};

std::vector<std::string> SplitDash(const std::string& s) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : s) {
    if (c == '-') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

/// The element's property values, in order.
struct Properties {
  std::vector<std::string> values;
  void Label(const char* name, const std::string& v) { Add(name, Typed("IFCLABEL", Text(v))); }
  void Real(const char* name, const char* type, double v) { Add(name, Typed(type, step::Real(v))); }
  void Int(const char* name, long long v) { Add(name, Typed("IFCINTEGER", step::Integer(v))); }
  void Bool(const char* name, bool v) { Add(name, Typed("IFCBOOLEAN", Enum(v ? "T" : "F"))); }
  void Add(const char* name, const std::string& value) {
    values.push_back(std::string(name) + '\n' + value);
  }
};

struct Quantity {
  const char* entity;  ///< IFCQUANTITYLENGTH, ...
  const char* name;
  double value;
};

class Builder {
 public:
  explicit Builder(const IfcCase& in) : in_(in) {}

  std::string Build(std::string& error);

 private:
  int Direction(double x, double y, double z) {
    return f_.Add("IFCDIRECTION", {List({Real(x), Real(y), Real(z)})});
  }
  int Point3(double x, double y, double z) {
    return f_.Add("IFCCARTESIANPOINT", {List({Real(x), Real(y), Real(z)})});
  }
  int Point2(double x, double y) { return f_.Add("IFCCARTESIANPOINT", {List({Real(x), Real(y)})}); }
  int Axes3(double x, double y, double z, int axis = 0, int ref = 0) {
    return f_.Add("IFCAXIS2PLACEMENT3D",
                  {Ref(Point3(x, y, z)), axis ? Ref(axis) : Unset(), ref ? Ref(ref) : Unset()});
  }
  /// The profile's own axes at the origin of its plane (given, as IFC2x3 readers need).
  int Origin2() { return f_.Add("IFCAXIS2PLACEMENT2D", {Ref(Point2(0, 0)), Unset()}); }
  int Placement(int relTo, int axes) {
    return f_.Add("IFCLOCALPLACEMENT", {relTo ? Ref(relTo) : Unset(), Ref(axes)});
  }
  std::string Id(const std::string& key) {
    return Text(step::GlobalId(in_.projectName + "|" + key));
  }

  /// The body of a member: `profile` extruded by `depth` along its placement's Z.
  int Body(int profile, double depth) {
    const int solid =
        f_.Add("IFCEXTRUDEDAREASOLID", {Ref(profile), Ref(Axes3(0, 0, 0)), Ref(up_), Real(depth)});
    const int shape = f_.Add("IFCSHAPEREPRESENTATION",
                             {Ref(body_), Text("Body"), Text("SweptSolid"), RefList({solid})});
    return f_.Add("IFCPRODUCTDEFINITIONSHAPE", {Unset(), Unset(), RefList({shape})});
  }
  int IProfile(const std::string& name, const IShape& s) {
    // mm to m, to a tenth of a micrometre (the tables give at most two decimals of a mm).
    const auto m = [](double mm) { return Real(std::round(mm * 1e4) / 1e7); };
    return f_.Add(
        "IFCISHAPEPROFILEDEF",
        {Enum("AREA"), Text(name), Ref(Origin2()), m(s.width), m(s.height), m(s.webThickness),
         m(s.flangeThickness), s.rootRadius > 0 ? m(s.rootRadius) : Unset(), Unset(), Unset()});
  }
  int RectProfile(const std::string& name, double x, double y) {
    return f_.Add("IFCRECTANGLEPROFILEDEF",
                  {Enum("AREA"), Text(name), Ref(Origin2()), Real(x), Real(y)});
  }
  void Quantities(int element, const std::string& key, const char* set,
                  const std::vector<Quantity>& quantities) {
    std::vector<int> items;
    for (const Quantity& q : quantities) {
      items.push_back(f_.Add(q.entity, {Text(q.name), Unset(), Unset(), Real(q.value), Unset()}));
    }
    const int qto = f_.Add("IFCELEMENTQUANTITY", {Id(key + "|qto"), Unset(), Text(set), Unset(),
                                                  Unset(), RefList(items)});
    f_.Add("IFCRELDEFINESBYPROPERTIES",
           {Id(key + "|qto-rel"), Unset(), Unset(), Unset(), RefList({element}), Ref(qto)});
  }
  void PropertySet(int element, const std::string& key, const Properties& p) {
    std::vector<int> items;
    for (const std::string& v : p.values) {
      const std::size_t cut = v.find('\n');
      items.push_back(f_.Add("IFCPROPERTYSINGLEVALUE",
                             {Text(v.substr(0, cut)), Unset(), v.substr(cut + 1), Unset()}));
    }
    const int pset = f_.Add("IFCPROPERTYSET", {Id(key + "|pset"), Unset(), Text("QEL_Member"),
                                               Unset(), RefList(items)});
    f_.Add("IFCRELDEFINESBYPROPERTIES",
           {Id(key + "|pset-rel"), Unset(), Unset(), Unset(), RefList({element}), Ref(pset)});
  }
  void Associate(const std::string& material, int element) {
    materialUsers_[material].push_back(element);
  }
  std::optional<Point> Intersection(const std::string& label) const;
  std::optional<std::pair<Point, Point>> BeamEnds(const floor::BillBeam& b) const;
  std::optional<IShape> Section(const std::string& series, const std::string& size,
                                const std::string& who, std::string& error) const;
  void Contain(int storey, int element) { contained_[storey].push_back(element); }
  std::optional<double> Carbon(double mass, bool plates) const {
    const std::optional<double>& f = plates ? in_.plateCarbon : in_.sectionCarbon;
    if (!f) return std::nullopt;
    return mass * *f;
  }
  void CostSchedule(int project);

  const IfcCase& in_;
  step::StepFile f_;
  int up_ = 0, body_ = 0;
  std::map<std::string, std::vector<int>> materialUsers_;
  std::map<int, std::vector<int>> contained_;
  std::map<std::string, int> xIndex_, yIndex_;
};

std::optional<Point> Builder::Intersection(const std::string& label) const {
  const std::string s = base::Trim(label);
  const std::size_t digit = s.find_first_of("0123456789");
  if (digit == 0 || digit == std::string::npos) return std::nullopt;
  const auto x = xIndex_.find(s.substr(0, digit));
  const auto y = yIndex_.find(s.substr(digit));
  if (x == xIndex_.end() || y == yIndex_.end()) return std::nullopt;
  return Point{in_.xAxes[static_cast<std::size_t>(x->second)].coordinate,
               in_.yAxes[static_cast<std::size_t>(y->second)].coordinate};
}

std::optional<std::pair<Point, Point>> Builder::BeamEnds(const floor::BillBeam& b) const {
  const std::vector<std::string> ends = SplitDash(b.label);
  if (b.intermediateCount == 0) {
    if (ends.size() != 2) return std::nullopt;
    const auto p = Intersection(ends[0]);
    const auto q = Intersection(ends[1]);
    if (!p || !q) return std::nullopt;
    return std::make_pair(*p, *q);
  }
  // An intermediate beam: across its module, at k / (n + 1) of the module's width.
  if (ends.size() != 4) return std::nullopt;
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto p = Intersection(ends[i]);
    if (!p) return std::nullopt;
    x0 = i == 0 ? p->x : std::min(x0, p->x);
    x1 = i == 0 ? p->x : std::max(x1, p->x);
    y0 = i == 0 ? p->y : std::min(y0, p->y);
    y1 = i == 0 ? p->y : std::max(y1, p->y);
  }
  const double t =
      static_cast<double>(b.intermediateIndex) / static_cast<double>(b.intermediateCount + 1);
  if (b.alongY) {
    const double x = x0 + t * (x1 - x0);
    return std::make_pair(Point{x, y0}, Point{x, y1});
  }
  const double y = y0 + t * (y1 - y0);
  return std::make_pair(Point{x0, y}, Point{x1, y});
}

std::optional<IShape> Builder::Section(const std::string& series, const std::string& size,
                                       const std::string& who, std::string& error) const {
  std::optional<IShape> s;
  if (in_.section) s = in_.section(series, size);
  if (!s || !(s->height > 0) || !(s->width > 0)) {
    error = who + ": section " + series + " " + size + " is not in the section tables";
    return std::nullopt;
  }
  return s;
}

void Builder::CostSchedule(int project) {
  const int schedule = f_.Add(
      "IFCCOSTSCHEDULE",
      {Id("cost-schedule"), Unset(), Text("Estimate of case " + in_.caseCode), Unset(), Unset(),
       Text(std::to_string(in_.rank)), Enum("ESTIMATE"), Unset(), Unset(), Unset()});
  f_.Add("IFCRELDECLARES",
         {Id("declares"), Unset(), Unset(), Unset(), Ref(project), RefList({schedule})});
  const int areaUnit = f_.Add("IFCSIUNIT", {"*", Enum("AREAUNIT"), Unset(), Enum("SQUARE_METRE")});
  const auto item = [&](const std::string& key, const std::string& name, double perM2,
                        double total) {
    const int basis =
        f_.Add("IFCMEASUREWITHUNIT", {Typed("IFCAREAMEASURE", Real(1.0)), Ref(areaUnit)});
    const int rate = f_.Add(
        "IFCCOSTVALUE", {Text("Rate"), Unset(), Typed("IFCMONETARYMEASURE", Real(perM2)),
                         Ref(basis), Unset(), Unset(), Text("per m2"), Unset(), Unset(), Unset()});
    const int sum = f_.Add(
        "IFCCOSTVALUE", {Text("Total"), Unset(), Typed("IFCMONETARYMEASURE", Real(total)), Unset(),
                         Unset(), Unset(), Text("total"), Unset(), Unset(), Unset()});
    const int area = f_.Add("IFCQUANTITYAREA",
                            {Text("UsableArea"), Unset(), Unset(), Real(in_.usableArea), Unset()});
    return f_.Add("IFCCOSTITEM",
                  {Id("cost|" + key), Unset(), Text(name), Unset(), Unset(), Text(key),
                   Enum("NOTDEFINED"), RefList({rate, sum}), RefList({area})});
  };
  const int root = item("total", "Total", in_.totalPerM2, in_.total);
  std::vector<int> items;
  for (const CostLine& c : in_.costs) items.push_back(item(c.key, c.name, c.perM2, c.total));
  f_.Add("IFCRELNESTS", {Id("cost-nests"), Unset(), Unset(), Unset(), Ref(root), RefList(items)});
  f_.Add("IFCRELASSIGNSTOCONTROL",
         {Id("cost-assigns"), Unset(), Unset(), Unset(), RefList({root}), Unset(), Ref(schedule)});
}

std::string Builder::Build(std::string& error) {
  for (std::size_t i = 0; i < in_.xAxes.size(); ++i)
    xIndex_[base::Trim(in_.xAxes[i].label)] = static_cast<int>(i);
  for (std::size_t i = 0; i < in_.yAxes.size(); ++i)
    yIndex_[base::Trim(in_.yAxes[i].label)] = static_cast<int>(i);
  const double h = in_.storeyHeight;
  if (!(h > 0) || in_.floors < 1) {
    error = "the case has no storey height or no floor";
    return {};
  }

  // Units, contexts, project.
  std::vector<int> units = {
      f_.Add("IFCSIUNIT", {"*", Enum("LENGTHUNIT"), Unset(), Enum("METRE")}),
      f_.Add("IFCSIUNIT", {"*", Enum("AREAUNIT"), Unset(), Enum("SQUARE_METRE")}),
      f_.Add("IFCSIUNIT", {"*", Enum("VOLUMEUNIT"), Unset(), Enum("CUBIC_METRE")}),
      f_.Add("IFCSIUNIT", {"*", Enum("MASSUNIT"), Enum("KILO"), Enum("GRAM")}),
      f_.Add("IFCSIUNIT", {"*", Enum("PLANEANGLEUNIT"), Unset(), Enum("RADIAN")}),
      f_.Add("IFCSIUNIT", {"*", Enum("FORCEUNIT"), Enum("KILO"), Enum("NEWTON")}),
      f_.Add("IFCSIUNIT", {"*", Enum("FREQUENCYUNIT"), Unset(), Enum("HERTZ")}),
      f_.Add("IFCMONETARYUNIT", {Text(in_.currency)})};
  const int unitAssignment = f_.Add("IFCUNITASSIGNMENT", {RefList(units)});
  up_ = Direction(0, 0, 1);
  const int world = Axes3(0, 0, 0);
  const int model = f_.Add("IFCGEOMETRICREPRESENTATIONCONTEXT",
                           {Unset(), Text("Model"), "3", Real(1e-5), Ref(world), Unset()});
  body_ = f_.Add("IFCGEOMETRICREPRESENTATIONSUBCONTEXT",
                 {Text("Body"), Text("Model"), "*", "*", "*", "*", Ref(model), Unset(),
                  Enum("MODEL_VIEW"), Unset()});
  const int footprint = f_.Add("IFCGEOMETRICREPRESENTATIONSUBCONTEXT",
                               {Text("FootPrint"), Text("Model"), "*", "*", "*", "*", Ref(model),
                                Unset(), Enum("MODEL_VIEW"), Unset()});
  const int project =
      f_.Add("IFCPROJECT", {Id("project"), Unset(), Text(in_.projectName),
                            Text("Case " + in_.caseCode + ", priced with " + in_.priceListName +
                                 " " + in_.priceListDate),
                            Unset(), Unset(), Unset(), RefList({model}), Ref(unitAssignment)});

  const int sitePlacement = Placement(0, Axes3(0, 0, 0));
  const int site = f_.Add(
      "IFCSITE", {Id("site"), Unset(), Text("Site"), Unset(), Unset(), Ref(sitePlacement), Unset(),
                  Unset(), Enum("ELEMENT"), Unset(), Unset(), Unset(), Unset(), Unset()});
  const int buildingPlacement = Placement(sitePlacement, Axes3(0, 0, 0));
  const int building = f_.Add("IFCBUILDING", {Id("building"), Unset(), Text("Building"), Unset(),
                                              Unset(), Ref(buildingPlacement), Unset(), Unset(),
                                              Enum("ELEMENT"), Unset(), Unset(), Unset()});
  f_.Add("IFCRELAGGREGATES",
         {Id("project-site"), Unset(), Unset(), Unset(), Ref(project), RefList({site})});
  f_.Add("IFCRELAGGREGATES",
         {Id("site-building"), Unset(), Unset(), Unset(), Ref(site), RefList({building})});

  // Level 0 is the ground floor; level k the floor k storey heights above it.
  std::vector<int> storeys, storeyPlacements;
  for (int k = 0; k <= in_.floors; ++k) {
    storeyPlacements.push_back(Placement(buildingPlacement, Axes3(0, 0, k * h)));
    storeys.push_back(f_.Add(
        "IFCBUILDINGSTOREY",
        {Id("storey|" + std::to_string(k)), Unset(), Text("Level " + std::to_string(k)), Unset(),
         Unset(), Ref(storeyPlacements.back()), Unset(), Unset(), Enum("ELEMENT"), Real(k * h)}));
  }
  f_.Add("IFCRELAGGREGATES",
         {Id("building-storeys"), Unset(), Unset(), Unset(), Ref(building), RefList(storeys)});

  // The grid on the ground floor: an X axis (lettered) runs along Y, a Y axis along X.
  {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (std::size_t i = 0; i < in_.xAxes.size(); ++i) {
      x0 = i == 0 ? in_.xAxes[i].coordinate : std::min(x0, in_.xAxes[i].coordinate);
      x1 = i == 0 ? in_.xAxes[i].coordinate : std::max(x1, in_.xAxes[i].coordinate);
    }
    for (std::size_t i = 0; i < in_.yAxes.size(); ++i) {
      y0 = i == 0 ? in_.yAxes[i].coordinate : std::min(y0, in_.yAxes[i].coordinate);
      y1 = i == 0 ? in_.yAxes[i].coordinate : std::max(y1, in_.yAxes[i].coordinate);
    }
    const double margin = 1.0;
    std::vector<int> u, v, curves;
    for (const GridAxis& a : in_.xAxes) {
      const int line =
          f_.Add("IFCPOLYLINE",
                 {RefList({Point2(a.coordinate, y0 - margin), Point2(a.coordinate, y1 + margin)})});
      curves.push_back(line);
      u.push_back(f_.Add("IFCGRIDAXIS", {Text(base::Trim(a.label)), Ref(line), Enum("T")}));
    }
    for (const GridAxis& a : in_.yAxes) {
      const int line =
          f_.Add("IFCPOLYLINE",
                 {RefList({Point2(x0 - margin, a.coordinate), Point2(x1 + margin, a.coordinate)})});
      curves.push_back(line);
      v.push_back(f_.Add("IFCGRIDAXIS", {Text(base::Trim(a.label)), Ref(line), Enum("T")}));
    }
    const int set = f_.Add("IFCGEOMETRICCURVESET", {RefList(curves)});
    const int shape = f_.Add("IFCSHAPEREPRESENTATION", {Ref(footprint), Text("FootPrint"),
                                                        Text("GeometricCurveSet"), RefList({set})});
    const int rep = f_.Add("IFCPRODUCTDEFINITIONSHAPE", {Unset(), Unset(), RefList({shape})});
    const int grid =
        f_.Add("IFCGRID", {Id("grid"), Unset(), Text("Grid"), Unset(), Unset(),
                           Ref(Placement(storeyPlacements[0], Axes3(0, 0, 0))), Ref(rep),
                           RefList(u), RefList(v), Unset(), Enum("RECTANGULAR")});
    Contain(storeys[0], grid);
  }

  // Beams: the bill's beams on every floor, the top of the steel at the floor's level.
  for (const floor::BillBeam& b : in_.bill.beams) {
    const std::string who =
        "beam " + b.label +
        (b.intermediateCount > 0 ? " " + std::to_string(b.intermediateIndex) : "");
    const auto ends = BeamEnds(b);
    if (!ends) {
      error = who + ": its ends are not on the grid";
      return {};
    }
    if (b.parts.empty()) {
      error = who + ": no section";
      return {};
    }
    // A cellular beam (two tees) is drawn with the flanges and web of its upper tee, as
    // deep as it was designed.
    const floor::BillPart& part = b.parts.front();
    auto section = Section(part.series, part.size, who, error);
    if (!section) return {};
    if (const auto depth = in_.cellularDepth.find(b.slot);
        b.parts.size() > 1 && depth != in_.cellularDepth.end() && depth->second > 0) {
      section->height = depth->second;
    }
    const double dx = ends->second.x - ends->first.x, dy = ends->second.y - ends->first.y;
    const double run = std::hypot(dx, dy);
    if (!(run > 0)) {
      error = who + ": its ends are one point";
      return {};
    }
    const std::string profileName =
        part.series + " " + part.size +
        (b.parts.size() > 1 ? " / " + b.parts[1].series + " " + b.parts[1].size : std::string());
    const int profile = IProfile(profileName, *section);
    const int shape = Body(profile, run);
    const bool plates = b.beamType == "TVR" || b.beamType == "TVS";
    double massPerMetre = 0;
    for (const floor::BillPart& p : b.parts) massPerMetre += D(p.massPerMetre);
    for (int k = 1; k <= in_.floors; ++k) {
      const std::string key = "beam|" + std::to_string(b.slot) + "|" + std::to_string(k);
      const int axis = Direction(dx / run, dy / run, 0);
      const int ref = Direction(-dy / run, dx / run, 0);
      const int place =
          Placement(storeyPlacements[static_cast<std::size_t>(k)],
                    Axes3(ends->first.x, ends->first.y, -section->height / 2000, axis, ref));
      const int beam =
          f_.Add("IFCBEAM", {Id(key), Unset(), Text(who), Text(profileName + " " + part.grade),
                             Text(b.beamType), Ref(place), Ref(shape), Text(std::to_string(b.slot)),
                             Enum("BEAM")});
      Contain(storeys[static_cast<std::size_t>(k)], beam);
      Associate("S" + part.grade, beam);
      Quantities(beam, key, "Qto_BeamBaseQuantities",
                 {{"IFCQUANTITYLENGTH", "Length", D(b.length)},
                  {"IFCQUANTITYAREA", "CrossSectionArea", massPerMetre / kSteelDensity},
                  {"IFCQUANTITYVOLUME", "GrossVolume", D(b.mass) / kSteelDensity},
                  {"IFCQUANTITYWEIGHT", "GrossWeight", D(b.mass)}});
      Properties p;
      p.Label("Label", b.label);
      p.Int("Slot", b.slot);
      p.Label("BeamType", b.beamType);
      p.Label("Series", part.series);
      p.Label("Size", part.size);
      p.Label("Grade", part.grade);
      if (b.parts.size() > 1) {
        p.Label("LowerSeries", b.parts[1].series);
        p.Label("LowerSize", b.parts[1].size);
        p.Label("LowerGrade", b.parts[1].grade);
      }
      p.Real("MassPerMetre", "IFCREAL", massPerMetre);
      p.Real("OverallDepth", "IFCPOSITIVELENGTHMEASURE", std::round(section->height * 1e4) / 1e7);
      p.Real("BracingMass", "IFCMASSMEASURE", D(b.bracingMass));
      p.Int("Studs", b.studCount);
      p.Bool("Composite", b.composite);
      p.Bool("Propped", b.propped);
      p.Bool("Precambered", b.precambered);
      p.Real("SlabThickness", "IFCPOSITIVELENGTHMEASURE",
             D(b.slabThickness) > 0 ? D(b.slabThickness) : 0);
      p.Label("GoverningTable", b.tableName);
      p.Label("GoverningCheck", b.check);
      p.Real("Demand", "IFCREAL", D(b.demand));
      p.Real("Capacity", "IFCREAL", D(b.capacity));
      p.Label("DemandUnit", b.beamKind == 1 || b.beamKind == 2 ? "kN" : "kN/m");
      p.Real("NaturalFrequency", "IFCFREQUENCYMEASURE", D(b.naturalFrequency));
      p.Real("Cost", "IFCMONETARYMEASURE", b.cost.ToDouble());
      if (const auto c = Carbon(D(b.mass), plates)) p.Real("Carbon", "IFCREAL", *c);
      PropertySet(beam, key, p);
    }
  }

  // Slabs: the module's slab on every floor, on top of the beams.
  for (const floor::BillSlab& s : in_.bill.slabs) {
    const std::vector<std::string> corners = SplitDash(s.name);
    std::vector<Point> points;
    for (const std::string& c : corners) {
      if (const auto p = Intersection(c)) points.push_back(*p);
    }
    if (points.size() != 4) {
      error = "slab " + s.name + ": its corners are not on the grid";
      return {};
    }
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Point& p : points) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    const int centre =
        f_.Add("IFCAXIS2PLACEMENT2D", {Ref(Point2((x0 + x1) / 2, (y0 + y1) / 2)), Unset()});
    const int profile = f_.Add("IFCRECTANGLEPROFILEDEF", {Enum("AREA"), Text(s.name), Ref(centre),
                                                          Real(x1 - x0), Real(y1 - y0)});
    const int shape = Body(profile, D(s.thickness));
    for (int k = 1; k <= in_.floors; ++k) {
      const std::string key = "slab|" + std::to_string(s.module) + "|" + std::to_string(k);
      const int place = Placement(storeyPlacements[static_cast<std::size_t>(k)], Axes3(0, 0, 0));
      const int slab =
          f_.Add("IFCSLAB", {Id(key), Unset(), Text("Slab " + s.name),
                             Text("slab kind " + std::to_string(s.kind)),
                             Text("kind " + std::to_string(s.kind)), Ref(place), Ref(shape),
                             Text(std::to_string(s.module)), Enum("FLOOR")});
      Contain(storeys[static_cast<std::size_t>(k)], slab);
      Associate("Concrete", slab);
      Quantities(slab, key, "Qto_SlabBaseQuantities",
                 {{"IFCQUANTITYLENGTH", "Width", D(s.thickness)},
                  {"IFCQUANTITYAREA", "GrossArea", D(s.area)},
                  {"IFCQUANTITYVOLUME", "GrossVolume", D(s.area) * D(s.thickness)},
                  {"IFCQUANTITYWEIGHT", "GrossWeight", D(s.mass)}});
      Properties p;
      p.Label("Module", s.name);
      p.Int("Kind", s.kind);
      p.Real("Thickness", "IFCPOSITIVELENGTHMEASURE", D(s.thickness));
      p.Real("Cost", "IFCMONETARYMEASURE", s.cost.ToDouble());
      PropertySet(slab, key, p);
    }
  }

  // Columns: one piece per storey with that storey's section; the stack's cost shared by
  // mass, the last piece taking what the rounding leaves.
  for (const floor::BillColumn& c : in_.bill.columns) {
    const auto at = Intersection(c.label);
    if (!at) {
      error = "column " + c.label + ": not on the grid";
      return {};
    }
    base::Currency shared;
    for (std::size_t j = 0; j < c.storeys.size(); ++j) {
      const floor::BillStorey& st = c.storeys[j];
      const std::string who = "column " + c.label + " storey " + std::to_string(j + 1);
      const auto [series, size] = ColumnSeriesAndSize(st.section);
      const auto section = Section(series, size, who, error);
      if (!section) return {};
      const std::size_t level = std::min<std::size_t>(j, storeys.size() - 1);
      const std::string key = "column|" + c.label + "|" + std::to_string(j + 1);
      const double below = static_cast<double>(j) - static_cast<double>(level);
      const int place = Placement(storeyPlacements[level],
                                  Axes3(at->x, at->y, below * h, up_, Direction(1, 0, 0)));
      const int shape = Body(IProfile(st.section, *section), h);
      const int column = f_.Add("IFCCOLUMN", {Id(key), Unset(), Text(who), Text(st.section),
                                              Text(c.perimeter ? "perimeter" : "inner"), Ref(place),
                                              Ref(shape), Text(c.label), Enum("COLUMN")});
      Contain(storeys[level], column);
      const std::string& grade = in_.columnGrade;
      Associate(grade.empty() ? "Steel" : "S" + grade, column);
      const double mass = D(st.massPerMetre) * h;
      Quantities(column, key, "Qto_ColumnBaseQuantities",
                 {{"IFCQUANTITYLENGTH", "Length", h},
                  {"IFCQUANTITYAREA", "CrossSectionArea", D(st.massPerMetre) / kSteelDensity},
                  {"IFCQUANTITYVOLUME", "GrossVolume", mass / kSteelDensity},
                  {"IFCQUANTITYWEIGHT", "GrossWeight", mass}});
      base::Currency cost;
      if (j + 1 == c.storeys.size()) {
        cost = c.cost - shared;
      } else if (D(c.mass) > 0) {
        cost = base::Currency::FromDouble(c.cost.ToDouble() * mass / D(c.mass));
      }
      shared = shared + cost;
      Properties p;
      p.Label("Label", c.label);
      p.Int("Storey", static_cast<long long>(j + 1));
      p.Label("Series", series);
      p.Label("Size", size);
      p.Label("Section", st.section);
      p.Label("Grade", grade);
      p.Real("MassPerMetre", "IFCREAL", D(st.massPerMetre));
      p.Real("Demand", "IFCFORCEMEASURE", D(st.designLoad));
      p.Bool("Perimeter", c.perimeter);
      bool splice = false;
      for (const int s : c.spliceLevels) splice = splice || s == static_cast<int>(j + 1);
      p.Bool("Splice", splice);
      p.Real("Cost", "IFCMONETARYMEASURE", cost.ToDouble());
      p.Real("StackCost", "IFCMONETARYMEASURE", c.cost.ToDouble());
      if (const auto carbon = Carbon(mass, false)) p.Real("Carbon", "IFCREAL", *carbon);
      PropertySet(column, key, p);
    }
  }

  // Pad footings under the columns, their top at the ground floor.
  for (const PadFooting& pad : in_.footings) {
    const auto at = Intersection(pad.column);
    if (!at) {
      error = "footing of column " + pad.column + ": not on the grid";
      return {};
    }
    const std::string key = "footing|" + pad.column;
    const int place = Placement(storeyPlacements[0], Axes3(at->x, at->y, -pad.height));
    const int shape = Body(RectProfile("pad " + pad.column, pad.width, pad.width), pad.height);
    const int footing =
        f_.Add("IFCFOOTING", {Id(key), Unset(), Text("Footing " + pad.column), Unset(), Unset(),
                              Ref(place), Ref(shape), Text(pad.column), Enum("PAD_FOOTING")});
    Contain(storeys[0], footing);
    Associate("Concrete", footing);
    Quantities(footing, key, "Qto_FootingBaseQuantities",
               {{"IFCQUANTITYLENGTH", "Length", pad.width},
                {"IFCQUANTITYLENGTH", "Width", pad.width},
                {"IFCQUANTITYLENGTH", "Height", pad.height},
                {"IFCQUANTITYVOLUME", "GrossVolume", pad.concrete}});
    Properties p;
    p.Label("Column", pad.column);
    p.Real("Reinforcement", "IFCMASSMEASURE", pad.steel);
    PropertySet(footing, key, p);
  }

  for (const auto& [storey, elements] : contained_) {
    f_.Add("IFCRELCONTAINEDINSPATIALSTRUCTURE", {Id("contains|" + std::to_string(storey)), Unset(),
                                                 Unset(), Unset(), RefList(elements), Ref(storey)});
  }
  for (const auto& [name, elements] : materialUsers_) {
    const bool steel = name != "Concrete";
    const int material =
        f_.Add("IFCMATERIAL", {Text(name), Unset(), Text(steel ? "Steel" : "Concrete")});
    f_.Add("IFCRELASSOCIATESMATERIAL",
           {Id("material|" + name), Unset(), Unset(), Unset(), RefList(elements), Ref(material)});
  }
  CostSchedule(project);

  step::StepHeader header;
  header.description = "ViewDefinition [DesignTransferView]";
  header.fileName = in_.projectName;
  header.timeStamp = in_.timeStamp;
  header.preprocessor = "QEL " QEL_VERSION;
  header.originatingSystem = "QEL";
  header.schema = "IFC4";
  return f_.Write(header);
}

}  // namespace

std::pair<std::string, std::string> ColumnSeriesAndSize(const std::string& fullName) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : fullName + " ") {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (words.size() < 2) return {};
  const std::string& family = words[0];
  if (family != "HE" && family != "JW" && family != "JK") return {};
  std::string series = family;
  std::size_t last = words.size();
  const std::string& tail = words.back();
  if (words.size() > 2 && tail.size() == 1 && std::isalpha(static_cast<unsigned char>(tail[0])) &&
      tail != "x") {
    series += tail;
    --last;
  }
  std::string size;
  for (std::size_t i = 1; i < last; ++i) size += words[i];
  return {series, size};
}

std::string IfcModelText(const IfcCase& input, std::string& error) {
  error.clear();
  Builder builder(input);
  return builder.Build(error);
}

}  // namespace qel::ifcexport
