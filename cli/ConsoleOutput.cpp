/*
 * Funnels the console's lines through one function and one lock, to the sink if set and otherwise
 * to the standard streams. The lock is held during the sink's call, so a sink must not print or
 * replace itself.
 */
#include "ConsoleOutput.h"

#include <iostream>
#include <mutex>

namespace {

struct Output {
    std::mutex mutex;
    LineSink sink;
};

Output &TheOutput()
{
    // Built on first use, and by one thread only, so lines can be printed even during static
    // initialization.
    static Output output;
    return output;
}

void Write(bool isError, const std::string &line)
{
    auto &output = TheOutput();
    std::lock_guard lock(output.mutex);
    if (output.sink)
        output.sink(isError, line);
    else
        (isError ? std::cerr : std::cout) << line << std::endl;
}

} // namespace

void PrintLine(const std::string &line)
{
    Write(false, line);
}

void PrintErrorLine(const std::string &line)
{
    Write(true, line);
}

void SetLineSink(LineSink sink)
{
    auto &output = TheOutput();
    std::lock_guard lock(output.mutex);
    output.sink = std::move(sink);
}
