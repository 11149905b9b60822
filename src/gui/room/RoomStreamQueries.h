#pragma once

#include <memory>
#include <string>

class RoomStreamRegistry;
class StreamItem;

// What the room's panels and parts ask of its streams as a whole: counts by kind and the streams of
// a participant or of an asset-library file. Answers from the registry at the moment of asking, so
// any thread may ask.
class RoomStreamQueries {
public:
    explicit RoomStreamQueries(const RoomStreamRegistry &streams);

    // The first asset-library stream whose core id is the text.
    std::shared_ptr<StreamItem> FindStreamByCoreId(const std::string &coreId) const;
    std::shared_ptr<StreamItem> FindParticipantStream(const std::string &userId) const;
    int GetParticipantCount() const;
    int GetPublishingParticipantCount() const;
    int GetContentStreamCount() const;
    int GetNonPublisherStreamCount() const;

private:
    const RoomStreamRegistry &streams;
};
