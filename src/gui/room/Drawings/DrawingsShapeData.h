#pragma once

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>

// Reading the "data" object of a received record. Every failure throws, and the canvas drops the
// record: a peer's malformed record costs only itself.
namespace DrawingsShapeData {

inline double Number(const nlohmann::json &data, const char *key)
{
    const auto &value = data.at(key);
    if (!value.is_number() && !value.is_boolean())
        throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
    return value.get<double>();
}

// Element `index` of an [x, y] pair; a pair that is not an array, or too short, throws.
inline double Coordinate(const nlohmann::json &pair, size_t index)
{
    const auto &value = pair.at(index);
    if (!value.is_number() && !value.is_boolean())
        throw std::invalid_argument("a coordinate is not a number");
    return value.get<double>();
}

inline std::string Text(const nlohmann::json &data, const char *key)
{
    return data.at(key).get<std::string>();
}

// A peer's number made an int without undefined behaviour: truncated toward zero, clamped to the
// int range, and 0 for NaN.
inline int TruncateToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace DrawingsShapeData
