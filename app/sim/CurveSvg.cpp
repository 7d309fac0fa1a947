/*
 * Draws a study's table as SVG text: two panels with the same level axis, the win rate above and
 * the mean duration below. ToSvg first goes through the rows to group them by skill and to find
 * the level range and the longest duration, since the axes depend on these. It then writes the
 * elements in painting order, because later SVG elements cover earlier ones. A skill's place in
 * the order of first appearance picks its colour in both panels and in the legend.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "app/sim/SimStudy.h"

namespace app::sim {

namespace {

// Layout in SVG user units. The right margin is wide because the legend stands in it; the plot
// itself gets 900 - 70 - 150 = 680.
constexpr double kWidth = 900, kPanelHeight = 260, kLeft = 70, kRight = 150, kTop = 50, kGap = 60;
const char* const kColors[] = {"#d6336c", "#1c7ed6", "#2b8a3e", "#f08c00", "#7048e8", "#0c8599"};

std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Meant for text between tags: quotes pass through unchanged, so the result does not suit an
// attribute value.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

/// A round step for about `ticks` ticks over `span`.
double NiceStep(double span, int ticks) {
    // For a span of 47 and 5 ticks the raw step is 9.4 and the magnitude 1, and the first multiple
    // that is not smaller is 10. The span must be above 0 for the logarithm to be finite.
    const double raw = span / ticks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * magnitude) return m * magnitude;
    // A fallback for rounding in log10 or pow that leaves the raw step just above ten magnitudes.
    return 10 * magnitude;
}

// One plot: its top edge and a y axis from 0 to maxY with a grid line every yStep.
struct Panel {
    double top;
    std::string label;
    double maxY;
    double yStep;
    std::string unit;
};

}  // namespace

std::string ToSvg(const Table& table, const std::string& title) {
    std::vector<float> skills;
    std::map<float, std::vector<const LevelRow*>> bySkill;
    int firstLevel = 1 << 30, lastLevel = 0;
    // Starting at 1 keeps the duration axis from having no height when the durations are all 0,
    // and gives NiceStep a positive span.
    double longest = 1;
    for (const LevelRow& r : table) {
        // The map sorts by skill value, so the order of first appearance is kept separately.
        if (!bySkill.count(r.skill)) skills.push_back(r.skill);
        bySkill[r.skill].push_back(&r);
        firstLevel = std::min(firstLevel, r.level);
        lastLevel = std::max(lastLevel, r.level);
        longest = std::max(longest, r.MeanSeconds());
    }
    if (table.empty()) firstLevel = lastLevel = 1;
    const double plotWidth = kWidth - kLeft - kRight;
    const double height = kTop + 2 * kPanelHeight + kGap + 50;
    // At least 1, so that a study of a single level does not divide by zero in x(); its points
    // then stand at the left edge.
    const double levelSpan = std::max(1, lastLevel - firstLevel);
    auto x = [&](int level) { return kLeft + plotWidth * (level - firstLevel) / levelSpan; };

    const double secondsStep = NiceStep(longest, 5);
    // The duration axis ends on a whole step: a longest mean of 47 s gives steps of 10 and a top
    // of 50.
    const Panel panels[] = {
        {kTop, "win rate", 100, 20, "%"},
        {kTop + kPanelHeight + kGap, "duration", std::ceil(longest / secondsStep) * secondsStep, secondsStep, "s"},
    };

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height << "\" viewBox=\"0 0 "
        << kWidth << ' ' << height << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg << "<text x=\"" << kLeft << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">" << Escape(title) << "</text>\n";
    // Levels are whole numbers, so a step below 1 is raised to 1. Levels 1 to 30 give a raw step
    // of 2.9, rounded up to 5, and labels at 1, 6, 11 and so on.
    const double levelStep = std::max(1.0, NiceStep(levelSpan, 10));
    for (int p = 0; p < 2; ++p) {
        const Panel& panel = panels[p];
        // SVG's y grows downwards, hence the 1 - v / maxY: in the first panel 100 % lies at 50 and
        // 0 % at 310.
        auto y = [&](double v) { return panel.top + kPanelHeight * (1 - v / panel.maxY); };
        svg << "<text x=\"" << kLeft << "\" y=\"" << Num(panel.top - 8) << "\" font-weight=\"bold\">" << panel.label << " ("
            << panel.unit << ") per level</text>\n";
        // The small allowance keeps the top line when repeated addition ends slightly above maxY.
        for (double v = 0; v <= panel.maxY + 1e-9; v += panel.yStep) {
            svg << "<line x1=\"" << kLeft << "\" x2=\"" << Num(kLeft + plotWidth) << "\" y1=\"" << Num(y(v)) << "\" y2=\""
                << Num(y(v)) << "\" stroke=\"#e9ecef\"/>\n";
            svg << "<text x=\"" << kLeft - 6 << "\" y=\"" << Num(y(v) + 4) << "\" text-anchor=\"end\">" << Num(v).substr(0, Num(v).size() - 2)
                << "</text>\n";
        }
        for (double l = firstLevel; l <= lastLevel + 1e-9; l += levelStep)
            svg << "<text x=\"" << Num(x(int(l))) << "\" y=\"" << Num(panel.top + kPanelHeight + 16)
                << "\" text-anchor=\"middle\">" << int(l) << "</text>\n";
        svg << "<rect x=\"" << kLeft << "\" y=\"" << Num(panel.top) << "\" width=\"" << Num(plotWidth) << "\" height=\""
            << kPanelHeight << "\" fill=\"none\" stroke=\"#868e96\"/>\n";
        for (size_t s = 0; s < skills.size(); ++s) {
            const char* color = kColors[s % std::size(kColors)];
            const auto& rows = bySkill[skills[s]];
            // The 95 % band of the win rate behind its line.
            if (p == 0) {
                // The outline runs along the upper bounds and returns along the lower ones in
                // reverse, so it closes without crossing itself as long as a skill's rows are in
                // level order.
                std::ostringstream band;
                for (const LevelRow* r : rows) {
                    double low = 0, high = 0;
                    r->WinInterval(low, high);
                    band << Num(x(r->level)) << ',' << Num(y(100 * high)) << ' ';
                }
                for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
                    double low = 0, high = 0;
                    (*it)->WinInterval(low, high);
                    band << Num(x((*it)->level)) << ',' << Num(y(100 * low)) << ' ';
                }
                svg << "<polygon points=\"" << band.str() << "\" fill=\"" << color << "\" fill-opacity=\"0.12\"/>\n";
            }
            svg << "<polyline fill=\"none\" stroke=\"" << color << "\" stroke-width=\"2\" points=\"";
            for (const LevelRow* r : rows) svg << Num(x(r->level)) << ',' << Num(y(p == 0 ? 100 * r->WinRate() : r->MeanSeconds())) << ' ';
            svg << "\"/>\n";
            // Dots are drawn as well because a line through a single level would have no length to
            // see.
            for (const LevelRow* r : rows)
                svg << "<circle cx=\"" << Num(x(r->level)) << "\" cy=\"" << Num(y(p == 0 ? 100 * r->WinRate() : r->MeanSeconds()))
                    << "\" r=\"2.5\" fill=\"" << color << "\"/>\n";
        }
    }
    svg << "<text x=\"" << Num(kLeft + plotWidth / 2) << "\" y=\"" << Num(height - 10) << "\" text-anchor=\"middle\">level</text>\n";
    for (size_t s = 0; s < skills.size(); ++s) {
        // Legend entries are 22 units apart, and the colour index wraps round just as it does for
        // the lines.
        const double ly = kTop + 20 + 22 * double(s);
        const double lx = kWidth - kRight + 16;
        char skill[32];
        std::snprintf(skill, sizeof skill, "skill %.2f", skills[s]);
        svg << "<line x1=\"" << Num(lx) << "\" x2=\"" << Num(lx + 24) << "\" y1=\"" << Num(ly) << "\" y2=\"" << Num(ly)
            << "\" stroke=\"" << kColors[s % std::size(kColors)] << "\" stroke-width=\"3\"/>\n";
        svg << "<text x=\"" << Num(lx + 30) << "\" y=\"" << Num(ly + 4) << "\">" << skill << "</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace app::sim
