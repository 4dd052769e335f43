/*
 * Builds an SVG drawing as text in one growing string. The constructor opens the svg element, each
 * drawing call appends a whole element, and finish closes the drawing and hands the string over.
 * Elements are painted in the order of the calls, so a later one covers an earlier one. Text is
 * written in two halves, open_text and close_text, which leaves room for a further attribute
 * between them. Words are escaped on the way in, while class names are written as given.
 */
#include "backtest/svg.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace dorb::backtest {

namespace {

// Tenths of a unit are finer than any screen or printer shows the drawing. The digits are
// printf's "%.1f" (to_chars gives the same) at a fraction of its cost at every point of a
// chart; at most 31 characters.
std::string number(double value) {
    constexpr std::size_t MOST_CHARS = 31;
    // In fixed notation the largest double has 309 digits before the point; a sign, the point and
    // one decimal make 312.
    char text[400];  // room for the largest double in full
    const char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
    // to_chars writes no closing null, so the length comes from the end pointer: 12.34 gives the
    // four characters "12.3".
    return std::string(text, std::min(static_cast<std::size_t>(end - text), MOST_CHARS));
}

// The start case leaves the switch for the return below it. With no default, a compiler can warn
// when an Anchor is added and not handled.
std::string_view anchor_name(Anchor anchor) {
    switch (anchor) {
        case Anchor::middle:
            return "middle";
        case Anchor::end:
            return "end";
        case Anchor::start:
            break;
    }
    return "start";
}

}  // namespace

// Goes over the text once, character by character, so the ampersand of an entity just written is
// not escaped again.
std::string xml_escaped(std::string_view text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += ch >= ' ' && ch <= '~' ? ch : '?';
        }
    }
    return out;
}

// The label is escaped here because attribute writes its value unchanged. The opening tag is
// closed at once, so what follows is content of the drawing.
Svg::Svg(double width, double height, std::string_view label) {
    out_ = "<svg";
    attribute("viewBox", "0 0 " + number(width) + " " + number(height));
    attribute("role", "img");
    attribute("aria-label", xml_escaped(label));
    out_ += ">\n";
}

void Svg::attribute(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    out_ += value;
    out_ += '"';
}

void Svg::shape(std::string_view element,
                std::initializer_list<std::pair<std::string_view, double>> at,
                std::string_view css_class) {
    out_ += '<';
    out_ += element;
    for (const auto& [name, value] : at) attribute(name, number(value));
    attribute("class", css_class);
    out_ += "/>\n";
}

void Svg::line(double x1, double y1, double x2, double y2, std::string_view css_class) {
    shape("line", {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}}, css_class);
}

void Svg::rect(double x, double y, double width, double height, std::string_view css_class) {
    shape("rect", {{"x", x}, {"y", y}, {"width", width}, {"height", height}}, css_class);
}

void Svg::circle(double x, double y, double radius, std::string_view css_class) {
    shape("circle", {{"cx", x}, {"cy", y}, {"r", radius}}, css_class);
}

// Written without shape, which takes numbers alone as values. The points (0, 5) and (10, 2.5) give
// "0.0,5.0 10.0,2.5".
void Svg::polyline(const std::vector<std::pair<double, double>>& points,
                   std::string_view css_class) {
    std::string list;
    for (const auto& [x, y] : points) {
        if (!list.empty()) list += ' ';
        list += number(x);
        list += ',';
        list += number(y);
    }
    out_ += "<polyline";
    attribute("points", list);
    attribute("class", css_class);
    out_ += "/>\n";
}

void Svg::text(double x, double y, std::string_view words, Anchor anchor,
               std::string_view css_class) {
    open_text(x, y, anchor, css_class);
    close_text(words);
}

void Svg::turned_text(double x, double y, double degrees, std::string_view words,
                      std::string_view css_class) {
    open_text(x, y, Anchor::end, css_class);
    // The point is given again as the centre of the turn; without it the words would swing about
    // the drawing's origin. Being anchored at their end, they finish at the point.
    attribute("transform", "rotate(" + number(degrees) + " " + number(x) + " " + number(y) + ")");
    close_text(words);
}

// Leaves the tag open for more attributes, so close_text has to follow before anything else is
// drawn.
void Svg::open_text(double x, double y, Anchor anchor, std::string_view css_class) {
    out_ += "<text";
    attribute("x", number(x));
    attribute("y", number(y));
    attribute("text-anchor", anchor_name(anchor));
    if (!css_class.empty()) attribute("class", css_class);
}

void Svg::close_text(std::string_view words) {
    out_ += '>';
    out_ += xml_escaped(words);
    out_ += "</text>\n";
}

// Moves the string out, so it is to be called once and last; a shape drawn later would not be in
// the drawing.
std::string Svg::finish() {
    out_ += "</svg>\n";
    return std::move(out_);
}

}  // namespace dorb::backtest
