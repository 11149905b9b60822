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
std::mutex waitingMutex;
std::unordered_map<uint64_t, std::function<void()>> waiting;
uint64_t lastTicket = 0;

std::function<void()> Take(uint64_t ticket)
{
    std::lock_guard lock(waitingMutex);
    const auto found = waiting.find(ticket);
    if (found == waiting.end())
        return {};
    auto work = std::move(found->second);
    waiting.erase(found);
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
        std::lock_guard lock(waitingMutex);
        number = ++lastTicket;
        waiting.emplace(number, std::move(work));
    }
    QMetaObject::invokeMethod(context, [ticket = Ticket(number)]() mutable { ticket.Run(); }, Qt::QueuedConnection);
}
