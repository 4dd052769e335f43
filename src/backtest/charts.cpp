/*
 * Draws the three charts as svg text on one canvas of fixed size. Each chart function first finds
 * the range of its values and makes a Scale of it, then has draw_frame put down the title, grid
 * and tick figures, and only then adds its own data over them. Scale.y gives the height of a value
 * and plot_x the horizontal place of a share of the plot's width, so the margins are worked out in
 * those two. Input without data still gives a whole chart, with its frame and a note in the
 * middle. Nothing is kept from one call to the next.
 */
#include "backtest/charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "backtest/svg.h"

namespace dorb::backtest {

namespace {

// The margins leave a plot 700 wide and 310 high, from 80 to 780 across and from 50 to 360 down.
// The bottom margin also has to hold what is written under the plot: the legends of three series
// stand at 405, 425 and 445, just within the height.
constexpr double WIDTH = 800;
constexpr double HEIGHT = 450;
constexpr double LEFT = 80;
constexpr double RIGHT = 20;
constexpr double TOP = 50;
constexpr double BOTTOM = 90;
constexpr double POINT_RADIUS = 3;
constexpr int32_t TICKS_WANTED = 5;
constexpr double HEADROOM = 0.08;
// An estimate, used only to choose between level and turned labels. With ten bars a slot is 70
// wide: nine characters (63) stay level, ten (70) are turned.
constexpr double LABEL_CHARACTER_WIDTH = 7;
constexpr double TURNED_LABEL_DEGREES = -35;
constexpr std::size_t TURNED_LABEL_CHARACTERS = 16;

// Ticks are reached by adding the step again and again, so zero may come out as a tiny remainder;
// it is written as 0. The six digits of %g hide the same drift in the other ticks.
std::string tick_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::abs(value) < 1e-9 ? 0.0 : value);
    return text;
}

// A value range widened to round steps of 1, 2 or 5 times a power of ten, zero within it.
struct Scale {
    // Both ends are whole multiples of step, with low at most 0 and high above low, so a tick
    // falls on zero and y() can divide by their difference.
    double low;
    double high;
    double step;

    // Values from -30 to 20 get 4 of room at each end, -34 to 24. A fifth of that range is 11.6,
    // between 10 and 20, so the step is 20 and the scale runs from -40 to 40.
    Scale(double lowest, double highest) {
        lowest = std::min(lowest, 0.0);
        highest = std::max(highest, 0.0);
        // Values that are all zero leave no range: the logarithm below and the division in y()
        // need one, so the scale is given a height of 1.
        if (highest - lowest < 1e-9) highest = lowest + 1;
        // Room beyond the longest bars for their figures.
        const double room = (highest - lowest) * HEADROOM;
        // Without negative values the low end stays at exactly zero, and the bars stand on the
        // bottom of the plot.
        if (lowest < 0) lowest -= room;
        highest += room;
        const double rough = (highest - lowest) / TICKS_WANTED;
        const double power = std::pow(10.0, std::floor(std::log10(rough)));
        step = power * (rough <= power ? 1 : rough <= 2 * power ? 2 : rough <= 5 * power ? 5 : 10);
        low = std::floor(lowest / step) * step;
        high = std::ceil(highest / step) * step;
    }
    // Heights in an svg grow downwards, so high lies at the top margin. On a scale from -40 to 40,
    // zero is at 50 + 0.5 * 310 = 205.
    double y(double value) const {
        return TOP + (high - value) / (high - low) * (HEIGHT - TOP - BOTTOM);
    }
};

double plot_x(double fraction) {
    return LEFT + fraction * (WIDTH - LEFT - RIGHT);
}

void draw_frame(Svg& svg, std::string_view title, std::string_view y_label, const Scale& scale) {
    svg.text(WIDTH / 2, 28, title, Anchor::middle, "title");
    // The half step of slack keeps the last tick when the added-up steps land slightly above high,
    // and is too little to let in another one.
    for (double tick = scale.low; tick <= scale.high + scale.step / 2; tick += scale.step) {
        const double y = scale.y(tick);
        svg.line(LEFT, y, WIDTH - RIGHT, y, std::abs(tick) < scale.step / 2 ? "zero" : "grid");
        svg.text(LEFT - 8, y + 4, tick_text(tick), Anchor::end);
    }
    svg.text(16, TOP - 14, y_label, Anchor::start, "axis");
}

void draw_empty(Svg& svg) {
    svg.text(WIDTH / 2, HEIGHT / 2, "no races to draw", Anchor::middle, "axis");
}

}  // namespace

