/*
 * Feeds JSON texts as a Janus server would send them to ParseMessage, and compares a one-line
 * rendering of the result with the line expected. Each row goes through ParseMessage into the
 * Describe for a whole message, which hands room events to the Describe above it, which in turn
 * uses Media for publishers. A second test goes the other way and checks the JSON that the
 * Requests functions build. No connection is opened and the rows share no state, so their order
 * does not matter.
 */
#include "Janus/JanusMessages.h"
#include "Janus/JanusRequests.h"

#include <QtTest>

using namespace Corvanta::Janus;

namespace {

// Writes media as type@mid with a comma before each but the first, so two videos of which one has
// layers read "video@0 in layers,video@1". A publisher without media gives an empty text, which
// the callers show as "()".
std::string Media(const Publisher &publisher)
{
    std::string text;
    for (const auto &medium : publisher.media)
        text += (text.empty() ? "" : ",") + medium.type + "@" + medium.mid + (medium.simulcast ? " in layers" : "");
    return text;
}

// A message as one line: its kind and the members the engine acts on.
std::string Describe(const RoomEvent &event)
{
    // There is no catch-all overload, so std::visit does not compile until a newly added kind of
    // event gets its own text here.
    struct Visitor {
        // Attendees show their id alone: a row with attendee 31 named Bob expects only "attendee
        // 31", while publishers show their display name too.
        std::string operator()(const RoomJoined &joined) const
        {
            std::string text = "joined id=" + std::to_string(joined.id) + " private=" + std::to_string(joined.privateId);
            for (const auto &publisher : joined.publishers)
                text += " " + std::to_string(publisher.id) + ":" + publisher.display + "(" + Media(publisher) + ")";
            for (const auto &attendee : joined.attendees)
                text += " attendee " + std::to_string(attendee.id);
            return text;
        }
        // Leaves out the display name, unlike the joined text, so rows of this kind prove the ids
        // and the media only.
        std::string operator()(const PublishersAnnounced &announced) const
        {
            std::string text = "publishers";
            for (const auto &publisher : announced.publishers)
                text += " " + std::to_string(publisher.id) + "(" + Media(publisher) + ")";
            return text;
        }
        // An id of 0 stands for our own feed: the server then sends "ok" where it would otherwise
        // send a number.
        std::string operator()(const FeedUnpublished &feed) const { return "unpublished " + std::to_string(feed.id); }
        std::string operator()(const MemberLeft &member) const
        {
            return "leaving " + std::to_string(member.id) + (member.kicked ? " kicked" : "");
        }
        std::string operator()(const AttendeeJoined &joined) const
        {
            return "joining " + std::to_string(joined.attendee.id) + ":" + joined.attendee.display;
        }
        std::string operator()(const PublishConfigured &) const { return "configured"; }
        // Each stream reads mid=type:feed, for example "1=audio:5(inactive)". The marker appears
        // only for a stream that is not active, so a row without it also proves that a missing
        // "active" counts as true.
        std::string operator()(const SubscriptionChanged &changed) const
        {
            std::string text = "subscription";
            for (const auto &stream : changed.streams)
                text += " " + stream.mid + "=" + stream.type + ":" + std::to_string(stream.feedId) +
                        (stream.active ? "" : "(inactive)");
            return text;
        }
        std::string operator()(const SubscriptionStarted &) const { return "started"; }
        std::string operator()(const RoomFailure &failure) const
        {
            return "failure " + std::to_string(failure.code) + " " + failure.text;
        }
        std::string operator()(const RoomCreated &created) const { return "created " + std::to_string(created.room); }
        std::string operator()(const RoomExists &exists) const
        {
            return "exists " + std::to_string(exists.room) + (exists.exists ? " yes" : " no");
        }
        std::string operator()(const RoomsListed &listed) const
        {
            std::string text = "list";
            for (const auto &room : listed.rooms)
                text += " " + std::to_string(room.room) + ":" + room.videoCodecs;
            return text;
        }
        std::string operator()(const RoomDestroyed &) const { return "destroyed"; }
        std::string operator()(const MemberKicked &kicked) const { return "kicked " + std::to_string(kicked.id); }
        std::string operator()(const MediumModerated &moderated) const
        {
            return (moderated.muted ? "muted " : "unmuted ") + std::to_string(moderated.id) + "@" + moderated.mid;
        }
        // The kind is the text of the "videoroom" member, so an event whose members were not
        // usable ends as "notice event".
        std::string operator()(const RoomNotice &notice) const { return "notice " + notice.kind; }
    };
    return std::visit(Visitor{}, event);
}

// An empty optional becomes "refused", which keeps rejected texts in the same table as accepted
// ones. It must stay below the Describe for room events, since its visitor calls that one.
std::string Describe(const std::optional<Message> &message)
{
    if (!message)
        return "refused";
    struct Visitor {
        std::string operator()(const Ack &) const { return "ack"; }
        // The room part is added only if the plugin answered with something readable; otherwise
        // the line ends after the id, which is 0 when the answer has none.
        std::string operator()(const Success &success) const
        {
            return "success " + std::to_string(success.id) + (success.room ? " " + Describe(*success.room) : "");
        }
        std::string operator()(const Failure &failure) const
        {
            return "error " + std::to_string(failure.code) + " " + failure.reason;
        }
        // Only the type of the session description is shown, as " +offer". A row therefore tells
        // whether the description was kept or dropped, not what its SDP says.
        std::string operator()(const PluginEvent &event) const
        {
            return "event " + Describe(event.room) + (event.jsep ? " +" + event.jsep->type : "");
        }
        // The end of candidates has neither a line index nor a candidate text, so it must be told
        // apart before those are printed.
        std::string operator()(const Trickle &trickle) const
        {
            return trickle.candidate.completed ? "trickle completed"
                                               : "trickle " + std::to_string(trickle.candidate.sdpMLineIndex) + " " +
                                                     trickle.candidate.candidate;
        }
        std::string operator()(const WebRtcUp &) const { return "webrtcup"; }
        std::string operator()(const HangUp &hangUp) const { return "hangup " + hangUp.reason; }
        std::string operator()(const Detached &) const { return "detached"; }
        std::string operator()(const SessionTimeout &) const { return "timeout"; }
        std::string operator()(const Notice &notice) const { return "notice " + notice.kind; }
    };
    // The prefix holds transaction and sender; an absent transaction is empty and an absent sender
    // is 0, so a hang-up from handle 3 starts with "[/3]".
    return "[" + message->transaction + "/" + std::to_string(message->sender) + "] " + std::visit(Visitor{}, message->body);
}

// Wraps plugin data in an envelope with transaction t1 and sender 7, hence the "[t1/7]" of the
// rows that use it. The extra text lands after the closing brace of "plugindata", still inside the
// outer object, so it must begin with its own comma or the whole text is no longer JSON.
QString Event(const QString &data, const QString &extra = {})
{
    return R"({"janus":"event","transaction":"t1","sender":7,"plugindata":{"plugin":"janus.plugin.videoroom","data":)" +
           data + "}" + extra + "}";
}

} // namespace

