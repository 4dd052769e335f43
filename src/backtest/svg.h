#pragma once
// A small writer of inline SVG: the few shapes the backtest's charts are drawn with, in the
// coordinates of the drawing's view box, each with a class the page's style sheet colours.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorb::backtest {

// Text made safe for an XML document: the markup characters as entities, and anything but
// printable ASCII (a control character, a byte of another character set) as '?'.
std::string xml_escaped(std::string_view text);

enum class Anchor { start, middle, end };

class Svg {
  public:
    // A drawing width x height units in size, scaled to the page's width; the label names it
    // for a reader that cannot see it.
    Svg(double width, double height, std::string_view label);

    void line(double x1, double y1, double x2, double y2, std::string_view css_class);
    void rect(double x, double y, double width, double height, std::string_view css_class);
    void circle(double x, double y, double radius, std::string_view css_class);
    void polyline(const std::vector<std::pair<double, double>>& points, std::string_view css_class);
    void text(double x, double y, std::string_view words, Anchor anchor,
              std::string_view css_class = "");
    // The same turned about its anchor by the angle, in degrees clockwise.
    void turned_text(double x, double y, double degrees, std::string_view words,
                     std::string_view css_class);

    // The drawing as an svg element; the writer is done with.
    std::string finish();

  private:
    // Appends name="value"; the value is already fit for an attribute.
    void attribute(std::string_view name, std::string_view value);
    void shape(std::string_view element,
               std::initializer_list<std::pair<std::string_view, double>> at,
               std::string_view css_class);
    void open_text(double x, double y, Anchor anchor, std::string_view css_class);
    void close_text(std::string_view words);

    std::string out_;
};

}  // namespace dorb::backtest
