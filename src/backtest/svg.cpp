#include "backtest/svg.h"

#include <cstdio>

namespace dorb::backtest {

namespace {

// Tenths of a unit are finer than any screen or printer shows the drawing.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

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

Svg::Svg(double width, double height, std::string_view label) {
    out_ = "<svg viewBox=\"0 0 " + number(width) + " " + number(height) +
           "\" role=\"img\" aria-label=\"" + xml_escaped(label) + "\">\n";
}

void Svg::line(double x1, double y1, double x2, double y2, std::string_view css_class) {
    out_ += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
            "\" y2=\"" + number(y2) + "\" class=\"" + std::string(css_class) + "\"/>\n";
}

void Svg::rect(double x, double y, double width, double height, std::string_view css_class) {
    out_ += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width) +
            "\" height=\"" + number(height) + "\" class=\"" + std::string(css_class) + "\"/>\n";
}

void Svg::circle(double x, double y, double radius, std::string_view css_class) {
    out_ += "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"" + number(radius) +
            "\" class=\"" + std::string(css_class) + "\"/>\n";
}

void Svg::polyline(const std::vector<std::pair<double, double>>& points,
                   std::string_view css_class) {
    out_ += "<polyline points=\"";
    for (std::size_t n = 0; n < points.size(); ++n) {
        if (n > 0) out_ += ' ';
        out_ += number(points[n].first) + "," + number(points[n].second);
    }
    out_ += "\" class=\"" + std::string(css_class) + "\"/>\n";
}

void Svg::text(double x, double y, std::string_view words, Anchor anchor,
               std::string_view css_class) {
    out_ += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" +
            std::string(anchor_name(anchor)) + "\"";
    if (!css_class.empty()) out_ += " class=\"" + std::string(css_class) + "\"";
    out_ += ">" + xml_escaped(words) + "</text>\n";
}

std::string Svg::finish() {
    return out_ + "</svg>\n";
}

}  // namespace dorb::backtest
