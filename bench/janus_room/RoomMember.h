#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

// A member of the room started as a user starts the client: `Corvanta` on a home of its own, which
// signs in on the demo service's page through its browser (a stand-in on its PATH that fills the page
// and hands the callback link back) and enters Studio A, the room the publishers send into. Its
// settings are those a user leaves behind who chose the grid layout of up to 5 × 5 tiles and entered
// with camera and microphone off, the last address that signed in being the editor's.
namespace RoomMember {

// Studio A's link, which a second start of the client hands to the running one.
QString RoomLink();

struct Home {
    QString folder;
    QProcessEnvironment environment;
    // What the stand-in browser did.
    QString browserLog;
};

// The member's home in `folder` (its settings and its browser), for the client at `client`, against
// the Janus server at `signalingUrl`; the environment is this process's otherwise (DISPLAY names the
// member's screen).
std::optional<Home> Prepare(const QString &folder, const QString &client, const QString &signalingUrl);

// A press and release of the left button at that point of the screen DISPLAY names (xdotool).
bool Click(int x, int y);

// The member's window (--width, --height), which the client centres on a screen of that size: Xvfb has
// no window manager to move it. Where the views the member passes have the button it presses there.
constexpr int Width = 1920, Height = 1080;
constexpr int ContinueX = 1272, ContinueY = 351;
constexpr int EnterRoomX = 960, EnterRoomY = 637;

} // namespace RoomMember
