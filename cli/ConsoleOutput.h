#pragma once

#include <functional>
#include <string>

// One line to standard output or standard error, ended and flushed at once. Lines come from the
// main thread and the core's threads; each is written whole.
void PrintLine(const std::string &line);
void PrintErrorLine(const std::string &line);

// Where lines go instead of the standard streams while set (tests read what the client printed);
// called under the output's lock, so lines reach it one at a time and in order.
using LineSink = std::function<void(bool isError, const std::string &line)>;
void SetLineSink(LineSink sink);
