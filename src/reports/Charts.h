// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Charts drawn by code into the report pages: SVG pictures embedded in the page as data
// URLs of <img> tags, which the report windows' view, a browser, print and the saved
// documents all show.

#include <string>
#include <string_view>
#include <vector>

namespace qel::reports {

/// An SVG picture and its size in pixels.
struct Chart {
  std::string svg;
  int width = 0, height = 0;
};

/// One bar of a stacked bar chart: its label and the value of every segment.
struct StackedBar {
  std::string label;
  std::vector<double> values;
};

/// Horizontal stacked bars, one per bar in the order given, on a common scale from 0 to
/// the largest total (negative values are drawn as 0); each bar's total written after it
/// with two decimals and `unit`; a legend of the segment names (texts are UTF-8) under the bars.
Chart StackedBarsChart(const std::vector<StackedBar>& bars,
                       const std::vector<std::string>& segmentNames, std::string_view unit);

/// A point of a scatter chart; `marked` points are drawn as squares in another colour.
struct ChartPoint {
  std::string label;
  double x = 0, y = 0;
  bool marked = false;
};

/// Points on axes from round values at or below the smallest to at or above the largest
/// coordinates, each point labelled; the axis titles under and beside the axes.
Chart ScatterChart(const std::vector<ChartPoint>& points, std::string_view xTitle,
                   std::string_view yTitle);

/// One row of a tornado chart: the value with its driver lowered and raised.
struct TornadoRow {
  std::string label;
  double low = 0, high = 0;
};

/// A tornado chart around `base`: one row per driver in the order given, a bar from `base`
/// to each end (the lowered end in one colour, the raised end in another), each end's value
/// written beside it with two decimals; the axis runs `halfRange` either side of `base`
/// (at least as far as the furthest end) with `title` above the rows and the legend
/// `lowName`, `highName` under them (texts are UTF-8).
Chart TornadoChart(const std::vector<TornadoRow>& rows, double base, double halfRange,
                   std::string_view title, std::string_view lowName, std::string_view highName);

/// `bytes` in base 64 (RFC 4648, with padding).
std::string Base64(std::string_view bytes);

/// The <img> tag that shows `chart` from a data URL, with its size and `alt` (escaped).
std::string ChartImage(const Chart& chart, std::string_view alt);

}  // namespace qel::reports
