#pragma once

#include "Janus/JanusRoster.h"

#include <QUrl>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta::Janus {

// Who is in a room of a Janus server now, as a short session of its own asks the server: create a
// session, attach the VideoRoom, list the room's participants, destroy the session. Each member once
// (the user its handles name, its own and its streams'), devices that joined with a stream key (a
// recorder, a console client) and handles that name no user left out; nobody for a room the server
// does not have. None when the server cannot be reached, refuses or has not answered within `timeout`.
// It blocks the calling thread meanwhile (a thread of the core's pool, never the GUI's or the
// engine's), with an event loop of its own.
std::optional<std::vector<MemberDescriptor>> ListRoomParticipants(const QUrl &url, uint64_t room,
                                                                  const std::string &token,
                                                                  std::chrono::milliseconds timeout);

// The members of a room as the server lists its handles ({"id", "display"} each): each user once, in
// the order of their first handle, without devices and handles that name no user.
std::vector<MemberDescriptor> DistinctParticipants(const std::vector<std::pair<uint64_t, std::string>> &handles);

} // namespace Corvanta::Janus
