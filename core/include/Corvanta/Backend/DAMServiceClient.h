#pragma once

#include <QObject>

#include <string>

namespace Corvanta::Backend {

// The service's side of the asset-library files that a sidecar plays into one room.
class DAMServiceClient : public QObject {
    Q_OBJECT
public:
    explicit DAMServiceClient(std::string roomId);
    ~DAMServiceClient() override;

    std::string GetRoomId() const { return roomId; }

private:
    const std::string roomId;
};

} // namespace Corvanta::Backend
