#pragma once

#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/StreamMetadata.h"

#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace Corvanta {

// The metadata observers of all running captures, one per capture id. A capture hands its source's
// record to Deliver on its own thread; only an observer of the record's kind is called.
class StreamMetadataObservers {
public:
    using Observer = std::variant<OutgoingStreamManager::DeckLinkMetadataCallback,
                                  OutgoingStreamManager::NDIMetadataCallback,
                                  OutgoingStreamManager::LodestarMetadataCallback>;
    using Record = std::variant<DeckLinkMetadata, NDIMetadata, LodestarMetadata>;

    static StreamMetadataObservers &Instance();

    void Start(const std::string &captureId, Observer observer);
    // Returns once a delivery in progress for any capture has finished.
    void Stop(const std::string &captureId);
    void Deliver(const std::string &captureId, const Record &record);

private:
    StreamMetadataObservers() = default;

    std::mutex mutex;
    // Held while an observer runs, so that Stop can wait for it.
    std::mutex deliveryMutex;
    std::map<std::string, Observer> observers;
};

} // namespace Corvanta
