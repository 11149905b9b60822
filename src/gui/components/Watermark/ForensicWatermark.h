#pragma once

#include <QObject>

#include <mutex>
#include <string>

namespace Corvanta {

// The room's forensic watermark: one per room object, re-targeted whenever the room's id changes.
// Every overlay of the room shares it.
class ForensicWatermark : public QObject {
    Q_OBJECT
public:
    explicit ForensicWatermark(std::string roomId);
    ~ForensicWatermark() override;

    // A new room drops what was fetched for the old one.
    void SetRoomId(const std::string &roomId);
    std::string GetRoomId() const;

signals:
    void RoomIdChanged();

private:
    mutable std::mutex mutex;
    std::string roomId;
};

} // namespace Corvanta
