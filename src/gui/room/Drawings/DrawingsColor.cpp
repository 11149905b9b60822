#include "DrawingsColor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

// The text forms follow the C library's "%3u" and "%6f" scanning rules, written out here so that the
// process locale (which Qt sets from the environment) can never change how a peer's colour reads.
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void SkipBlanks(std::string_view text, size_t &pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
}

// An unsigned decimal of at most three characters, sign included.
std::optional<unsigned> ReadChannel(std::string_view text, size_t &pos)
{
    SkipBlanks(text, pos);
    const size_t end = std::min(text.size(), pos + 3);
    bool negative = false;
    size_t at = pos;
    if (at < end && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    unsigned value = 0;
    const size_t digitsStart = at;
    while (at < end && text[at] >= '0' && text[at] <= '9')
        value = value * 10 + unsigned(text[at++] - '0');
    if (at == digitsStart)
        return std::nullopt;
    pos = at;
    // "%u" of a negative number wraps around, so anything but -0 ends up above 255.
    return negative && value != 0 ? 256u : value;
}

// A decimal fraction of at most six characters.
std::optional<double> ReadFraction(std::string_view text, size_t &pos)
{
    SkipBlanks(text, pos);
    std::string_view field = text.substr(pos, 6);
    size_t skip = 0;
    if (!field.empty() && field.front() == '+')
        skip = 1;
    double value = 0;
    const auto result = std::from_chars(field.data() + skip, field.data() + field.size(), value);
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range)
        return std::nullopt;
    pos += size_t(result.ptr - field.data());
    return value;
}

QColor ReadRgba(std::string_view text)
{
    constexpr std::string_view prefix = "rgba(";
    if (text.substr(0, prefix.size()) != prefix)
        return {};
    size_t pos = prefix.size();
    unsigned channels[3] = {};
    for (unsigned &channel : channels) {
        const auto value = ReadChannel(text, pos);
        if (!value || pos >= text.size() || text[pos] != ',')
            return {};
        channel = *value;
        ++pos;
    }
    const auto alpha = ReadFraction(text, pos);
    if (!alpha)
        return {};
    const double clampedAlpha = std::isnan(*alpha) ? 0.0 : std::clamp(*alpha, 0.0, 1.0);
    QColor color(std::min(channels[0], 255u), std::min(channels[1], 255u), std::min(channels[2], 255u));
    color.setAlpha(int(std::lround(clampedAlpha * 255.0)));
    return color;
}

QColor ReadHex(std::string_view text)
{
    size_t pos = 1;
    SkipBlanks(text, pos);
    std::string_view digits = text.substr(pos);
    if (digits.substr(0, 2) == "0x" || digits.substr(0, 2) == "0X")
        digits.remove_prefix(2);
    digits = digits.substr(0, 8);
    std::uint32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (result.ec != std::errc())
        return {};
    return QColor(int(value >> 24), int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

} // namespace

DrawingsColor::DrawingsColor(const std::string &text)
{
    if (text.empty())
        return;
    if (text.find("rgba") != std::string::npos)
        QColor::operator=(ReadRgba(text));
    else if (text.front() == '#')
        QColor::operator=(ReadHex(text));
}

std::string DrawingsColor::ToRgbaString() const
{
    char alpha[32];
    const auto end = std::to_chars(alpha, alpha + sizeof alpha, alphaF(), std::chars_format::fixed, 6).ptr;
    return "rgba(" + std::to_string(red()) + ", " + std::to_string(green()) + ", " + std::to_string(blue()) + ", "
        + std::string(alpha, end) + ")";
}
