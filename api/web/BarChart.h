// A grouped bar chart drawn on the server as inline SVG: one group per row (a student), one bar per
// series (a subject) in the series' colour, a scale (0..100 % unless told) and a legend. Every label
// is escaped.
#pragma once

#include <string>
#include <vector>

namespace kampus::api::web {

struct BarGroup {
    std::string label;
    std::vector<double> values;  // one per series, in the scale's unit; above its top is drawn at the top
};

// The value at the top of the chart and the unit written after the scale's figures (lines at each
// quarter, so a top divisible by 4 keeps them whole).
struct BarScale {
    double top = 100;
    std::string unit = "%";
};

std::string groupedBarChartSvg(const std::string& title, const std::vector<std::string>& series,
                               const std::vector<BarGroup>& groups, const BarScale& scale = {});

}  // namespace kampus::api::web
