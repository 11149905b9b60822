#pragma once

#include <QObject>

namespace Corvanta {

// The room engine's side of the streams this client publishes.
class OutgoingStreamManager : public QObject {
    Q_OBJECT
public:
    // Stops every local capture (camera, screens, files …) that feeds a stream of the room.
    void EndAllCaptures();
};

} // namespace Corvanta
