#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvanta::Backend {

// Who is invited to a room, role by role: e-mails whose invite is still pending, and the users who
// already hold the role.
struct RoomInviteEntity {
    enum InviteRole : int32_t {
        Contributor = 0,
        Viewer = 1,
    };

    struct InvitedUser {
        std::string id;
        std::string name;

        bool operator==(const InvitedUser &) const = default;
    };

    struct RoleInvites {
        std::vector<std::string> emails;
        std::vector<InvitedUser> users;

        bool operator==(const RoleInvites &) const = default;
    };

    RoleInvites viewers;
    RoleInvites contributors;

    bool operator==(const RoomInviteEntity &) const = default;
};

// A single-use link to a room: its token, and how long the newest one stays valid.
struct GeneratedSpecialInviteEntity {
    std::string token;
};

struct SpecialInviteExpirationTimeEntity {
    int32_t seconds = 0;
};

} // namespace Corvanta::Backend