// Qt Test pairs the two slots by name: the one ending in _data fills the table, then the other
// runs once for each row.
class TestJanusMessages : public QObject {
    Q_OBJECT
private slots:
    void readsTheServersMessages_data();
    void readsTheServersMessages();
    void requestsCarryWhatTheServerNeeds();
};

void TestJanusMessages::readsTheServersMessages_data()
{
    // Names and types of the columns must match the QFETCH lines of the test, which looks them up
    // at run time.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    // In a raw string the \r\n stay as backslash escapes, and it is the JSON reader that turns
    // them into line ends.
    const QString offer = R"(,"jsep":{"type":"offer","sdp":"v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\n"})";

    QTest::newRow("session made") << R"({"janus":"success","transaction":"t1","data":{"id":4242}})"
                                  << "[t1/0] success 4242";
    QTest::newRow("an ack") << R"({"janus":"ack","transaction":"t9","session_id":5})" << "[t9/0] ack";
    QTest::newRow("an error") << R"({"janus":"error","transaction":"t2","error":{"code":403,"reason":"Unauthorized"}})"
                              << "[t2/0] error 403 Unauthorized";
    // Three things are left out of the expected line: the disabled medium 3, the publisher with id
    // 0 and the one marked as dummy.
    QTest::newRow("joined, with those already there")
        << Event(R"({"videoroom":"joined","room":1234,"id":11,"private_id":99,"publishers":[
            {"id":21,"display":"Ada","streams":[{"type":"video","mid":"0"},{"type":"audio","mid":"1"},
                                                {"type":"data","mid":"2"},{"type":"video","mid":"3","disabled":true}]},
            {"id":0,"display":"nobody"},{"id":22,"dummy":true}],"attendees":[{"id":31,"display":"Bob"}]})")
        << "[t1/7] event joined id=11 private=99 21:Ada(video@0,audio@1,data@2) attendee 31";
    QTest::newRow("a publisher arrives")
        << Event(R"({"videoroom":"event","room":1,"publishers":[{"id":5,"streams":[{"type":"video","mid":"v"}]}]})")
        << "[t1/7] event publishers 5(video@v)";
    QTest::newRow("a publisher whose video comes in layers")
        << Event(R"({"videoroom":"event","room":1,"publishers":[{"id":5,"streams":[
            {"type":"video","mid":"0","simulcast":true},{"type":"video","mid":"1","simulcast":false}]}]})")
        << "[t1/7] event publishers 5(video@0 in layers,video@1)";
    QTest::newRow("our own feed unpublished") << Event(R"({"videoroom":"event","unpublished":"ok"})")
                                              << "[t1/7] event unpublished 0";
    // The largest unsigned 64-bit number. Read through a double it would be rounded to
    // 18446744073709551616, so this row shows that ids stay integers.
    QTest::newRow("another member leaves") << Event(R"({"videoroom":"event","leaving":18446744073709551615})")
                                           << "[t1/7] event leaving 18446744073709551615";
    // "ok" in place of an id means ourselves, and only together with it does the reason mark the
    // member as kicked; a later row has the same reason with an id and expects no mark.
    QTest::newRow("our own member removed by a moderator")
        << Event(R"({"videoroom":"event","room":1,"leaving":"ok","reason":"kicked"})") << "[t1/7] event leaving 0 kicked";
    QTest::newRow("another member removed") << Event(R"({"videoroom":"event","room":1,"kicked":12,"display":"Bob"})")
                                            << "[t1/7] event kicked 12";
    QTest::newRow("a medium muted by a moderator")
        << Event(R"({"videoroom":"event","room":1,"id":21,"mid":"1","moderation":"muted"})") << "[t1/7] event muted 21@1";
    QTest::newRow("a medium unmuted") << Event(R"({"videoroom":"event","id":21,"mid":"1","moderation":"unmuted"})")
                                      << "[t1/7] event unmuted 21@1";
    // The delimiter "json" is needed because the text itself contains a parenthesis followed by a
    // quote, which would end a plain raw string.
    QTest::newRow("a moderation refused") << Event(R"json({"videoroom":"event","error_code":433,"error":"Unauthorized (wrong secret)"})json")
                                          << "[t1/7] event failure 433 Unauthorized (wrong secret)";
    QTest::newRow("an attendee joins") << Event(R"({"videoroom":"event","joining":{"id":8,"display":"Eve"}})")
                                       << "[t1/7] event joining 8:Eve";
    // The third stream has no mid and is left out, while the two complete ones and the offer are
    // kept.
    QTest::newRow("a subscription with its offer")
        << Event(R"({"videoroom":"attached","streams":[{"mid":"0","type":"video","feed_id":5},
                    {"mid":"1","type":"audio","feed_id":5,"active":false},{"type":"video"}]})", offer)
        << "[t1/7] event subscription 0=video:5 1=audio:5(inactive) +offer";
    QTest::newRow("a refusal") << Event(R"json({"videoroom":"event","error_code":433,"error":"Unauthorized (wrong pin)"})json")
                               << "[t1/7] event failure 433 Unauthorized (wrong pin)";
    // The room whose id is a text is skipped and the other one still listed. The 0 after "success"
    // is the id that this answer does not carry.
    QTest::newRow("the rooms listed")
        << R"({"janus":"success","transaction":"t3","plugindata":{"plugin":"janus.plugin.videoroom","data":
              {"videoroom":"success","list":[{"room":1234,"videocodec":"h264,vp8"},{"room":"named"}]}}})"
        << "[t3/0] success 0 list 1234:h264,vp8";
    QTest::newRow("a room that is missing")
        << R"({"janus":"success","transaction":"t4","plugindata":{"plugin":"janus.plugin.videoroom","data":
              {"videoroom":"success","room":77,"exists":false}}})"
        << "[t4/0] success 0 exists 77 no";
    QTest::newRow("a candidate") << R"({"janus":"trickle","sender":3,"candidate":{"candidate":"candidate:1 1 udp 1 127.0.0.2 9 typ host","sdpMLineIndex":0}})"
                                 << "[/3] trickle 0 candidate:1 1 udp 1 127.0.0.2 9 typ host";
    QTest::newRow("no more candidates") << R"({"janus":"trickle","sender":3,"candidate":{"completed":true}})"
                                        << "[/3] trickle completed";
    QTest::newRow("a hang-up") << R"({"janus":"hangup","sender":3,"reason":"DTLS alert"})" << "[/3] hangup DTLS alert";
    QTest::newRow("the session timed out") << R"({"janus":"timeout","session_id":5})" << "[/0] timeout";
    // A kind the reader does not know is kept as a notice, unlike a text with no kind at all,
    // which is refused.
    QTest::newRow("an unknown kind") << R"({"janus":"slowlink","sender":3})" << "[/3] notice slowlink";
    QTest::newRow("another plugin's talk") << Event(R"({"videoroom":"talking","id":5})") << "[t1/7] event notice talking";

    // What the reader refuses, or leaves out.
    QTest::newRow("no JSON") << "janus" << "refused";
    QTest::newRow("not an object") << R"(["janus","ack"])" << "refused";
    QTest::newRow("no kind") << R"({"transaction":"t1"})" << "refused";
    QTest::newRow("a kind of the wrong type") << R"({"janus":7})" << "refused";
    QTest::newRow("an event of another plugin")
        << R"({"janus":"event","plugindata":{"plugin":"janus.plugin.echotest","data":{}}})" << "refused";
    // A joined event is worth nothing without a valid id, so it is refused as a whole. The next
    // two rows have an unusable "leaving" instead, and those events survive as notices.
    QTest::newRow("joined without an id") << Event(R"({"videoroom":"joined","id":-3})") << "refused";
    QTest::newRow("a fractional id") << Event(R"({"videoroom":"event","leaving":2.5})") << "[t1/7] event notice event";
    // Valid JSON, but far outside 64 bits; such a number must be rejected before conversion, since
    // C++ leaves that conversion undefined.
    QTest::newRow("a number too big for an id") << Event(R"({"videoroom":"event","leaving":1e300})")
                                                << "[t1/7] event notice event";
    // A number in quotes is not taken for a number: the id falls back to 0 and the message itself
    // is still accepted.
    QTest::newRow("a session id of the wrong type") << R"({"janus":"success","session_id":"5","data":{"id":"6"}})"
                                                    << "[/0] success 0";
    // Only the description is dropped: the event remains, and the missing " +offer" is what the
    // row checks. It also shows that "updated" is read as the same kind of event as "attached".
    QTest::newRow("SDP that is not SDP")
        << Event(R"({"videoroom":"updated","streams":[]})", R"(,"jsep":{"type":"offer","sdp":"<html>"})")
        << "[t1/7] event subscription";
    QTest::newRow("a description of an unknown type")
        << Event(R"({"videoroom":"updated","streams":[]})", R"(,"jsep":{"type":"pranswer","sdp":"v=0"})")
        << "[t1/7] event subscription";
    // Without a line index the candidate cannot be assigned to a medium; the end of candidates
    // above needs none.
    QTest::newRow("a candidate without a line") << R"({"janus":"trickle","candidate":{"candidate":"x"}})" << "refused";
    QTest::newRow("publishers of the wrong type") << Event(R"({"videoroom":"event","publishers":{"id":5}})")
                                                  << "[t1/7] event notice event";
    // Once "moderation" is present, a missing medium or an unknown verb refuses the message,
    // rather than making it a notice.
    QTest::newRow("a moderation without its medium") << Event(R"({"videoroom":"event","id":21,"moderation":"muted"})")
                                                     << "refused";
    QTest::newRow("a moderation of an unknown kind")
        << Event(R"({"videoroom":"event","id":21,"mid":"1","moderation":"banned"})") << "refused";
    QTest::newRow("another member leaving, whatever the reason")
        << Event(R"({"videoroom":"event","leaving":12,"reason":"kicked"})") << "[t1/7] event leaving 12";
    // The outer success stands even though its list is unusable, so the line ends without a room
    // part.
    QTest::newRow("a room listing of the wrong type")
        << R"({"janus":"success","plugindata":{"plugin":"janus.plugin.videoroom","data":{"videoroom":"success","list":5}}})"
        << "[/0] success 0";
}

