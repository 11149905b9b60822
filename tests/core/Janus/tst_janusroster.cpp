/*
 * Drives a JanusRoster through room events, such as feeds published, attendees joining and handles
 * leaving, and checks the bookkeeping without a server or media. Feeds are given a display text
 * made by DescribeMember, and the roster has to read the identity back out of it. Every roster
 * test builds its own object and calls Reset first, so nothing carries over between tests. Calls
 * that alter membership return a change, which is compared with what the lookups say afterwards.
 * The parser, ReadMemberDescriptor, is tested by itself from a table of display texts.
 */
#include "Janus/JanusRoster.h"

#include <QtTest>

using namespace Corvanta::Janus;

namespace {

// Gives every feed the same two media, video at "0" and data at "1". A test that needs audio has
// to build its Publisher by hand.
Publisher PublisherOf(uint64_t id, const MemberDescriptor &member)
{
    return {id, DescribeMember(member), {{"video", "0"}, {"data", "1"}}};
}

// Keeps the order of the streams, so comparisons made through it check the order as well as the
// ids.
std::vector<std::string> StreamsOf(const std::vector<RemoteStream> &streams)
{
    std::vector<std::string> ids;
    for (const auto &stream : streams)
        ids.push_back(stream.streamId);
    return ids;
}

} // namespace

class TestJanusRoster : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs this with readsWhoAFeedIs by the _data suffix and runs that slot once per row.
    void readsWhoAFeedIs_data();
    void readsWhoAFeedIs();
    void followsMembersAndFeeds();
    void refusesStreamsThatAreNotTheFeedsOwn();
    void aFeedThatComesBackEarlyTakesItsStreamOver();
    void knowsWhatAModeratorActsOn();
    void activeSpeakerIsTheLoudestRecentParticipant();
};

// Every row is read as handle 77, which is where "77", "Guest 77" and "0:77:camera" come from. A
// descriptor that fails a check is dropped whole: the user falls back to the handle and the raw
// text becomes the name.
void TestJanusRoster::readsWhoAFeedIs_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stream");
    QTest::newRow("our client") << R"({"user":"ada","name":"Ada","stream":"14:ada:screen-1","title":"Screen"})" << "ada"
                                << "Ada" << "14:ada:screen-1";
    // A valid descriptor without a stream leaves the stream empty; the made-up camera id is only
    // for displays that are not accepted as descriptors.
    QTest::newRow("a member without a stream") << R"({"user":"bob","name":"Bob"})" << "bob" << "Bob" << "";
    QTest::newRow("another kind of client") << "Browser guest" << "77" << "Browser guest" << "0:77:camera";
    QTest::newRow("no display at all") << "" << "77" << "Guest 77" << "0:77:camera";
    // The middle part of the stream id names ada while the user is eve, so the user and name are
    // not believed either.
    QTest::newRow("somebody else's stream") << R"({"user":"eve","name":"Eve","stream":"0:ada:camera"})" << "77"
                                            << R"({"user":"eve","name":"Eve","stream":"0:ada:camera"})"
                                            << "0:77:camera";
    QTest::newRow("a stream id that is none") << R"({"user":"eve","name":"Eve","stream":"camera"})" << "77"
                                              << R"({"user":"eve","name":"Eve","stream":"camera"})" << "0:77:camera";
    // Colons separate the parts of a stream id, so a user id containing one would make
    // "0:e:ve:camera" ambiguous.
    QTest::newRow("a user id with a colon") << R"({"user":"e:ve","name":"Eve"})" << "77" << R"({"user":"e:ve","name":"Eve"})"
                                            << "0:77:camera";
    QTest::newRow("members of the wrong type") << R"({"user":7,"name":"Eve"})" << "77" << R"({"user":7,"name":"Eve"})"
                                               << "0:77:camera";
}

void TestJanusRoster::readsWhoAFeedIs()
{
    QFETCH(QString, display);
    QFETCH(QString, user);
    QFETCH(QString, name);
    QFETCH(QString, stream);
    const MemberDescriptor member = ReadMemberDescriptor(77, display.toStdString());
    QCOMPARE(QString::fromStdString(member.userId), user);
    QCOMPARE(QString::fromStdString(member.displayName), name);
    QCOMPARE(QString::fromStdString(member.streamId), stream);
    // A name of any length comes in clipped.
    QVERIFY(ReadMemberDescriptor(1, std::string(5000, 'x')).displayName.size() <= 256);
}

