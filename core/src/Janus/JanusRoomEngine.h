#pragma once

#include "Janus/DelegateNotifier.h"
#include "Janus/EngineThread.h"
#include "Janus/EngineTimers.h"
#include "Janus/JanusRoomBackend.h"
#include "Janus/JanusRoomConnection.h"

#include <QPointer>

#include <memory>

namespace Corvanta::Janus {

// The threads of a backend that has been started, and its connection.
struct JanusRoomBackend::Engine {
    EngineThread thread{"CorvantaJanus"};
    DelegateNotifier notifier;
    DataChannelSenders senders;
    // Touched only on the engine's thread: the connection, and the wait before the local state is said
    // again for the members who just joined, which ends with it.
    std::unique_ptr<JanusRoomConnection> connection;
    std::unique_ptr<EngineTimer> newcomersState;
    // How many more times the wait runs: a newcomer whose subscription took longer hears a later one.
    int newcomersStateRepeats = 0;
    // The repeats of who may control this client's shares, and how many are left.
    std::unique_ptr<EngineTimer> ownedControl;
    int ownedControlRepeats = 0;

    WebRtcPeer::Post Poster()
    {
        return [context = QPointer<QObject>(thread.Context())](std::function<void()> work) {
            if (context)
                QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
        };
    }
    // Whether the connection is there and still the one of `expected`.
    bool Serves(uint64_t expected) const
    {
        return connection && !connection->HasEnded() && notifier.GetConnection() == expected;
    }
    void EndConnection()
    {
        newcomersState.reset();
        ownedControl.reset();
        if (connection) {
            connection->Leave();
            connection.reset();
        }
    }
};

} // namespace Corvanta::Janus
