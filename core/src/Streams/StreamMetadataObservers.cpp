/*
 * Keeps one metadata callback per capture id and calls it when a record of its kind arrives. Each
 * OutgoingStreamManager start method registers the callback before it asks the source to report,
 * so that the first report already finds it. Deliver copies the callback under the map mutex and
 * runs it with only the delivery mutex held. Stop removes the entry first and then waits on the
 * delivery mutex.
 */
#include "Streams/StreamMetadataObservers.h"

#include "Corvanta/DeckLinkManager.h"
#include "Streams/LodestarCaptures.h"

namespace Corvanta {

StreamMetadataObservers &StreamMetadataObservers::Instance()
{
    // Never destroyed: capture threads may still deliver while static objects go away at exit.
    static auto *observers = new StreamMetadataObservers;
    return *observers;
}

void StreamMetadataObservers::Start(const std::string &captureId, Observer observer)
{
    if (captureId.empty())
        return;
    std::lock_guard lock(mutex);
    observers[captureId] = std::move(observer);
}

// An observer must not call this from inside its own callback: that thread already holds the
// delivery mutex, which is not recursive.
void StreamMetadataObservers::Stop(const std::string &captureId)
{
    {
        std::lock_guard lock(mutex);
        observers.erase(captureId);
    }
    // The map mutex is released by now. Deliver takes the delivery mutex first and the map mutex
    // second, so holding both here in the opposite order could deadlock.
    std::lock_guard waitForDelivery(deliveryMutex);
}

void StreamMetadataObservers::Deliver(const std::string &captureId, const Record &record)
{
    std::lock_guard delivering(deliveryMutex);
    // A copy, so that the callable stays alive even if Start replaces the entry or Stop erases it
    // while it runs.
    Observer observer;
    {
        std::lock_guard lock(mutex);
        const auto found = observers.find(captureId);
        // Comparing indexes works only while Observer and Record list their kinds in the same
        // order: an NDI record has index 1 and matches only an observer that holds the NDI
        // callback, also index 1.
        if (found == observers.end() || found->second.index() != record.index())
            return;
        observer = found->second;
    }
    std::visit(
        [&observer](const auto &metadata) {
            using Callback = std::function<void(std::decay_t<decltype(metadata)>)>;
            // An observer may be registered with an empty function; calling that would throw, so
            // it is skipped.
            if (const auto *callback = std::get_if<Callback>(&observer); callback && *callback)
                (*callback)(metadata);
        },
        record);
}

void OutgoingStreamManager::StartDeckLinkMetadataObserver(const std::string &captureId,
                                                          DeckLinkMetadataCallback callback)
{
    StreamMetadataObservers::Instance().Start(captureId, std::move(callback));
    auto &cards = *DeckLinkManager::Instance();
    static std::once_flag reportsNamed;
    // One report function serves all captures. It captures nothing and finds the observer by
    // stream id, so it need not be set again for later observers.
    std::call_once(reportsNamed, [&cards] {
        cards.SetInputPreviewSignalReport([](const std::string &streamId, const DeckLinkMetadata &metadata) {
            StreamMetadataObservers::Instance().Deliver(streamId, metadata);
        });
    });
    // A card tells a new observer the signal it receives without waiting for a change.
    cards.ReportInputPreviewMetadata(captureId);
}

void OutgoingStreamManager::StartNDIMetadataObserver(const std::string &captureId, NDIMetadataCallback callback)
{
    StreamMetadataObservers::Instance().Start(captureId, std::move(callback));
    // A receiver tells a new observer what it receives without waiting for a change.
    ReportNDIPreviewMetadata(captureId);
}

void OutgoingStreamManager::StartLodestarSourceMetadataObserver(const std::string &captureId,
                                                                LodestarMetadataCallback callback)
{
    // Passed as a copy, because the same callback is moved into LodestarCaptures below.
    StreamMetadataObservers::Instance().Start(captureId, callback);
    // The editing application's preview captures report their source themselves.
    LodestarCaptures::Instance().ObserveSource(captureId, std::move(callback));
}

void OutgoingStreamManager::StopStreamMetadataObserver(const std::string &captureId)
{
    LodestarCaptures::Instance().StopObserving(captureId, false);
    StreamMetadataObservers::Instance().Stop(captureId);
}

} // namespace Corvanta