void TestJanusMessages::readsTheServersMessages()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    QCOMPARE(QString::fromStdString(Describe(ParseMessage(text.toStdString()))), read);
}

void TestJanusMessages::requestsCarryWhatTheServerNeeds()
{
    const auto create = Requests::CreateRoom(1234, "pin-1", "secret-1", "h264");
    QCOMPARE(create["janus"], "message");
    QCOMPARE(create["body"]["request"], "create");
    QCOMPARE(create["body"]["videocodec"], "h264");
    QCOMPARE(create["body"]["pin"], "pin-1");
    QCOMPARE(create["body"]["notify_joining"], true);
    // An empty pin must leave the member out altogether, rather than send an empty one.
    QVERIFY(!Requests::CreateRoom(1, {}, "s", {})["body"].contains("pin"));

    // Feed 5 names no medium and feed 6 names medium "1", so "mid" may appear only in the second
    // entry. The private id is the one handed out in the joined event.
    const auto join = Requests::JoinAsSubscriber(1234, 99, {}, {{5, {}}, {6, "1"}});
    QCOMPARE(join["body"]["ptype"], "subscriber");
    QCOMPARE(join["body"]["private_id"], 99);
    QCOMPARE(join["body"]["streams"].dump(), std::string(R"([{"feed":5},{"feed":6,"mid":"1"}])"));

    // The description belongs beside "body" at the top level of the request, not inside it.
    const auto publish = Requests::Publish("{}", Jsep{"offer", "v=0"});
    QCOMPARE(publish["jsep"]["type"], "offer");
    QCOMPARE(Requests::Trickle({"candidate:1", {}, 2, false})["candidate"]["sdpMLineIndex"], 2);
    // For the end of candidates the index -1 and the empty texts must not reach the server;
    // "completed" is the only member.
    QCOMPARE(Requests::Trickle({{}, {}, -1, true})["candidate"].dump(), std::string(R"({"completed":true})"));
    const auto mute = Requests::Moderate(1234, "secret-1", 21, "1", true);
    // Comparing the whole body also catches members that should not be there. The expected text
    // has its keys in alphabetical order and no spaces, as dump() writes them.
    QCOMPARE(mute["body"].dump(),
             std::string(R"({"id":21,"mid":"1","mute":true,"request":"moderate","room":1234,"secret":"secret-1"})"));
    QCOMPARE(Requests::Kick(1234, "secret-1", 21)["body"].dump(),
             std::string(R"({"id":21,"request":"kick","room":1234,"secret":"secret-1"})"));
    // A room without a secret is moderated without one.
    QVERIFY(!Requests::Kick(1234, {}, 21)["body"].contains("secret"));
    // As with pin and secret, an empty token is left out; a given one sits at the top level, since
    // this request has no plugin body.
    QVERIFY(!Requests::CreateSession({}).contains("token"));
    QCOMPARE(Requests::CreateSession("tok")["token"], "tok");
}

// Provides a main with a QCoreApplication, so the test runs without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestJanusMessages)
#include "tst_janusmessages.moc"
