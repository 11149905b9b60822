#pragma once

#include <QColor>

#include <string>

// A shape's colour. Records carry colours as text: written as "rgba(r, g, b, a)" with the alpha as a
// six-digit fraction, read from that form or from "#RRGGBBAA"; anything else reads as invalid.
class DrawingsColor : public QColor {
public:
    DrawingsColor() = default;
    DrawingsColor(const QColor &color) : QColor(color) {}
    explicit DrawingsColor(const std::string &text);
    DrawingsColor(const DrawingsColor &) = default;
    DrawingsColor &operator=(const DrawingsColor &) = default;
    virtual ~DrawingsColor() = default;

    std::string ToRgbaString() const;
};
