#pragma once

#include <QException>
#include <string>

namespace Corvanta::HTTP {

// HTTP statuses by their numbers; any other number the service sends keeps its value.
enum class HttpStatusCode : int {
    None = 0,
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    Gone = 410,
    TooManyRequests = 429,
    InternalServerError = 500,
    ServiceUnavailable = 503,
};

// A failed request to the service: an HTTP status (0 when the request never got an answer) and a
// text that says what went wrong.
class Exception : public QException {
public:
    Exception(std::string description, int httpStatusCode);

    int GetHttpStatusCode() const { return httpStatusCode; }
    HttpStatusCode GetParsedHttpStatusCode() const { return static_cast<HttpStatusCode>(httpStatusCode); }
    const std::string &GetDescription() const { return description; }
    const char *what() const noexcept override { return description.c_str(); }

    void raise() const override { throw *this; }
    Exception *clone() const override { return new Exception(*this); }

private:
    std::string description;
    int httpStatusCode = 0;
};

} // namespace Corvanta::HTTP

namespace Corvanta::Backend {

// A failure reported by the back end: its message and its error code (for example
// "invalid_password"); the HTTP status travels in the base.
class Exception : public HTTP::Exception {
public:
    Exception(std::string message, std::string code, int httpStatusCode = 0);

    const std::string &GetCode() const { return code; }

    void raise() const override { throw *this; }
    Exception *clone() const override { return new Exception(*this); }

private:
    std::string code;
};

} // namespace Corvanta::Backend
