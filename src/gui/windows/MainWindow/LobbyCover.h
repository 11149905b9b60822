#pragma once

#include <functional>

class LobbyController;
class QQuickItem;

// What the window shows around the lobby while the room gets ready, so that no view switch of the
// room shows a black window.

// While the lobby waits for its room (its own view state, the room not yet initialised) it shows only
// black under its top bar: `showCover` is called with true now and with false once the lobby shows its
// content, its loading screen or its refusal, or leaves the scene. Nothing is called for a lobby that
// is ready already.
void CoverLobbyWhileItWaits(LobbyController &lobby, std::function<void(bool)> showCover);

// The lobby's loading screen stays over the live-room view while that view's black curtain fades
// out (its item "enterTransition"), fading with it, and is removed once the curtain is
// gone or the view is. A view without a curtain replaces the lobby once it shows (at once when there
// is no view or it shows already).
void RemoveLobbyOnceShown(LobbyController *lobby, QQuickItem *liveRoomView);
