#include "PlayBarAudioMeter.h"

#include "PlayBarFormat.h"
#include "utils/CallbackLink.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamDirection.h>
#include <Corvanta/VideoRoom.h>

PlayBarAudioMeter::PlayBarAudioMeter() : link(std::make_shared<CallbackLink<PlayBarAudioMeter>>(this))
{
    // The meter's callback runs on a core thread and may outlive the meter.
    callback = [link = link](const std::vector<double> &reported, double floor, double top) {
        link->With([levels = PlayBarFormat::NormalisedLevels(reported, floor, top)](PlayBarAudioMeter &meter) {
            RunOnThreadOf(&meter, [target = &meter, levels] { target->Store(levels); });
        });
    };
}

PlayBarAudioMeter::~PlayBarAudioMeter()
{
    link->Clear();
    Unsubscribe();
}

bool PlayBarAudioMeter::Subscribe(const std::string &id, Corvanta::StreamDirection direction)
{
    Unsubscribe();
    const auto engine = Corvanta::VideoRoom::Instance();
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
    if (!subscriptionId.empty() && !streamId.empty()) {
        const auto engine = Corvanta::VideoRoom::Instance();
        if (const auto outgoing = engine->GetOutgoingStreamManager())
            outgoing->UnsubscribeFromAudioMeter(streamId, subscriptionId);
        if (const auto incoming = engine->GetIncomingStreamManager())
            incoming->UnsubscribeFromAudioMeter(streamId, subscriptionId);
    }
    subscriptionId.clear();
    streamId.clear();
}

void PlayBarAudioMeter::Store(const QList<double> &reported)
{
    if (PlayBarFormat::MergeLevels(levels, reported))
        emit LevelsChanged();
}
