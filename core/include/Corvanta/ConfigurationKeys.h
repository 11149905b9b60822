#pragma once

#include <string>

// The configuration keys the core itself reads or writes. The clients' own keys are in
// SettingsKeys.h, which includes this file, so each key has one definition whichever layer uses it.
namespace Corvanta::Settings {

inline const std::string HostServer = "HostServer";
inline const std::string HostPort = "HostPort";
inline const std::string ChatSupportURL = "ChatSupportURL";
inline const std::string DisableTelemetry = "disableTelemetry";
// Another demo data file than the one built in.
inline const std::string DemoDataFile = "Demo.DataFile";
// A Janus server (ws:// or wss://) that carries every room of the demo data instead of the simulation;
// CORVANTA_SIGNALING_URL wins over it.
inline const std::string DemoSignalingURL = "Demo.SignalingURL";
// The secret that the demo data's rooms are made with on that server and moderated by; empty: each
// room gets a random one and nobody moderates it. CORVANTA_ROOM_SECRET wins over it. Only read, never
// written, and never logged.
inline const std::string DemoRoomSecret = "Demo.RoomSecret";
// The local addresses ICE offers in rooms on a video-room server, comma-separated; empty: the system's
// own. CORVANTA_ICE_ADDRESSES wins over it.
inline const std::string RoomICEAddresses = "Room.ICEAddresses";
// Whether this client's VP8 video goes to a video-room server in three layers (full, half and quarter
// size), of which each receiver gets the one that fits where it shows it; on by default (the sender
// spends about a sixth more processor time than for one). CORVANTA_SIMULCAST (1 or 0) wins over it.
inline const std::string RoomSimulcast = "Room.Simulcast";
// The identity provider's host (Auth0Service::GetDomain).
inline const std::string SignInDomain = "Auth.Domain";
// The e-mail address of the last sign-in on this machine, offered at the next one. Never a password.
inline const std::string LastLoggedEmail = "lastLoggedEmail";
// The update the user chose to skip.
inline const std::string UpdateSkippedVersion = "Update.SkippedVersion";
// The address of the update feed; none by default.
inline const std::string UpdateFeedURL = "Update.FeedURL";
// The SQLite file that keeps the demo service's chat history; "chat.sqlite" in the data folder by default.
inline const std::string ChatDatabaseFile = "Chat.DatabaseFile";
// The screen-share dialog's saved choices (Configuration::ScreenshareSettingsEntity), as JSON text.
inline const std::string SavedScreenshareSettings = "SavedStreamSettings.Screenshare";

} // namespace Corvanta::Settings
