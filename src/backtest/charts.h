#pragma once
// The charts of the backtest's page, each an svg element: lines over time, bars per group and
// the odds line's calibration. Every point is a circle of class "point" and every bar a rect of
// class "bar", so that a reader of the page can count them.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorb::backtest {

struct Series {
    std::string name;
    std::string css_class;
    std::vector<std::pair<double, double>> points;  // x, y
};

// The series drawn as lines with a point at each value; the x axis is labelled at its two ends.
std::string line_chart(std::string_view title, std::string_view y_label,
                       const std::vector<Series>& series, std::string_view first_x,
                       std::string_view last_x);

struct Bar {
    std::string label;
    double value = 0;
    std::string value_text;
};

// One bar per group, up from zero or down below it.
std::string bar_chart(std::string_view title, std::string_view y_label,
                      const std::vector<Bar>& bars);

// A band of the odds line's win probabilities: their mean, how often the horses in it won, and
// how many horses it holds; both probabilities from 0 to 1.
struct CalibrationBand {
    double predicted = 0;
    double actual = 0;
    int32_t horses = 0;
};

// Actual win rate against predicted probability, one point per band with its count, beside the
// diagonal a true line would follow.
std::string calibration_chart(const std::vector<CalibrationBand>& bands);

}  // namespace dorb::backtest
