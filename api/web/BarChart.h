// A grouped bar chart drawn on the server as inline SVG: one group per row (a student), one bar per
// series (a subject) in the series' colour, a 0..100 % scale and a legend. Every label is escaped.
#pragma once

#include <string>
#include <vector>

namespace kampus::api::web {

struct BarGroup {
    std::string label;
    std::vector<double> values;  // one per series, in percent; above 100 is drawn at the top
};

std::string groupedBarChartSvg(const std::string& title, const std::vector<std::string>& series,
                               const std::vector<BarGroup>& groups);

}  // namespace kampus::api::web
