#pragma once

#include "room/RoomAccess.h"
#include "room/StreamRoom.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/ConfigurationKeys.h>
#include <Corvanta/Testing.h>

#include <QTemporaryDir>

#include <memory>
#include <set>
#include <Corvanta/VideoRoom.h>

// A member of the demo data as the fixture signs it in.
struct ChatMember {
    std::string userId;
    std::string email;
    std::string displayName;
};

inline const ChatMember DemoEditor{"user-editor", "editor@corvanta.example", "Demo Editor"};

// A room of the demo service whose chat lives in a fresh database file, joined by the editor (or
// `member`) with the given rights (3 delete chats, 4 download chats, 9 open recordings) and room
// features (8 recording, 27 chat download).
struct ChatRoomFixture {
    explicit ChatRoomFixture(std::set<int> permissions = {3, 4, 9}, std::set<int> features = {8, 27},
                             const ChatMember &member = DemoEditor)
    {
        Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile,
                                                   folder.filePath("chat.sqlite").toStdString());
        Corvanta::Testing::LoadDemoDataJson(R"({"latencyMs": 0, "rooms": [{"id": "room-chat", "hash": "chat-hash",
            "public": true, "members": {"user-editor": {"permissions": [3, 4, 9]},
            "user-producer": {"permissions": [3, 4, 9, 11, 19, 20]}}}]})");
        Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
            Corvanta::Backend::AccountInfoEntity{member.userId, member.email, member.displayName});
        Corvanta::Backend::RoomEntity record;
        record.id = "room-chat";
        record.features = std::move(features);
        Corvanta::Backend::UserAccessEntity user;
        user.permissions = std::move(permissions);
        room->GetDetails().SetRoomInformation("room-chat", "chat-hash");
        room->GetDetails().SetUserId(member.userId);
        room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(record, user));
        room->CompleteInit();
    }

    std::shared_ptr<Corvanta::Backend::ChatService> Chat() const { return room->GetServices().GetChatService(); }

    QTemporaryDir folder;
    std::shared_ptr<StreamRoom> room = std::make_shared<StreamRoom>(Corvanta::VideoRoom::Instance());
};
