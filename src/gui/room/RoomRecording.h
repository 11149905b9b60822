#pragma once

#include "RoomViewHost.h"

#include <QObject>

#include <memory>

class RoomDetails;
class RoomServiceSet;
namespace Corvanta {
struct RecordingSettingsEntity;
enum class RecordingStatus : int32_t;
} // namespace Corvanta

// The live room's recording as the user drives and sees it: start and stop requests to the room's
// recording manager, its status (0 before the manager is made) and the notice the view host shows as
// the status changes. Runs on the room's thread.
class RoomRecording : public QObject {
    Q_OBJECT
public:
    // `host` is the room's slot for its view host, never empty, whose host the window replaces once.
    RoomRecording(const RoomServiceSet &services, const RoomDetails &details,
                  const std::unique_ptr<RoomViewHost> &host, QObject *parent = nullptr);

    void Start(const Corvanta::RecordingSettingsEntity &settings);
    void Stop();
    int GetStatus() const;
    // Follows the recording manager once the room has made it; following it again changes nothing.
    void FollowManager();

signals:
    void StatusChanged();

private:
    void OnStatusChanged(Corvanta::RecordingStatus status);
    void ShowNotice(int status);

    const RoomServiceSet &services;
    const RoomDetails &details;
    const std::unique_ptr<RoomViewHost> &viewHost;
};
