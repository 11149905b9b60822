#pragma once

#include <cstdint>

// What the room-access view shows; its document declares the same values as ViewState.
enum class RoomAccessViewState : int32_t {
    Initial = 0,
    Error = 1,
    MFAInput = 2,
    MFASetup = 3,
    GuestLogin = 4,
    Login = 5,
    Access = 6,
};
