/*
 * Forwards the meter subscriptions of outgoing and incoming streams to the one process-wide hub.
 * Both managers therefore share its stream ids and subscription ids: a subscription made through
 * either can be ended through the other, provided the same stream id comes with it.
 */
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Streams/AudioMeterHub.h"

namespace Corvanta {

std::string OutgoingStreamManager::SubscribeToAudioMeter(const std::string &streamId, AudioMeterCallback callback)
{
    return AudioMeterHub::Instance().Subscribe(streamId, std::move(callback));
}

void OutgoingStreamManager::UnsubscribeFromAudioMeter(const std::string &streamId, const std::string &subscriptionId)
{
    AudioMeterHub::Instance().Unsubscribe(streamId, subscriptionId);
}

std::string IncomingStreamManager::SubscribeToAudioMeter(const std::string &streamId, AudioMeterCallback callback)
{
    return AudioMeterHub::Instance().Subscribe(streamId, std::move(callback));
}

void IncomingStreamManager::UnsubscribeFromAudioMeter(const std::string &streamId, const std::string &subscriptionId)
{
    AudioMeterHub::Instance().Unsubscribe(streamId, subscriptionId);
}

} // namespace Corvanta
