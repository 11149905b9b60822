/*
 * Builds a room whose user is "me", lets a test add streams by token and reads their order back in
 * the same tokens. A token becomes a full stream identifier on the way in, and Order undoes that
 * on the way out, so expected and actual orders compare as plain string lists. The watch checks
 * the room after set-up, after announced changes and once more when the fixture goes.
 */
#pragma once

#include "RoomStreamsWatch.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "room/StreamsOrderingHandler.h"

#include "Corvanta/StreamIdentifier.h"

#include <QStringList>

#include <memory>
#include <string>
#include <Corvanta/VideoRoom.h>

// A room whose streams are named by short tokens: "L" the local camera, "S…" own screen shares,
// "C…" remote content, "V…" non-publishing remote cameras, anything else a remote camera.
struct RoomStreamsFixture {
    RoomStreamsFixture()
    {
        room->GetDetails().SetUserId("me");
        room->Init();
        // Besides checking, this lets the watch connect to the ordering handler, which the room
        // makes during Init.
        watch.Check("the set-up");
    }

    static std::string IdOf(const QString &token)
    {
        const std::string name = token.toStdString();
        if (token == "L")
            return Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "me", "camera").ToString(true);
        if (token.startsWith('S'))
            return Corvanta::StreamIdentifier(Corvanta::StreamType::Screenshare, "me", name).ToString(true);
        if (token.startsWith('C'))
            return Corvanta::StreamIdentifier(Corvanta::StreamType::Screenshare, "peer-" + name, name).ToString(true);
        return Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, "peer-" + name, "camera").ToString(true);
    }

    void Add(const QString &token)
    {
        const std::string id = IdOf(token);
        const auto type = Corvanta::StreamIdentifier(id, true).GetStreamType();
        const bool own = token == "L" || token.startsWith('S');
        const auto direction = own ? Corvanta::StreamDirection::Outgoing : Corvanta::StreamDirection::Incoming;
        // Only own streams get a capture, kept in the order of adding: after "L", "C1", "S1" the
        // share's capture is at index 1.
        const auto capture = own ? std::make_shared<Corvanta::StreamCapture>(token == "L" ? 0 : 1) : nullptr;
        if (capture)
            captures.push_back(capture);
        room->AddStream(std::make_shared<StreamItem>(room, id, type, direction, name(token), !token.startsWith('V'),
                                                     capture));
    }

    void AddAll(const QStringList &tokens)
    {
        for (const auto &token : tokens)
            Add(token);
    }

    // The order as tokens, pinned ones marked with a trailing "*".
    QStringList Order() const
    {
        QStringList result;
        for (const auto &entry : Ordering().GetOrderedStreams()) {
            const Corvanta::StreamIdentifier identifier(entry.id, true);
            // Reverses IdOf: "S1" is owned by "me" and comes back from its core id, while "C1" is
            // owned by "peer-C1" and loses the five characters of "peer-".
            QString token = identifier.GetOwnerID() == "me"
                                ? (identifier.IsParticipant() ? QStringLiteral("L")
                                                              : QString::fromStdString(identifier.GetCoreID()))
                                : QString::fromStdString(identifier.GetOwnerID()).mid(5);
            result << (entry.isPinned ? token + '*' : token);
        }
        return result;
    }

    StreamsOrderingHandler &Ordering() const { return *room->GetServices().GetStreamsOrderingHandler(); }

    // Declared before the watch, which is built from it and, being destroyed first, still finds
    // the room alive for its closing check.
    std::shared_ptr<StreamRoom> room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
    // Every step keeps the room's streams, order and pins whole.
    RoomStreamsWatch watch{room};
    std::vector<std::shared_ptr<Corvanta::StreamCapture>> captures;

private:
    static std::string name(const QString &token) { return token.toStdString(); }
};