void TestJanusRoster::followsMembersAndFeeds()
{
    JanusRoster roster;
    roster.Reset("me", "Me", true);
    roster.AddOwnId(1);
    // Feed 1 is our own and adds no stream. Feeds 2 and 3 both belong to ada, who is reported as
    // joined only once.
    auto change = roster.AddPublishers({PublisherOf(1, {"me", "Me", "0:me:camera", {}}),
                                        PublisherOf(2, {"ada", "Ada", "0:ada:camera", {}}),
                                        PublisherOf(3, {"ada", "Ada", "14:ada:screen", "Ada's screen"})});
    QCOMPARE(StreamsOf(change.added), (std::vector<std::string>{"0:ada:camera", "14:ada:screen"}));
    QCOMPARE(change.joinedUsers, std::vector<std::string>{"ada"});
    // The descriptor's title takes the place of the member's name on the stream.
    QCOMPARE(roster.FindStream("14:ada:screen")->displayName, std::string("Ada's screen"));
    QCOMPARE(roster.AddAttendee({4, R"({"user":"bob","name":"Bob"})"}).joinedUsers, std::vector<std::string>{"bob"});
    // A device (a recorder) is no participant.
    QVERIFY(roster.AddAttendee({5, R"({"user":"rec","name":"Recorder","device":true})"}).joinedUsers.empty());
    // One camera id per participant, the local user first. Bob is listed although he publishes
    // nothing, and ada's screen adds no second entry.
    QCOMPARE(roster.ParticipantStreamIds(), (std::vector<std::string>{"0:me:camera", "0:ada:camera", "0:bob:camera"}));
    QCOMPARE(roster.UserOfFeed(3), std::optional<std::string>("ada"));
    QCOMPARE(roster.UserOfFeed(4), std::optional<std::string>("bob"));
    QVERIFY(!roster.UserOfFeed(1));

    // An unpublished feed ends its stream; its member stays until its handle leaves.
    change = roster.RemoveFeed(2);
    QCOMPARE(StreamsOf(change.removed), std::vector<std::string>{"0:ada:camera"});
    QVERIFY(change.leftUsers.empty());
    QVERIFY(!roster.FindStream("0:ada:camera"));
    // Removing a member also ends the stream it still publishes. Ada stays because handle 2 is
    // still in the room.
    change = roster.RemoveMember(3);
    QCOMPARE(StreamsOf(change.removed), std::vector<std::string>{"14:ada:screen"});
    QVERIFY(change.leftUsers.empty());
    change = roster.RemoveMember(2);
    QCOMPARE(change.leftUsers, std::vector<std::string>{"ada"});
    // The local user and bob remain.
    QCOMPARE(roster.Participants().size(), size_t(2));

    // A device join is no participant of its own.
    roster.Reset("recorder", "Recorder", false);
    // Reset also forgets bob, and with false as its last argument it does not enter the local
    // user.
    QVERIFY(roster.Participants().empty());
}

void TestJanusRoster::refusesStreamsThatAreNotTheFeedsOwn()
{
    JanusRoster roster;
    roster.Reset("me", "Me", true);
    roster.AddPublishers({PublisherOf(2, {"ada", "Ada", "0:ada:camera", {}})});
    // Another feed claiming a stream that is published already, and one in the local user's name.
    const auto change = roster.AddPublishers({PublisherOf(5, {"ada", "Ada", "0:ada:camera", {}}),
                                              PublisherOf(6, {"me", "Me", "0:me:camera", {}})});
    QVERIFY(change.added.empty());
    QCOMPARE(roster.FindStream("0:ada:camera")->feedId, uint64_t(2));
    QVERIFY(!roster.FindStream("0:me:camera"));
    QVERIFY(!roster.UserOfFeed(6));
    QVERIFY(!roster.UserOfFeed(5));
}

