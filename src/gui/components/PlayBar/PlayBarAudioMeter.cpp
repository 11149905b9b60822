#include "PlayBarAudioMeter.h"

#include "PlayBarFormat.h"
#include "utils/CallbackLink.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamDirection.h>
#include <Corvanta/VideoRoom.h>

#include <mutex>
#include <optional>

// Where the core thread leaves the newest levels for the bar's thread.
class PlayBarAudioMeter::Mailbox {
public:
    // True when the caller is to hand the levels over: they differ from the report before, the bar
    // shows them, and no hand-off is on its way already.
    bool Put(QList<double> reported)
    {
        std::lock_guard hold(mutex);
        if (latest && *latest == reported)
            return false;
        latest = std::move(reported);
        fresh = true;
        if (!shown || posted)
            return false;
        posted = true;
        return true;
    }

    // The levels not taken yet, on the bar's thread; a hand-off on its way counts as arrived.
    std::optional<QList<double>> Take()
    {
        std::lock_guard hold(mutex);
        posted = false;
        if (!fresh)
            return std::nullopt;
        fresh = false;
        return latest;
    }

    // True when levels wait that the bar is to take now.
    bool SetShown(bool value)
    {
        std::lock_guard hold(mutex);
        shown = value;
        return shown && fresh && !posted;
    }

    // A new subscription compares its first report with nothing.
    void Forget()
    {
        std::lock_guard hold(mutex);
        latest.reset();
        fresh = false;
    }

private:
    std::mutex mutex;
    std::optional<QList<double>> latest;
    bool fresh = false;
    bool posted = false;
    bool shown = true;
};

PlayBarAudioMeter::PlayBarAudioMeter()
    : link(std::make_shared<CallbackLink<PlayBarAudioMeter>>(this)), mailbox(std::make_shared<Mailbox>())
{
    // The meter's callback runs on a core thread and may outlive the meter.
    callback = [link = link, mailbox = mailbox](const std::vector<double> &reported, double floor, double top) {
        if (!mailbox->Put(PlayBarFormat::NormalisedLevels(reported, floor, top)))
            return;
        link->With([](PlayBarAudioMeter &meter) {
            RunOnThreadOf(&meter, [target = &meter] { target->TakeLatest(); });
        });
    };
}

PlayBarAudioMeter::~PlayBarAudioMeter()
{
    link->Clear();
    Unsubscribe();
}

bool PlayBarAudioMeter::Subscribe(const std::shared_ptr<Corvanta::VideoRoom> &subscribed, const std::string &id,
                                  Corvanta::StreamDirection direction)
{
    Unsubscribe();
    mailbox->Forget();
    engine = subscribed;
    if (!engine)
        return false;
    if (direction == Corvanta::StreamDirection::Outgoing) {
        if (const auto manager = engine->GetOutgoingStreamManager())
            subscriptionId = manager->SubscribeToAudioMeter(id, callback);
    } else if (direction == Corvanta::StreamDirection::Incoming) {
        if (const auto manager = engine->GetIncomingStreamManager())
            subscriptionId = manager->SubscribeToAudioMeter(id, callback);
    }
    streamId = subscriptionId.empty() ? std::string() : id;
    return !subscriptionId.empty();
}

void PlayBarAudioMeter::Unsubscribe()
{
    if (engine && !subscriptionId.empty() && !streamId.empty()) {
        if (const auto outgoing = engine->GetOutgoingStreamManager())
            outgoing->UnsubscribeFromAudioMeter(streamId, subscriptionId);
        if (const auto incoming = engine->GetIncomingStreamManager())
            incoming->UnsubscribeFromAudioMeter(streamId, subscriptionId);
    }
    subscriptionId.clear();
    streamId.clear();
    engine.reset();
}

void PlayBarAudioMeter::SetShown(bool shown)
{
    if (mailbox->SetShown(shown))
        TakeLatest();
}

void PlayBarAudioMeter::TakeLatest()
{
    if (const auto latest = mailbox->Take())
        Store(*latest);
}

void PlayBarAudioMeter::Store(const QList<double> &reported)
{
    if (PlayBarFormat::MergeLevels(levels, reported))
        emit LevelsChanged();
}
