#pragma once

#include "Backend/RoomBackend.h"

// While it lives, the process's room is that of the member a test plays (anything with an `engine`):
// the room's shared applications know that member as the local user.
class ActingAs {
public:
    template<typename Member>
    explicit ActingAs(Member &member) : previous(Corvanta::Backend::GetRoomBackend())
    {
        Corvanta::Backend::SetCurrentRoomBackend(member.engine);
    }
    ~ActingAs() { Corvanta::Backend::SetCurrentRoomBackend(previous); }
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;

private:
    Corvanta::Backend::RoomBackend &previous;
};
