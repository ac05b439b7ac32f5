// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/Charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "reports/HtmlPage.h"

namespace qel::reports {

namespace {

constexpr const char* kPalette[] = {"#4e79a7", "#f28e2b", "#e15759", "#76b7b2",
                                    "#59a14f", "#edc948", "#b07aa1", "#ff9da7",
                                    "#9c755f", "#bab0ac", "#86bcb6", "#d37295"};
constexpr int kFontSize = 11;

std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string s = text;
  if (s.ends_with(".0")) s.resize(s.size() - 2);
  return s;
}

/// Text in an SVG element: &, < and > as entities (quotes too, for attributes).
std::string Xml(std::string_view text) {
  return EscapeHtml(text);
}

std::string Text(double x, double y, std::string_view text, std::string_view anchor = "start") {
  return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + std::string(anchor) +
         "\">" + Xml(text) + "</text>";
}

std::string Rect(double x, double y, double w, double h, std::string_view fill) {
  return "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
         Num(h) + "\" fill=\"" + std::string(fill) + "\"/>";
}

std::string Line(double x1, double y1, double x2, double y2, std::string_view stroke) {
  return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" +
         Num(y2) + "\" stroke=\"" + std::string(stroke) + "\"/>";
}

/// A rough width of a text at the chart's font size (no font metrics are at hand).
double TextWidth(std::string_view text) {
  std::size_t characters = 0;
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 0.6 * kFontSize * static_cast<double>(characters);
}

std::string Open(int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\" font-family=\"Arial, sans-serif\" font-size=\"" +
         std::to_string(kFontSize) + "\">" + Rect(0, 0, width, height, "#ffffff");
}

/// A round step for an axis from `low` to `high` with about five divisions.
double Step(double low, double high) {
  const double range = high - low;
  if (!(range > 0.0)) return 1.0;
  const double raw = range / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0}) {
    if (raw <= m * power) return m * power;
  }
  return 10.0 * power;
}

struct Axis {
  double low = 0, high = 1, step = 1;
};

/// An axis around [low, high] with round ends; a single value gets room around it.
Axis AxisOf(double low, double high) {
  if (!(high > low)) {
    const double pad = std::max(1.0, std::fabs(low) * 0.1);
    low -= pad;
    high += pad;
  }
  Axis axis;
  axis.step = Step(low, high);
  axis.low = std::floor(low / axis.step) * axis.step;
  axis.high = std::ceil(high / axis.step) * axis.step;
  return axis;
}

}  // namespace

Chart StackedBarsChart(const std::vector<StackedBar>& bars,
                       const std::vector<std::string>& segmentNames, std::string_view unit) {
  constexpr int kBar = 16, kGap = 6, kTop = 10, kPlot = 460;
  double labelWidth = 40;
  double largest = 0;
  for (const StackedBar& bar : bars) {
    labelWidth = std::max(labelWidth, TextWidth(bar.label) + 10);
    double total = 0;
    for (const double v : bar.values) total += std::max(0.0, v);
    largest = std::max(largest, total);
  }
  const double scale = largest > 0.0 ? kPlot / largest : 0.0;
  const int legendRows = static_cast<int>((segmentNames.size() + 2) / 3);
  const int barsHeight = static_cast<int>(bars.size()) * (kBar + kGap);
  const int width = static_cast<int>(labelWidth) + kPlot + 130;
  const int height = kTop + barsHeight + 10 + legendRows * 18 + 6;
  std::string svg = Open(width, height);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const double y = kTop + static_cast<double>(i) * (kBar + kGap);
    svg += Text(labelWidth - 6, y + kBar - 4, bars[i].label, "end");
    double x = labelWidth;
    double total = 0;
    for (std::size_t s = 0; s < bars[i].values.size(); ++s) {
      const double v = std::max(0.0, bars[i].values[s]);
      if (v > 0.0) svg += Rect(x, y, v * scale, kBar, kPalette[s % std::size(kPalette)]);
      x += v * scale;
      total += v;
    }
    char written[32];
    std::snprintf(written, sizeof written, "%.2f", total);
    svg += Text(x + 4, y + kBar - 4, std::string(written) + " " + std::string(unit));
  }
  svg += Line(labelWidth, kTop - 2, labelWidth, kTop + barsHeight - kGap + 2, "#333333");
  const double legendTop = kTop + barsHeight + 10;
  const double column = (width - 20) / 3.0;
  for (std::size_t s = 0; s < segmentNames.size(); ++s) {
    const double x = 10 + static_cast<double>(s % 3) * column;
    const double y = legendTop + static_cast<double>(s / 3) * 18;
    svg += Rect(x, y, 12, 12, kPalette[s % std::size(kPalette)]);
    svg += Text(x + 16, y + 10, segmentNames[s]);
  }
  return {svg + "</svg>", width, height};
}

