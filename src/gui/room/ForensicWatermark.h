#pragma once

#include <Corvanta/Backend/WatermarkEntity.h>

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QDateTime;

namespace Corvanta {

// The room's forensic watermark: an image the service issues to this viewer, fetched while the room
// has the feature, kept until its expiry and then fetched again. One per room object, shared by every
// watermark overlay of the room. Lives and is used on the GUI thread.
class ForensicWatermark : public QObject {
    Q_OBJECT
public:
    explicit ForensicWatermark(const std::string &roomId);
    ~ForensicWatermark() override;

    void SetEnabled(bool enabled);
    // A new room drops what was fetched for the old one.
    void SetRoomId(const std::string &roomId);
    std::string GetRoomId() const { return roomId; }

    bool IsEnabled() const { return enabled; }
    // The service refused the last fetch.
    bool IsFailed() const { return failed; }
    // The image as a URL for an Image item; empty without a watermark.
    QString GetData() const;
    // A data URL as it stands, else one built from the media type and the base64 text.
    static QString DataUrl(const Backend::WatermarkEntity &watermark);

    // Fetches the room's watermarks now.
    void UpdateWatermarks();

    // How long a watermark expiring at `expiresAt` stays in use from `now`; 0 or less when already due.
    static qint64 RefreshDelayMs(const QDateTime &now, const QDateTime &expiresAt);
    // The pending refresh timer's id, -1 when none is pending.
    int GetRefreshTimerId() const { return timerId; }

signals:
    void EnabledChanged(bool enabled);
    void FailedChanged(bool failed);
    void DataChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void ScheduleUpdate();
    void StopUpdateTimer();
    // Whatever is still on its way for an earlier room or an earlier switch is dropped on arrival.
    void ForgetPendingRequests() { ++requestGeneration; }
    void ApplyWatermarks(const std::vector<Backend::WatermarkEntity> &watermarks);
    void ApplyRefusal();

    bool enabled = false;
    bool failed = false;
    std::string roomId;
    int timerId = -1;
    std::optional<Backend::WatermarkEntity> currentWatermark;
    unsigned requestGeneration = 0;
};

} // namespace Corvanta
