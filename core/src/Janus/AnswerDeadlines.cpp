/*
 * Tracks a send time and a deadline per transaction, and lets a periodic sweep extend or expire
 * them. All times are passed in by the caller; there is no lock.
 */
#include "Janus/AnswerDeadlines.h"

#include <algorithm>

namespace Corvanta::Janus {

AnswerDeadlines::AnswerDeadlines(std::chrono::milliseconds timeout, std::chrono::milliseconds sweepInterval)
    : timeout(timeout), sweepInterval(sweepInterval)
{
}

void AnswerDeadlines::Wait(const std::string &transaction, Clock::time_point now)
{
    waiting[transaction] = Waiting{now, now + timeout};
}

void AnswerDeadlines::Answered(const std::string &transaction)
{
    waiting.erase(transaction);
}

void AnswerDeadlines::Heard(Clock::time_point now)
{
    lastHeard = lastHeard ? std::max(*lastHeard, now) : now;
}

void AnswerDeadlines::Clear()
{
    waiting.clear();
    lastHeard.reset();
    lastSweep.reset();
}

std::vector<std::string> AnswerDeadlines::Sweep(Clock::time_point now)
{
    std::vector<std::string> expired;
    const auto previous = std::exchange(lastSweep, now);
    if (previous && now - *previous > 2 * sweepInterval) {
        // With an interval of 1 s and a gap of 5 s, everything moves on by 4 s. The send time
        // moves too, so the final limit shifts with it.
        const auto held = now - *previous - sweepInterval;
        for (auto &[transaction, request] : waiting) {
            request.sent += held;
            request.deadline += held;
        }
        return expired;
    }
    // Ordered by when they were sent: transactions are numbered, but "t10" sorts before "t9".
    std::vector<std::pair<Clock::time_point, std::string>> due;
    for (auto &[transaction, request] : waiting) {
        if (request.deadline > now)
            continue;
        if (lastHeard && now - *lastHeard < timeout) {
            // With a time-out of 10 s, a request sent at 0 s and a server heard at 8 s, the sweep
            // at 10 s sets the deadline to 18 s. Heard again at 17 s and 25 s, it moves to 27 s
            // and then to 30 s, where the limit ends it.
            const auto limit = request.sent + WaitLimit * timeout;
            if (now < limit) {
                request.deadline = std::min(*lastHeard + timeout, limit);
                continue;
            }
        }
        due.emplace_back(request.sent, transaction);
    }
    std::sort(due.begin(), due.end());
    for (auto &[sent, transaction] : due) {
        // Erased before the name is moved from, as the erase still needs it.
        waiting.erase(transaction);
        expired.push_back(std::move(transaction));
    }
    return expired;
}

} // namespace Corvanta::Janus
