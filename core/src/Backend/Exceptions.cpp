/*
 * Builds the state of both exceptions: Backend::Exception hands its message and HTTP status to the
 * HTTP::Exception base and keeps just the code.
 */
#include "Corvanta/Exceptions.h"

namespace Corvanta::HTTP {

Exception::Exception(std::string description, int httpStatusCode)
    : description(std::move(description)), httpStatusCode(httpStatusCode)
{
}

} // namespace Corvanta::HTTP

namespace Corvanta::Backend {

Exception::Exception(std::string message, std::string code, int httpStatusCode)
    : HTTP::Exception(std::move(message), httpStatusCode), code(std::move(code))
{
}

} // namespace Corvanta::Backend