std::string line_chart(std::string_view title, std::string_view y_label,
                       const std::vector<Series>& series, std::string_view first_x,
                       std::string_view last_x) {
    Svg svg(WIDTH, HEIGHT, title);
    double x_low = 0, x_high = 0, y_low = 0, y_high = 0;
    bool any = false;
    for (const Series& s : series) {
        for (const auto& [x, y] : s.points) {
            // The first point sets both ends of the x range, since x need not be near zero; the y
            // range may start from zero because the scale takes zero in anyway.
            x_low = any ? std::min(x_low, x) : x;
            x_high = any ? std::max(x_high, x) : x;
            y_low = std::min(y_low, y);
            y_high = std::max(y_high, y);
            any = true;
        }
    }
    const Scale scale(y_low, y_high);
    draw_frame(svg, title, y_label, scale);
    // Series may be given and still hold no points, so it is the points that decide.
    if (!any) {
        draw_empty(svg);
        return svg.finish();
    }
    const double span = x_high > x_low ? x_high - x_low : 1;
    // When every point has the same x there is no width to share out, and they are put in the
    // middle of the plot.
    const auto x_of = [&](double x) { return plot_x(x_high > x_low ? (x - x_low) / span : 0.5); };
    svg.text(plot_x(0), HEIGHT - BOTTOM + 20, first_x, Anchor::start, "axis");
    svg.text(plot_x(1), HEIGHT - BOTTOM + 20, last_x, Anchor::end, "axis");
    for (std::size_t n = 0; n < series.size(); ++n) {
        const Series& s = series[n];
        std::vector<std::pair<double, double>> drawn;
        for (const auto& [x, y] : s.points) drawn.emplace_back(x_of(x), scale.y(y));
        svg.polyline(drawn, "line " + s.css_class);
        for (const auto& [x, y] : drawn) svg.circle(x, y, POINT_RADIUS, "point " + s.css_class);
        const double legend_y = HEIGHT - BOTTOM + 45 + 20 * static_cast<double>(n);
        svg.line(LEFT, legend_y - 4, LEFT + 30, legend_y - 4, "line " + s.css_class);
        svg.text(LEFT + 38, legend_y, s.name, Anchor::start);
    }
    return svg.finish();
}

std::string bar_chart(std::string_view title, std::string_view y_label,
                      const std::vector<Bar>& bars) {
    Svg svg(WIDTH, HEIGHT, title);
    double low = 0, high = 0;
    for (const Bar& bar : bars) {
        low = std::min(low, bar.value);
        high = std::max(high, bar.value);
    }
    const Scale scale(low, high);
    draw_frame(svg, title, y_label, scale);
    if (bars.empty()) {
        draw_empty(svg);
        return svg.finish();
    }
    // The empty case has to return before this division.
    const double slot = (WIDTH - LEFT - RIGHT) / static_cast<double>(bars.size());
    const double zero = scale.y(0);
    for (std::size_t n = 0; n < bars.size(); ++n) {
        const Bar& bar = bars[n];
        const double middle = LEFT + slot * (static_cast<double>(n) + 0.5);
        // Holding the value against zero from both sides makes one end of the bar the zero line
        // and keeps the height from going negative. On a scale from -40 to 40, a value of -20 runs
        // from 205 down to 282.5.
        const double top = scale.y(std::max(bar.value, 0.0));
        const double bottom = scale.y(std::min(bar.value, 0.0));
        svg.rect(middle - slot * 0.35, top, slot * 0.7, bottom - top,
                 bar.value < 0 ? "bar loss" : "bar");
        svg.text(middle, bar.value < 0 ? bottom + 14 : top - 4, bar.value_text, Anchor::middle,
                 "value");
        // Labels wider than their bars' slots would run into each other: they are turned, and
        // cut to what fits below the chart.
        if (static_cast<double>(bar.label.size()) * LABEL_CHARACTER_WIDTH < slot)
            svg.text(middle, HEIGHT - BOTTOM + 18, bar.label, Anchor::middle, "axis");
        else
            svg.turned_text(middle, HEIGHT - BOTTOM + 14, TURNED_LABEL_DEGREES,
                            std::string_view(bar.label).substr(0, TURNED_LABEL_CHARACTERS), "axis");
    }
    // Drawn once more because the bars were laid over the zero line of the frame.
    svg.line(LEFT, zero, WIDTH - RIGHT, zero, "zero");
    return svg.finish();
}

std::string calibration_chart(const std::vector<CalibrationBand>& bands) {
    constexpr std::string_view TITLE = "Win rate against the odds line's probability";
    Svg svg(WIDTH, HEIGHT, TITLE);
    double highest = 0;
    for (const CalibrationBand& band : bands)
        highest = std::max({highest, band.predicted, band.actual});
    // This one scale serves both axes, which is what makes the diagonal run from corner to corner;
    // a separate range for x would break the comparison with it.
    const Scale scale(0, highest);
    draw_frame(svg, TITLE, "actual win rate", scale);
    if (bands.empty()) {
        draw_empty(svg);
        return svg.finish();
    }
    const auto x_of = [&](double p) { return plot_x((p - scale.low) / (scale.high - scale.low)); };
    svg.line(x_of(scale.low), scale.y(scale.low), x_of(scale.high), scale.y(scale.high),
             "diagonal");
    for (double tick = scale.low; tick <= scale.high + scale.step / 2; tick += scale.step)
        svg.text(x_of(tick), HEIGHT - BOTTOM + 20, tick_text(tick), Anchor::middle, "axis");
    svg.text(WIDTH / 2, HEIGHT - BOTTOM + 45, "predicted probability", Anchor::middle, "axis");
    for (const CalibrationBand& band : bands) {
        const double x = x_of(band.predicted);
        const double y = scale.y(band.actual);
        svg.circle(x, y, POINT_RADIUS + 1, "point calibration");
        svg.text(x + 8, y - 6, std::to_string(band.horses), Anchor::start, "value");
    }
    return svg.finish();
}

}  // namespace dorb::backtest
