#pragma once

#include "Janus/DelegateNotifier.h"
#include "Janus/EngineThread.h"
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
    // Touched only on the engine's thread.
    std::unique_ptr<JanusRoomConnection> connection;

    WebRtcPeer::Post Poster()
    {
        return [context = QPointer<QObject>(thread.Context())](std::function<void()> work) {
            if (context)
                QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
        };
    }
    void EndConnection()
    {
        if (connection) {
            connection->Leave();
            connection.reset();
        }
    }
};

} // namespace Corvanta::Janus
