#pragma once

#include <string>
#include <vector>

namespace Corvanta {

// The status lines of the HTTP answers that FFmpeg's http protocol reads on this thread while one
// lives ("HTTP/1.1 302 Found" …): FFmpeg reports a failed answer only as an error code, and a loop of
// redirects as a plain input/output error, but it logs every header line it reads.
class HttpAnswers {
public:
    HttpAnswers();
    ~HttpAnswers();
    HttpAnswers(const HttpAnswers &) = delete;
    HttpAnswers &operator=(const HttpAnswers &) = delete;

    const std::vector<std::string> &StatusLines() const { return statusLines; }

    // Why opening a URL failed with FFmpeg's `error`, for the user ("HTTP 404 Not Found", "too many
    // redirects: the server answered HTTP 302 Found 9 times"); empty when the answers do not tell.
    std::string DescribeFailure(int error) const;

private:
    friend struct HttpAnswersLog;
    std::vector<std::string> statusLines;
};

} // namespace Corvanta
