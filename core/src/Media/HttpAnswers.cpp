#include "Media/HttpAnswers.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Corvanta {

struct HttpAnswersLog {
    static inline thread_local HttpAnswers *current = nullptr;

    static void Callback(void *context, int level, const char *format, va_list arguments)
    {
        HttpAnswers *answers = current;
        // Only the header lines of the http protocol are looked at: "header='%s'\n".
        if (!answers || std::strncmp(format, "header=", 7) != 0) {
            av_log_default_callback(context, level, format, arguments);
            return;
        }
        char line[512];
        std::vsnprintf(line, sizeof line, format, arguments);
        constexpr char prefix[] = "header='HTTP/";
        if (std::strncmp(line, prefix, sizeof prefix - 1) != 0)
            return;
        std::string status(line + 8);
        while (!status.empty() && (status.back() == '\n' || status.back() == '\''))
            status.pop_back();
        answers->statusLines.push_back(status);
    }
};

namespace {

// "HTTP/1.1 404 Not Found" → "404 Not Found"; its code, 0 when it has none.
std::string WithoutVersion(const std::string &statusLine)
{
    const auto space = statusLine.find(' ');
    return space == std::string::npos ? statusLine : statusLine.substr(space + 1);
}

int CodeOf(const std::string &statusLine)
{
    return std::atoi(WithoutVersion(statusLine).c_str());
}

} // namespace

HttpAnswers::HttpAnswers()
{
    // Installed again by every reader: a library that installed its own meanwhile (GStreamer's
    // FFmpeg elements do) would otherwise keep the lines from us.
    av_log_set_callback(&HttpAnswersLog::Callback);
    HttpAnswersLog::current = this;
}

HttpAnswers::~HttpAnswers()
{
    HttpAnswersLog::current = nullptr;
}

std::string HttpAnswers::DescribeFailure(int error) const
{
    const int last = statusLines.empty() ? 0 : CodeOf(statusLines.back());
    if (last >= 400)
        return "HTTP " + WithoutVersion(statusLines.back());
    // Opening ended on a redirect it did not follow: FFmpeg gives up after a few.
    if (last >= 300 && last < 400) {
        int redirects = 0;
        for (const std::string &line : statusLines)
            redirects += CodeOf(line) >= 300 && CodeOf(line) < 400;
        return "too many redirects: the server answered HTTP " + WithoutVersion(statusLines.back()) + " "
               + std::to_string(redirects) + " times";
    }
    // The answers went unseen (another library's log took them): the error code alone.
    switch (error) {
    case AVERROR_HTTP_BAD_REQUEST:
        return "HTTP 400";
    case AVERROR_HTTP_UNAUTHORIZED:
        return "HTTP 401";
    case AVERROR_HTTP_FORBIDDEN:
        return "HTTP 403";
    case AVERROR_HTTP_NOT_FOUND:
        return "HTTP 404";
    case AVERROR_HTTP_OTHER_4XX:
        return "HTTP error 4xx";
    case AVERROR_HTTP_SERVER_ERROR:
        return "HTTP error 5xx";
    default:
        return {};
    }
}

} // namespace Corvanta
