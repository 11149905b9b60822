/*
 * Turns an exception's textual code into a number: "40100" gives 40100, while an empty,
 * overflowing or partly numeric code such as "401x" gives 0.
 */
#include "Corvanta/Backend/InternalError.h"

#include "Corvanta/Exceptions.h"

#include <charconv>

namespace Corvanta::Backend {

int GetInternalError(const Exception &exception)
{
    const std::string &code = exception.GetCode();
    int value = 0;
    const auto *end = code.data() + code.size();
    const auto [last, error] = std::from_chars(code.data(), end, value);
    return error == std::errc() && last == end && !code.empty() ? value : 0;
}

} // namespace Corvanta::Backend
