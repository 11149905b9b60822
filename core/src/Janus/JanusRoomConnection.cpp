/*
 * Takes one client into a room on a Janus server, keeps it in step with the room's events and
 * takes it out again. Entry is a chain in which the handler of one answer sends the next request:
 * session, plugin handle, room check or creation, codec, join, and then Enter. From there
 * OnMemberMessage turns events into roster changes, and Apply passes these to the delegate and the
 * subscription. Fail and Leave are the two ways out; they share the ended flag, so whichever comes
 * first makes the other do nothing. The delegate is reached through the notifier, with the number
 * of this connection.
 */
#include "Janus/JanusRoomConnection.h"

#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/Logger.h"
#include "Corvanta/VideoRoom.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Janus/JanusRequests.h"

#include <QRandomGenerator>

namespace Corvanta::Janus {
namespace {

constexpr auto ConnectionCategory = "Janus";
// The VideoRoom's "room already exists": another member made it a moment earlier.
constexpr int RoomExistsCode = 427;
// The failure code that CreateSession reports as a refused token; other codes there are reported
// with the server's own text.
constexpr int JanusRoomConnectionUnauthorizedCode = 403;

// A room's secret guards changes to the room. One the deployment gives is the moderators'; without
// one nobody needs it after the room is made, so it is random, held nowhere and never shown.
std::string NewRoomSecret()
{
    std::string secret;
    // Four draws of 64 bits, 16 hex digits each, make a secret of 64 characters.
    for (int i = 0; i < 4; ++i) {
        // Sixteen digits and the terminating null.
        char part[17];
        // The zero padding keeps the length fixed: a draw of 255 is written as 00000000000000ff.
        std::snprintf(part, sizeof part, "%016llx",
                      static_cast<unsigned long long>(QRandomGenerator::system()->generate64()));
        secret += part;
    }
    return secret;
}

// The first of the room's codecs that this client sends; empty when it sends none of them.
std::string CodecOf(const std::string &listed)
{
    std::string codec;
    size_t start = 0;
    // The bound includes size() so that an empty list or a trailing comma gives one last empty
    // name, which matches nothing; start then lies past the end and the loop stops.
    while (start <= listed.size()) {
        // Without a further comma, find gives npos and min turns it into the end of the text. For
        // "av1,h264" the first pass takes 0 to 3, "av1", and the second takes 4 to 8, "h264",
        // which is returned.
        const size_t end = std::min(listed.find(',', start), listed.size());
        const std::string name = listed.substr(start, end - start);
        // The comparison is exact: a name with a space before it or in capitals does not count as
        // a codec this client sends.
        if (name == "vp8" || name == "h264")
            return name;
        start = end + 1;
    }
    return codec;
}

// Words for a log line or a failure reason, with the code in brackets where the server gave one. A
// null answer means that no message came, and failure then says why.
std::string TextOf(const Message *answer, const std::string &failure)
{
    if (!answer)
        return failure;
    if (const auto *error = std::get_if<Failure>(&answer->body))
        return error->reason + " (" + std::to_string(error->code) + ")";
    if (const auto *event = std::get_if<PluginEvent>(&answer->body))
        if (const auto *refusal = std::get_if<RoomFailure>(&event->room))
            return refusal->text + " (" + std::to_string(refusal->code) + ")";
    // A refusal by the room can come in a plugin event or inside a success answer, so both are
    // searched.
    if (const auto *success = std::get_if<Success>(&answer->body); success && success->room)
        if (const auto *refusal = std::get_if<RoomFailure>(&*success->room))
            return refusal->text + " (" + std::to_string(refusal->code) + ")";
    return "an unexpected answer";
}

// The room's part of an answer, wherever it was carried, or null. The pointer leads into the
// answer itself: use it only while the answer lives, and copy what a later callback needs.
const RoomEvent *RoomEventOf(const Message *answer)
{
    if (!answer)
        return nullptr;
    if (const auto *success = std::get_if<Success>(&answer->body))
        return success->room ? &*success->room : nullptr;
    if (const auto *event = std::get_if<PluginEvent>(&answer->body))
        return &event->room;
    return nullptr;
}

} // namespace

// The parts built on the context can end the whole connection through the callback given here,
// which leads to Fail.
JanusRoomConnection::JanusRoomConnection(JanusRoomTarget target, std::shared_ptr<JanusRoster> roster,
                                         DelegateNotifier &notifier, uint64_t connection, DataChannelSenders &senders,
                                         WebRtcPeer::Post post, EngineTimerFactory &timers, QObject *threadContext)
    : context{std::move(target), signaling, std::move(roster), notifier, connection, senders, std::move(post), timers,
              [this](const std::string &reason) { Fail(reason); }},
      publications(context), subscription(context), moderation(context), threadContext(threadContext)
{
    connectDeadline.setObjectName("JanusConnectDeadline");
    connectDeadline.setSingleShot(true);
    connectDeadline.setInterval(ConnectDeadlineMs);
    // One deadline covers the whole way from Open to Enter, however many requests that takes;
    // Enter, Fail and Leave stop it.
    QObject::connect(&connectDeadline, &QTimer::timeout, [this] {
        Fail("the server did not let the client into the room within " + std::to_string(ConnectDeadlineMs / 1000) + " s");
    });
}

JanusRoomConnection::~JanusRoomConnection()
{
    // Expires the weak pointers held by the handlers before the members are destroyed, so an
    // answer delivered during the destruction no longer reaches this object.
    alive.reset();
}

// Wraps an answer handler that captures this, so that it does nothing once the connection is gone.
// The weak pointer is only a sign of life and does not keep the object alive, so handlers and
// destructor must not run at the same time on different threads.
template<typename Handler>
JanusSignaling::AnswerHandler JanusRoomConnection::Guarded(Handler handler)
{
    return [living = std::weak_ptr<bool>(alive), handler = std::move(handler)](const Message *answer,
                                                                               const std::string &failure) {
        if (!living.expired())
            handler(answer, failure);
    };
}

void JanusRoomConnection::Open()
{
    // Started before the signalling, so that a server which never answers the first contact is
    // covered too.
    connectDeadline.start();
    LOG(Logger::Info, ConnectionCategory, "Connecting to %s", qPrintable(context.target.url.toDisplayString()));
    signaling.Open(
        context.target.url, [this] { CreateSession(); },
        [this](const std::string &reason) {
            // The same callback serves before and after entry; entered only chooses the wording.
            // After Fail or Leave has run, this call has no effect.
            Fail((entered ? "the connection to the server was lost: " : "the server cannot be reached: ") + reason);
        });
}

void JanusRoomConnection::CreateSession()
{
    // The 0 stands where later requests give the member's handle: there is none yet.
    signaling.Send(Requests::CreateSession(context.target.token), 0,
                   Guarded([this](const Message *answer, const std::string &failure) {
                       const auto *success = answer ? std::get_if<Success>(&answer->body) : nullptr;
                       // An id of 0 counts as no session, because Leave takes a session of 0 to
                       // mean that there is nothing to destroy.
                       if (!success || success->id == 0) {
                           const auto *error = answer ? std::get_if<Failure>(&answer->body) : nullptr;
                           Fail(error && error->code == JanusRoomConnectionUnauthorizedCode
                                    ? "the server refused the signalling token"
                                    : "no session on the server: " + TextOf(answer, failure));
                           return;
                       }
                       // Set before the handle is asked for, since that request belongs to this
                       // session.
                       signaling.SetSession(success->id);
                       AttachMember();
                   }));
}

void JanusRoomConnection::AttachMember()
{
    signaling.Send(Requests::Attach(), 0, Guarded([this](const Message *answer, const std::string &failure) {
                       const auto *success = answer ? std::get_if<Success>(&answer->body) : nullptr;
                       if (!success || success->id == 0) {
                           Fail("the server has no video rooms: " + TextOf(answer, failure));
                           return;
                       }
                       memberHandle = success->id;
                       moderation.SetHandle(memberHandle);
                       // Listening starts before the first request on the handle. Events that come
                       // before Enter are dropped by OnMemberMessage, as the join answer brings
                       // the members and publishers present by then.
                       signaling.SetHandleListener(memberHandle, [this, living = std::weak_ptr<bool>(alive)](
                                                                     const Message &message) {
                           if (!living.expired())
                               OnMemberMessage(message);
                       });
                       // Only a client allowed to make the room asks whether it exists; for the
                       // others a missing room shows when the join is refused.
                       if (context.target.createIfMissing)
                           PrepareRoom();
                       else
                           LearnVideoCodec();
                   }));
}

void JanusRoomConnection::PrepareRoom()
{
    const uint64_t room = context.target.room;
    signaling.Send(Requests::RoomExists(room), memberHandle,
                   Guarded([this, room](const Message *answer, const std::string &failure) {
                       const RoomEvent *event = RoomEventOf(answer);
                       const auto *exists = event ? std::get_if<RoomExists>(event) : nullptr;
                       // Only a clear answer goes on. A refusal or a lost request must not be
                       // taken for "no such room", which would lead to making one.
                       if (!exists) {
                           Fail("the server does not say whether the room exists: " + TextOf(answer, failure));
                           return;
                       }
                       if (exists->exists) {
                           LearnVideoCodec();
                           return;
                       }
                       LOG(Logger::Info, ConnectionCategory, "Making room %llu on the server",
                           static_cast<unsigned long long>(room));
                       signaling.Send(Requests::CreateRoom(room, context.target.pin,
                                                           context.target.secret.empty() ? NewRoomSecret()
                                                                                         : context.target.secret,
                                                           context.target.videoCodec),
                                      memberHandle, Guarded([this](const Message *created, const std::string &reason) {
                                          const RoomEvent *made = RoomEventOf(created);
                                          const auto *refusal = made ? std::get_if<RoomFailure>(made) : nullptr;
                                          // A refusal with code 427 passes, as the room is there
                                          // all the same; another refusal, or no room answer at
                                          // all, ends the connection.
                                          if (!made || (refusal && refusal->code != RoomExistsCode)) {
                                              Fail("the room cannot be made: " + TextOf(created, reason));
                                              return;
                                          }
                                          LearnVideoCodec();
                                      }));
                   }));
}

void JanusRoomConnection::LearnVideoCodec()
{
    // The failure text is not used: the list only refines the codec, so without it the client
    // joins with the one from its target.
    signaling.Send(Requests::ListRooms(), memberHandle, Guarded([this](const Message *answer, const std::string &) {
                       const RoomEvent *event = RoomEventOf(answer);
                       const auto *listed = event ? std::get_if<RoomsListed>(event) : nullptr;
                       // A room the server does not list (a private one) keeps the default codec.
                       if (listed) {
                           for (const auto &room : listed->rooms) {
                               // A room listed without codecs also leaves the target's codec as it
                               // is.
                               if (room.room != context.target.room || room.videoCodecs.empty())
                                   continue;
                               // The room's order decides: "vp9,h264,vp8" gives h264.
                               const std::string codec = CodecOf(room.videoCodecs);
                               if (codec.empty()) {
                                   Fail("the room takes only video codecs this client does not send (" +
                                        room.videoCodecs + ")");
                                   return;
                               }
                               // Settled before the join, so that it is in place when Enter lets
                               // the client publish.
                               context.target.videoCodec = codec;
                           }
                       }
                       Join();
                   }));
}

void JanusRoomConnection::Join()
{
    const auto &target = context.target;
    // The display text carries more than a name: the user's id goes with it, and the last field is
    // true for a client that does not join as a participant.
    const std::string display = DescribeMember({target.userId, target.displayName, {}, {}, !target.asParticipant});
    signaling.Send(Requests::JoinAsPublisher(target.room, display, target.pin), memberHandle,
                   Guarded([this](const Message *answer, const std::string &failure) {
                       const RoomEvent *event = RoomEventOf(answer);
                       const auto *joined = event ? std::get_if<RoomJoined>(event) : nullptr;
                       if (!joined) {
                           Fail("the room refused the client: " + TextOf(answer, failure));
                           return;
                       }
                       Enter(*joined);
                   }));
}

void JanusRoomConnection::Enter(const RoomJoined &joined)
{
    connectDeadline.stop();
    // From here on OnMemberMessage acts on events, and a lost connection is reported as lost and
    // no longer as unreachable.
    entered = true;
    context.privateId = joined.privateId;
    // Recorded before the publishers are added and before events are handled: OnModerated tells
    // our own feeds from those of others by it.
    context.roster->AddOwnId(joined.id);
    LOG(Logger::Info, ConnectionCategory, "Entered room %llu", static_cast<unsigned long long>(context.target.room));
    // Posted ahead of the participant list and the streams, so that the delegate first hears that
    // it is in the room.
    context.notifier.Post(context.connection, [](const std::shared_ptr<VideoRoomDelegate> &delegate) {
        delegate->RoomConnected();
    });
    // Runs before Apply, so what it sets up is there when the first streams are handed on.
    if (onEntered)
        onEntered();
    // Publishers and attendees are gathered into one change, so that Apply runs once for everybody
    // already present. Of an attendee's change only the joined users are taken over.
    JanusRoster::Change change = context.roster->AddPublishers(joined.publishers);
    for (const auto &attendee : joined.attendees) {
        const auto joinedChange = context.roster->AddAttendee(attendee);
        change.joinedUsers.insert(change.joinedUsers.end(), joinedChange.joinedUsers.begin(),
                                  joinedChange.joinedUsers.end());
    }
    // The participant list goes out at entry even when nobody else is there.
    context.notifier.Post(context.connection, [roster = context.roster](const std::shared_ptr<VideoRoomDelegate> &delegate) {
        // The roster is read when the delegate runs, not when this is posted, so the list is the
        // current one by then. The captured shared pointer keeps the roster alive until that
        // moment.
        delegate->ParticipantListUpdated(roster->ParticipantStreamIds());
    });
    Apply(change);
}

void JanusRoomConnection::OnMemberMessage(const Message &message)
{
    const auto *event = std::get_if<PluginEvent>(&message.body);
    if (!event || !entered)
        return;
    const RoomEvent &room = event->room;
    if (const auto *publishers = std::get_if<PublishersAnnounced>(&room)) {
        Apply(context.roster->AddPublishers(publishers->publishers));
    } else if (const auto *unpublished = std::get_if<FeedUnpublished>(&room)) {
        if (unpublished->id != 0)
            Apply(context.roster->RemoveFeed(unpublished->id));
    } else if (const auto *left = std::get_if<MemberLeft>(&room)) {
        // An id other than 0 names a member who left. With 0 and the kicked mark, it is this
        // client that was removed.
        if (left->id != 0)
            Apply(context.roster->RemoveMember(left->id));
        else if (left->kicked)
            Removed();
    } else if (const auto *joining = std::get_if<AttendeeJoined>(&room)) {
        Apply(context.roster->AddAttendee(joining->attendee));
    } else if (std::holds_alternative<RoomDestroyed>(room)) {
        Fail("the room was closed on the server");
    } else if (const auto *kicked = std::get_if<MemberKicked>(&room)) {
        Apply(context.roster->RemoveMember(kicked->id));
    } else if (const auto *moderated = std::get_if<MediumModerated>(&room)) {
        OnModerated(*moderated);
    }
}

// The server tells every member when a moderator switches off a feed's sound. Ours: the microphone's
// switch goes off and the room-status listeners hear that the room admin muted us. Another member's:
// the received stream's switch says that its publisher sends no sound, as that member's own client
// would announce it.
void JanusRoomConnection::OnModerated(const MediumModerated &moderated)
{
    // Only switching off is acted on, and only for sound: a message that unmutes, or one about a
    // feed's video, changes nothing here.
    if (!moderated.muted || context.roster->MediumType(moderated.id, moderated.mid) != "audio")
        return;
    if (context.roster->IsOwnId(moderated.id)) {
        const std::string streamId = publications.SwitchSoundOff(moderated.id);
        LOG(Logger::Info, ConnectionCategory, "A moderator muted %s", streamId.c_str());
        context.notifier.Post(context.connection, [](const std::shared_ptr<VideoRoomDelegate> &) {
            VideoRoom::Instance()->NotifyRoomStatusListeners(false);
        });
        return;
    }
    // A feed without a stream in the roster has no switch to set.
    const auto stream = context.roster->StreamOfFeed(moderated.id);
    if (!stream)
        return;
    context.notifier.Post(context.connection, [streamId = stream->streamId](const std::shared_ptr<VideoRoomDelegate> &) {
        const auto incoming = VideoRoom::Instance()->GetIncomingStreamManager();
        // The call sets three switches together, so video and lossless audio are read back and
        // passed on unchanged; only the sound goes off. They are read inside the callback, to take
        // their values at that time.
        incoming->SetPublisherState(streamId, incoming->IsVideoCaptureEnabled(streamId), false,
                                    incoming->IsAudioLossless(streamId));
    });
}

// A moderator removed our member: the client leaves the room, and the room-status listeners hear it
// (the user is told, and the client goes back to where it came from) instead of a failed connection.
void JanusRoomConnection::Removed()
{
    LOG(Logger::Info, ConnectionCategory, "A moderator removed the client from room %llu",
        static_cast<unsigned long long>(context.target.room));
    // Leaving first sets ended, so a connection that breaks afterwards is not reported as a
    // failure on top of the removal.
    Leave();
    context.notifier.Post(context.connection, [](const std::shared_ptr<VideoRoomDelegate> &) {
        VideoRoom::Instance()->NotifyRoomStatusListeners(true);
    });
}

// Hands a roster change on in a fixed order: participants to the delegate, then onStreams, then
// the subscription.
void JanusRoomConnection::Apply(const JanusRoster::Change &change)
{
    if (change.MembersChanged()) {
        // The joined users are copied, because the change is only borrowed and may be gone when
        // the delegate runs. The list goes out before the single joins, so that a new user is
        // already in it.
        context.notifier.Post(context.connection,
                              [roster = context.roster, joined = change.joinedUsers](
                                  const std::shared_ptr<VideoRoomDelegate> &delegate) {
                                  delegate->ParticipantListUpdated(roster->ParticipantStreamIds());
                                  for (const auto &user : joined)
                                      delegate->ParticipantJoined(user, true);
                              });
    }
    // Heard before the delegate hears of the streams: what belongs to a stream is there with it.
    if (onStreams && (!change.added.empty() || !change.removed.empty()))
        onStreams(change);
    // Removal comes first, so that a stream which is replaced within one change is closed before
    // it is opened anew.
    subscription.Remove(change.removed);
    subscription.Add(change.added);
}

void JanusRoomConnection::Fail(const std::string &reason)
{
    // Only the first reason counts; errors that follow from the teardown are neither logged nor
    // reported.
    if (ended)
        return;
    // Set before anything is closed: a part that reports trouble while it stops comes back here
    // and must find the connection ended.
    ended = true;
    LOG(Logger::Error, ConnectionCategory, "Room connection failed: %s", reason.c_str());
    connectDeadline.stop();
    publications.StopAll();
    subscription.Close();
    context.senders.Clear();
    signaling.Close();
    context.notifier.Post(context.connection, [reason](const std::shared_ptr<VideoRoomDelegate> &delegate) {
        // The reason goes first, so that the delegate knows it when the plain failure call
        // follows.
        delegate->RoomConnectionFailedBecause(reason);
        delegate->RoomConnectionFailed();
    });
}

// Ends the stay at the client's own wish. Unlike Fail it posts no failure to the delegate, and it
// takes leave of the server before the signalling finishes.
void JanusRoomConnection::Leave()
{
    if (ended)
        return;
    ended = true;
    connectDeadline.stop();
    publications.StopAll();
    subscription.Close();
    context.senders.Clear();
    // Both ids may still be 0 when the client leaves during the connection's first steps; only
    // what exists is given back, from the inside out: room, handle, session.
    if (memberHandle != 0) {
        signaling.Send(Requests::Leave(), memberHandle);
        signaling.Send(Requests::Detach(), memberHandle);
    }
    if (signaling.GetSession() != 0)
        signaling.Send(Requests::DestroySession(), 0);
    LOG(Logger::Info, ConnectionCategory, "Left room %llu", static_cast<unsigned long long>(context.target.room));
    // Finish, where Fail uses Close: the farewell requests above have just been sent and come
    // before the end of the signalling.
    signaling.Finish(threadContext);
}

void JanusRoomConnection::ReportIceState(IceState state)
{
    publications.ReportIceState(state);
    subscription.ReportIceState(state);
}

// Runs the timeouts out at once instead of waiting for them. While the client is still on its way
// in, the connect deadline is the one that counts, and its failure closes the signalling, so the
// signalling's own timers are left out.
void JanusRoomConnection::ExpireTimers()
{
    if (connectDeadline.isActive()) {
        connectDeadline.stop();
        Fail("the server did not let the client into the room within " + std::to_string(ConnectDeadlineMs / 1000) + " s");
        return;
    }
    signaling.ExpireTimers();
}

} // namespace Corvanta::Janus