// A member who comes back is announced anew before the server says that the feed of its last
// connection left: the stream stays with the old feed until then, and goes to the newest one after.
void TestJanusRoster::aFeedThatComesBackEarlyTakesItsStreamOver()
{
    JanusRoster roster;
    roster.Reset("me", "Me", true);
    roster.AddPublishers({PublisherOf(2, {"ada", "Ada", "0:ada:camera", {}})});
    // Feeds 7 and 5 now both wait for the stream that feed 2 holds, so neither is reported as
    // added.
    QVERIFY(roster.AddPublishers({PublisherOf(7, {"ada", "Ada", "0:ada:camera", {}})}).added.empty());
    QVERIFY(roster.AddPublishers({PublisherOf(5, {"ada", "Ada", "0:ada:camera", {}})}).added.empty());
    // One waiting feed leaves before its turn.
    QVERIFY(roster.RemoveMember(5).removed.empty());
    // With 5 gone, the stream passes from 2 to 7. The same id is in both removed and added, so a
    // receiver can drop the old feed and take the new one, while ada neither leaves nor joins.
    auto change = roster.RemoveMember(2);
    QCOMPARE(StreamsOf(change.removed), std::vector<std::string>{"0:ada:camera"});
    QCOMPARE(StreamsOf(change.added), std::vector<std::string>{"0:ada:camera"});
    QCOMPARE(change.added.front().feedId, uint64_t(7));
    QVERIFY(change.leftUsers.empty() && change.joinedUsers.empty());
    QCOMPARE(roster.FindStream("0:ada:camera")->feedId, uint64_t(7));
    QCOMPARE(roster.UserOfFeed(7), std::optional<std::string>("ada"));
    // Nothing waits any more: the stream ends with its feed.
    change = roster.RemoveFeed(7);
    QCOMPARE(StreamsOf(change.removed), std::vector<std::string>{"0:ada:camera"});
    QVERIFY(change.added.empty());
    QVERIFY(!roster.FindStream("0:ada:camera"));
}

void TestJanusRoster::knowsWhatAModeratorActsOn()
{
    JanusRoster roster;
    roster.Reset("me", "Me", true);
    roster.AddOwnId(1);
    roster.AddAttendee({2, R"({"user":"ada","name":"Ada"})"});
    // Our own feed is written out because it needs audio at "1", where PublisherOf puts data.
    roster.AddPublishers({{1, DescribeMember({"me", "Me", "0:me:camera", {}}), {{"video", "0"}, {"audio", "1"}}},
                          PublisherOf(5, {"ada", "Ada", "0:ada:camera", {}}),
                          PublisherOf(6, {"ada", "Ada", "14:ada:screen", {}})});
    QCOMPARE(StreamsOf(roster.Streams()), (std::vector<std::string>{"0:ada:camera", "14:ada:screen"}));
    // A member is removed stream by stream, its own handle last.
    QCOMPARE(roster.HandlesOfUser("ada"), (std::vector<uint64_t>{5, 6, 2}));
    // Feed 1 carries the user "me", yet own handles are not offered for removal.
    QVERIFY(roster.HandlesOfUser("me").empty());
    QVERIFY(roster.IsOwnId(1) && !roster.IsOwnId(5));
    // Our own feed's media are known as the server announced them, like anybody's.
    QCOMPARE(roster.MediumType(1, "1"), std::string("audio"));
    QCOMPARE(roster.MediumType(5, "0"), std::string("video"));
    // An unknown medium and an unknown feed both give an empty string.
    QCOMPARE(roster.MediumType(5, "7"), std::string());
    QCOMPARE(roster.MediumType(42, "0"), std::string());
    roster.Reset("me", "Me", true);
    QCOMPARE(roster.MediumType(1, "1"), std::string());
}

void TestJanusRoster::activeSpeakerIsTheLoudestRecentParticipant()
{
    JanusRoster roster;
    roster.Reset("me", "Me", true);
    QCOMPARE(roster.ActiveSpeaker({}), std::string());
    roster.SetLevel("0:ada:camera", 0.3f);
    roster.SetLevel("0:bob:camera", 0.6f);
    // Carol's level is the highest, but a screen is not a participant's camera, so bob wins with
    // 0.6.
    roster.SetLevel("14:carol:screen", 0.9f);
    roster.SetLevel("0:dan:camera", 0.01f);
    QCOMPARE(roster.ActiveSpeaker({}), std::string("0:bob:camera"));
    QCOMPARE(roster.ActiveSpeaker({"0:bob:camera"}), std::string("0:ada:camera"));
    // The argument lists streams to pass over. With bob and ada excluded only dan is left, and
    // 0.01 is too quiet to count as speaking.
    QCOMPARE(roster.ActiveSpeaker({"0:bob:camera", "0:ada:camera"}), std::string());
}

QTEST_GUILESS_MAIN(TestJanusRoster)
#include "tst_janusroster.moc"
