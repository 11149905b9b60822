#include "ThreadHandOff.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

// Work on its way waits here rather than in the posted event: the hand-over then goes through a lock
// that the race checker sees, and the event carries only a number.
struct WaitingWork {
    std::mutex mutex;
    std::unordered_map<uint64_t, std::function<void()>> work;
    uint64_t lastTicket = 0;
};

WaitingWork &Waiting()
{
    // Never destroyed: core threads that live until the process ends may still hand work over while
    // the static objects are being destroyed at exit.
    static auto *waiting = new WaitingWork;
    return *waiting;
}

std::function<void()> Take(uint64_t ticket)
{
    WaitingWork &waiting = Waiting();
    std::lock_guard lock(waiting.mutex);
    const auto found = waiting.work.find(ticket);
    if (found == waiting.work.end())
        return {};
    auto work = std::move(found->second);
    waiting.work.erase(found);
    return work;
}

// The posted event's claim on its work. An event that Qt discards unrun (its context was destroyed)
// lets the work go with it.
class Ticket {
public:
    explicit Ticket(uint64_t number) : number(number) {}
    Ticket(Ticket &&other) noexcept : number(std::exchange(other.number, 0)) {}
    Ticket(const Ticket &) = delete;
    Ticket &operator=(const Ticket &) = delete;
    Ticket &operator=(Ticket &&) = delete;
    ~Ticket()
    {
        if (number)
            Take(number);
    }

    void Run()
    {
        if (const auto work = Take(std::exchange(number, 0)))
            work();
    }

private:
    uint64_t number;
};

} // namespace

void RunOnThreadOf(QObject *context, std::function<void()> work, HandOffTiming timing)
{
    if (!context || !work)
        return;
    if (timing == HandOffTiming::AtOnceWhenOnThread && QThread::currentThread() == context->thread()) {
        work();
        return;
    }
    uint64_t number = 0;
    {
        WaitingWork &waiting = Waiting();
        std::lock_guard lock(waiting.mutex);
        number = ++waiting.lastTicket;
        waiting.work.emplace(number, std::move(work));
    }
    QMetaObject::invokeMethod(context, [ticket = Ticket(number)]() mutable { ticket.Run(); }, Qt::QueuedConnection);
}
