#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta::Janus {

// When the requests sent to the server have waited too long for their answers.
//
// Each request has the time-out from when it was sent. Two kinds of time do not count against the
// server: time in which this thread did not run (a machine under load, a process held up), during
// which its answer may already wait in the socket unread; and time in which the server was heard
// from: a server that keeps talking is busy (its video rooms handle their messages on a thread of
// their own, in turn), not gone. A request is given up once the server has been silent for a whole
// time-out, or at the latest after WaitLimit time-outs.
class AnswerDeadlines {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int WaitLimit = 3;

    AnswerDeadlines(std::chrono::milliseconds timeout, std::chrono::milliseconds sweepInterval);

    void Wait(const std::string &transaction, Clock::time_point now);
    void Answered(const std::string &transaction);
    // Anything at all came from the server.
    void Heard(Clock::time_point now);
    void Clear();

    // The transactions whose time ran out by `now`, oldest first, no longer waited for; called every
    // sweep interval. A sweep that comes later than twice the interval moves every deadline on by the
    // delay and gives up nothing: what arrived meanwhile is read first.
    std::vector<std::string> Sweep(Clock::time_point now);

private:
    struct Waiting {
        Clock::time_point sent;
        Clock::time_point deadline;
    };
    std::chrono::milliseconds timeout;
    std::chrono::milliseconds sweepInterval;
    std::map<std::string, Waiting> waiting;
    std::optional<Clock::time_point> lastHeard;
    std::optional<Clock::time_point> lastSweep;
};

} // namespace Corvanta::Janus