Chart ScatterChart(const std::vector<ChartPoint>& points, std::string_view xTitle,
                   std::string_view yTitle) {
  constexpr int kLeft = 70, kRight = 30, kTop = 15, kBottom = 50, kPlotW = 480, kPlotH = 280;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ChartPoint& p = points[i];
    xmin = i == 0 ? p.x : std::min(xmin, p.x);
    xmax = i == 0 ? p.x : std::max(xmax, p.x);
    ymin = i == 0 ? p.y : std::min(ymin, p.y);
    ymax = i == 0 ? p.y : std::max(ymax, p.y);
  }
  const Axis ax = AxisOf(xmin, xmax);
  const Axis ay = AxisOf(ymin, ymax);
  const auto px = [&](double x) { return kLeft + (x - ax.low) / (ax.high - ax.low) * kPlotW; };
  const auto py = [&](double y) {
    return kTop + kPlotH - (y - ay.low) / (ay.high - ay.low) * kPlotH;
  };
  const int width = kLeft + kPlotW + kRight;
  const int height = kTop + kPlotH + kBottom;
  std::string svg = Open(width, height);
  for (double x = ax.low; x <= ax.high + ax.step / 2; x += ax.step) {
    svg += Line(px(x), kTop, px(x), kTop + kPlotH, "#dddddd");
    svg += Text(px(x), kTop + kPlotH + 14, Num(x), "middle");
  }
  for (double y = ay.low; y <= ay.high + ay.step / 2; y += ay.step) {
    svg += Line(kLeft, py(y), kLeft + kPlotW, py(y), "#dddddd");
    svg += Text(kLeft - 4, py(y) + 4, Num(y), "end");
  }
  svg += Line(kLeft, kTop + kPlotH, kLeft + kPlotW, kTop + kPlotH, "#333333");
  svg += Line(kLeft, kTop, kLeft, kTop + kPlotH, "#333333");
  svg += Text(kLeft + kPlotW / 2.0, height - 10, xTitle, "middle");
  svg += "<text x=\"14\" y=\"" + Num(kTop + kPlotH / 2.0) + "\" text-anchor=\"middle\" " +
         "transform=\"rotate(-90 14 " + Num(kTop + kPlotH / 2.0) + ")\">" + Xml(yTitle) + "</text>";
  for (const ChartPoint& p : points) {
    const double x = px(p.x), y = py(p.y);
    if (p.marked) {
      svg += Rect(x - 5, y - 5, 10, 10, "#e15759");
    } else {
      svg += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"4\" fill=\"#4e79a7\"/>";
    }
    svg += Text(x + 7, y - 5, p.label);
  }
  return {svg + "</svg>", width, height};
}

Chart TornadoChart(const std::vector<TornadoRow>& rows, double base, double halfRange,
                   std::string_view title, std::string_view lowName, std::string_view highName) {
  constexpr int kBar = 14, kGap = 6, kTop = 34, kHalf = 170, kEnds = 60;
  double labelWidth = 40;
  double reach = std::max(halfRange, 0.0);
  for (const TornadoRow& row : rows) {
    labelWidth = std::max(labelWidth, TextWidth(row.label) + 10);
    reach = std::max({reach, std::fabs(row.low - base), std::fabs(row.high - base)});
  }
  if (!(reach > 0.0)) reach = 1.0;
  const double scale = kHalf / reach;
  const double centre = labelWidth + kEnds + kHalf;
  const int rowsHeight = static_cast<int>(rows.size()) * (kBar + kGap);
  const int width = static_cast<int>(centre + kHalf + kEnds + 10);
  const int height = kTop + rowsHeight + 40;
  const auto written = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return std::string(text);
  };
  std::string svg = Open(width, height);
  svg += Text(10, 14, title);
  svg += Text(centre, kTop - 6, written(base), "middle");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TornadoRow& row = rows[i];
    const double y = kTop + static_cast<double>(i) * (kBar + kGap);
    svg += Text(labelWidth - 6, y + kBar - 3, row.label, "end");
    const double ends[2] = {row.low, row.high};
    const char* const colours[2] = {kPalette[0], kPalette[1]};
    for (int side = 0; side < 2; ++side) {
      const double x = centre + (ends[side] - base) * scale;
      const double left = std::min(x, centre), right = std::max(x, centre);
      if (right - left > 0.0) svg += Rect(left, y, right - left, kBar, colours[side]);
    }
    // Each end's value on its own side of the centre line; an end that stays at the base
    // is written at the line.
    const double lowX = centre + (row.low - base) * scale;
    const double highX = centre + (row.high - base) * scale;
    svg += Text(std::min(lowX, centre) - 4, y + kBar - 3, written(row.low), "end");
    svg += Text(std::max(highX, centre) + 4, y + kBar - 3, written(row.high));
  }
  svg += Line(centre, kTop - 2, centre, kTop + rowsHeight - kGap + 2, "#333333");
  const double legendTop = kTop + rowsHeight + 12;
  svg += Rect(10, legendTop, 12, 12, kPalette[0]);
  svg += Text(26, legendTop + 10, lowName);
  const double second = 26 + TextWidth(lowName) + 24;
  svg += Rect(second, legendTop, 12, 12, kPalette[1]);
  svg += Text(second + 16, legendTop + 10, highName);
  return {svg + "</svg>", width, height};
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t block = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      block = (block << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0U);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      out += k <= n ? kDigits[(block >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return out;
}

std::string ChartImage(const Chart& chart, std::string_view alt) {
  return "<img class=chart src=\"data:image/svg+xml;base64," + Base64(chart.svg) +
         "\" width=" + std::to_string(chart.width) + " height=" + std::to_string(chart.height) +
         " alt=\"" + EscapeHtml(alt) + "\">";
}

}  // namespace qel::reports
