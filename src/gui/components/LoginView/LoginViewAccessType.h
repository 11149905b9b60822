#pragma once

// Why the sign-in view is shown: from the main window, or by a private room that wants its invitee.
enum class LoginViewAccessType : int {
    Default = 0,
    PrivateRoom = 1,
};
