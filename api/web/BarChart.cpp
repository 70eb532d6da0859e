/*
 * Lays out the chart from fixed measures and appends the SVG text piece by piece: grid and scale,
 * then the bars of each group with their labels, then the base line and the legend. SVG's y axis
 * grows downwards, so heights are subtracted from the baseline. Later elements are painted over
 * earlier ones, which is why the grid comes first.
 */
#include "api/web/BarChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "api/web/Html.h"

namespace kampus::api::web {
namespace {

constexpr std::array<const char*, 8> kColours = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728",
                                                 "#9467bd", "#8c564b", "#e377c2", "#17becf"};
constexpr double kBarWidth = 24, kGroupGap = 32, kLeft = 56, kTop = 40, kPlotHeight = 220, kLabelRoom = 90;

std::string number(double v) {
    char out[32];
    std::snprintf(out, sizeof out, "%.1f", v);
    return out;
}

}  // namespace

std::string groupedBarChartSvg(const std::string& title, const std::vector<std::string>& series,
                               const std::vector<BarGroup>& groups, const BarScale& scale) {
    const double groupWidth = double(std::max<std::size_t>(series.size(), 1)) * kBarWidth;
    // Three series and two groups need 2 * (72 + 32) + 32 = 240, so the minimum of 300 applies.
    const double plotWidth = std::max(300.0, double(groups.size()) * (groupWidth + kGroupGap) + kGroupGap);
    const double legendTop = kTop + kPlotHeight + kLabelRoom;
    // The 22 per series is the legend's row height and must match the step in the legend loop.
    const double height = legendTop + 22.0 * double(series.size()) + 10;
    const double width = kLeft + plotWidth + 20;
    const double baseline = kTop + kPlotHeight;

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" role=\"img\" width=\"" +
                      number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) + " " +
                      number(height) + "\" aria-label=\"" + escape(title) + "\">\n";
    svg += "<title>" + escape(title) + "</title>\n";
    // The scale: lines every quarter of it.
    for (int p = 0; p <= 100; p += 25) {
        const double y = baseline - kPlotHeight * p / 100.0;
        svg += "<line x1=\"" + number(kLeft) + "\" y1=\"" + number(y) + "\" x2=\"" + number(kLeft + plotWidth) +
               "\" y2=\"" + number(y) + "\" stroke=\"#d8dee4\"/>\n";
        // Figures are rounded to whole numbers: a top of 10 labels its first quarter, 2.5, as 3.
        svg += "<text x=\"" + number(kLeft - 6) + "\" y=\"" + number(y + 4) +
               "\" font-size=\"11\" text-anchor=\"end\">" + std::to_string(std::lround(scale.top * p / 100.0)) +
               escape(scale.unit) + "</text>\n";
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const double x0 = kLeft + kGroupGap + double(g) * (groupWidth + kGroupGap);
        for (std::size_t s = 0; s < series.size(); ++s) {
            // A group with fewer values than series gets 0 for the rest.
            const double value = s < groups[g].values.size() ? groups[g].values[s] : 0.0;
            // Half of the top gives a height of 110. Values outside the scale are clamped for
            // drawing only; the figure and tooltip still show the real one. The check on top
            // avoids a division by zero.
            const double h = scale.top > 0 ? kPlotHeight * std::clamp(value, 0.0, scale.top) / scale.top : 0.0;
            const double x = x0 + double(s) * kBarWidth;
            // Two units less than the slot leave a gap between neighbouring bars. Colours repeat
            // from the ninth series on.
            svg += "<rect class=\"bar\" data-group=\"" + escape(groups[g].label) + "\" data-series=\"" +
                   escape(series[s]) + "\" x=\"" + number(x) + "\" y=\"" + number(baseline - h) + "\" width=\"" +
                   number(kBarWidth - 2) + "\" height=\"" + number(h) + "\" fill=\"" + kColours[s % kColours.size()] +
                   "\"><title>" + escape(groups[g].label) + " - " + escape(series[s]) + ": " + number(value) +
                   escape(scale.unit) + "</title></rect>\n";
            // The figure above the bar, so a 0 % bar still shows.
            svg += "<text x=\"" + number(x + (kBarWidth - 2) / 2) + "\" y=\"" + number(baseline - h - 4) +
                   "\" font-size=\"9\" text-anchor=\"middle\">" + std::to_string(std::lround(value)) +
                   "</text>\n";
        }
        const double cx = x0 + groupWidth / 2;
        // The text ends at the group's middle and is turned around that same point, so long names
        // run down to the left, into the space kLabelRoom keeps above the legend.
        svg += "<text x=\"" + number(cx) + "\" y=\"" + number(baseline + 14) +
               "\" font-size=\"11\" text-anchor=\"end\" transform=\"rotate(-35 " + number(cx) + " " +
               number(baseline + 14) + ")\">" + escape(groups[g].label) + "</text>\n";
    }
    // Drawn after the bars so that their lower edges do not cover it.
    svg += "<line x1=\"" + number(kLeft) + "\" y1=\"" + number(baseline) + "\" x2=\"" + number(kLeft + plotWidth) +
           "\" y2=\"" + number(baseline) + "\" stroke=\"#5b6876\"/>\n";
    for (std::size_t s = 0; s < series.size(); ++s) {
        const double y = legendTop + 22.0 * double(s);
        // Same colour index as the bars; the two must change together or the legend names the
        // wrong series.
        svg += "<rect x=\"" + number(kLeft) + "\" y=\"" + number(y) + "\" width=\"14\" height=\"14\" fill=\"" +
               kColours[s % kColours.size()] + "\"/>\n";
        svg += "<text x=\"" + number(kLeft + 20) + "\" y=\"" + number(y + 12) + "\" font-size=\"12\">" +
               escape(series[s]) + "</text>\n";
    }
    return svg + "</svg>";
}

}  // namespace kampus::api::web
