#pragma once

#include "room/RoomStreamsCheck.h"
#include "room/StreamRoom.h"
#include "room/StreamsOrderingHandler.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <memory>
#include <string>

// Checks a room's streams, their order and pins (CheckRoomStreams) after every change the room
// announces of them: a stream that comes or goes, an order or a pin that changes. Announcements of
// other threads reach it on its own thread, once their step is done. What broke, and after which
// change, fails the test when the watch ends; a test that changes a part behind the room's back on
// purpose stops the watch first.
class RoomStreamsWatch : public QObject {
public:
    explicit RoomStreamsWatch(const std::shared_ptr<StreamRoom> &watched) : room(watched)
    {
        connect(watched.get(), &StreamRoom::ParticipantListChanged, this, [this] { Check("participant list"); });
        connect(watched.get(), &StreamRoom::ContentStreamListChanged, this, [this] { Check("content list"); });
        Follow();
    }
    ~RoomStreamsWatch() override
    {
        Check("the end");
        if (!faults.isEmpty())
            QTest::qFail(qPrintable("The room's streams broke their rules:\n" + faults.join('\n')), __FILE__, __LINE__);
    }

    // Checks now as well; true when every rule holds.
    bool Check(const char *after)
    {
        const auto watched = room.lock();
        if (!watched || stopped)
            return true;
        Follow();
        const auto found = CheckRoomStreams(*watched);
        for (const auto &fault : found)
            faults << QStringLiteral("after %1: %2").arg(after, QString::fromStdString(fault));
        return found.empty();
    }

    void Stop() { stopped = true; }

private:
    // The order is made with the room's set-up and let go by its leave.
    void Follow()
    {
        const auto watched = room.lock();
        const auto ordering = watched ? watched->GetServices().GetStreamsOrderingHandler() : nullptr;
        if (ordering.get() == followed)
            return;
        followed = ordering.get();
        if (ordering)
            connect(ordering.get(), &StreamsOrderingHandler::StreamsChanged, this, [this] { Check("the order"); });
    }

    const std::weak_ptr<StreamRoom> room;
    QPointer<StreamsOrderingHandler> followed;
    QStringList faults;
    bool stopped = false;
};
