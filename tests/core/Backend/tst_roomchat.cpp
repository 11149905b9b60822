// The chat of a room whose members keep it among themselves: what one member's client writes, edits
// and deletes reaches the others as the room names its sender, every history ends alike whatever
// order the changes arrive in, and a member who was away gets what was written meanwhile.
#include "Backend/RoomChatBackend.h"

#include <Corvanta/DataChannelMessage.h>
#include <Corvanta/RoomMessage.h>
#include <Corvanta/Exceptions.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <set>

Q_DECLARE_METATYPE(Corvanta::ChatMessageState)

using namespace Corvanta;
using namespace Corvanta::Backend;

namespace {

const std::string Room = "room-studio";

// The room's members and the server's part: a text a member sends reaches every other member in the
// room, with the member the room knows as its sender. Time moves only when the test says so.
class ChatRoom {
public:
    struct Member {
        std::string userId;
        bool present = true;
        std::unique_ptr<RoomChatBackend> chat;
    };

    Member &Add(const std::string &userId, const std::string &storeName = {})
    {
        auto member = std::make_unique<Member>();
        member->userId = userId;
        RoomChatLink link;
        Member *self = member.get();
        link.send = [this, self](const std::string &text) {
            if (!self->present)
                return false;
            for (auto &[id, other] : members)
                if (other.get() != self && other->present)
                    if (const auto read = ParseRoomMessage(DataChannelMessage{self->userId, text}))
                        other->chat->ReceiveRoomMessage(Room, *read);
            return true;
        };
        link.members = [this] {
            std::vector<Participant> present;
            for (auto &[id, other] : members)
                if (other->present)
                    present.push_back({id, "Name of " + id, "participant", false});
            return present;
        };
        link.localUserId = [self] { return self->userId; };
        link.mayClear = [this](const std::string &id) { return administrators.count(id) > 0; };
        link.now = [this] { return now; };
        const QString file = folder.filePath(QString::fromStdString(storeName.empty() ? userId : storeName) + ".sqlite");
        member->chat = std::make_unique<RoomChatBackend>(Room + "@ws://janus.test", std::move(link),
                                                         ChatHistoryStore(file));
        return *(members[userId] = std::move(member));
    }

    Member &operator[](const std::string &userId) { return *members.at(userId); }

    // Rounds of every member's watch, each a few seconds later: digests, requests and answers settle.
    void Settle(int rounds = 6)
    {
        for (int i = 0; i < rounds; ++i) {
            now += std::chrono::seconds(3);
            for (auto &[id, member] : members)
                if (member->present)
                    member->chat->FollowRoom(Room);
        }
    }

    // A text arrives at `to` as the room delivers it from `sender`, and is taken in.
    void Arrive(const std::string &to, const std::string &sender, const std::string &text)
    {
        if (const auto read = ParseRoomMessage(DataChannelMessage{sender, text}))
            (*this)[to].chat->ReceiveRoomMessage(Room, *read);
        (*this)[to].chat->FollowRoom(Room);
    }

    std::set<std::string> administrators;
    RoomChatLink::Clock::time_point now{};
    QTemporaryDir folder;
    std::map<std::string, std::unique_ptr<Member>> members;
};

ChatMessageEntity Draft(const std::string &text, const std::string &id = {})
{
    ChatMessageEntity draft;
    draft.id = id.empty() ? "id-" + text : id;
    draft.content = text;
    return draft;
}

const ChatBackend::OptionalAccount NoAccount;

std::vector<std::string> Shown(ChatRoom::Member &member)
{
    std::vector<std::string> texts;
    for (const auto &message : member.chat->GetChatPage(Room, {}, 100).messages)
        texts.push_back(message.content + (message.notSent ? " (not sent)" : ""));
    return texts;
}

ChatMessageState StateOf(const std::string &id, const std::string &userId, const std::string &content,
                         int64_t updated = 0, int64_t deleted = 0)
{
    return {id, userId, content, 1'700'000'000'000, updated, deleted};
}

} // namespace

class tst_RoomChat : public QObject {
    Q_OBJECT

private slots:
    void changesReachEveryMember();
    void historiesEndAlikeInAnyOrder_data();
    void historiesEndAlikeInAnyOrder();
    void onlyTheSenderTheRoomNamesCounts_data();
    void onlyTheSenderTheRoomNamesCounts();
    void memberWhoWasAwayGetsWhatItMissed();
    void administratorsClearReachesWhoWasAway();
    void arrivalsWaitForTheirStore();
    void textTooLongForTheRoomIsRefused_data();
    void textTooLongForTheRoomIsRefused();
};

void tst_RoomChat::changesReachEveryMember()
{
    ChatRoom room;
    room.Add("ada");
    room.Add("bob");
    const auto posted = room["ada"].chat->PostChatMessage(NoAccount, Room, Draft("hello"));
    QCOMPARE(posted.displayName, std::string("Name of ada"));
    QVERIFY(!posted.notSent);
    // The same message sent again (a retry after a failure) is kept once.
    room["ada"].chat->PostChatMessage(NoAccount, Room, Draft("hello"));
    room["bob"].chat->PostChatMessage(NoAccount, Room, Draft("mine"));
    room.Settle(1);
    QCOMPARE(Shown(room["bob"]), (std::vector<std::string>{"hello", "mine"}));
    QCOMPARE(room["bob"].chat->GetChatPage(Room, {}, 10).messages.front().displayName, std::string("Name of ada"));

    room["ada"].chat->EditChatMessage(NoAccount, Room, posted.id, "hello all");
    room["bob"].chat->DeleteChatMessage(NoAccount, Room, "id-mine");
    room.Settle(1);
    for (const char *member : {"ada", "bob"}) {
        QCOMPARE(Shown(room[member]), std::vector<std::string>{"hello all"});
        QVERIFY(room[member].chat->GetChatPage(Room, {}, 10).messages.front().updatedAt.isValid());
    }
    // Only the author changes a message.
    QVERIFY_THROWS_EXCEPTION(Exception, room["bob"].chat->EditChatMessage(NoAccount, Room, posted.id, "bob's now"));
}

// Two members hear one author's changes in different orders; both end with the same history.
void tst_RoomChat::historiesEndAlikeInAnyOrder_data()
{
    QTest::addColumn<std::vector<ChatMessageState>>("changes");
    QTest::addColumn<std::vector<std::string>>("shown");
    const auto written = StateOf("m1", "ada", "first");
    const auto edited = StateOf("m1", "ada", "second", 1'700'000'001'000);
    const auto editedAgain = StateOf("m1", "ada", "third", 1'700'000'002'000);
    const auto deleted = StateOf("m1", "ada", "", 0, 1'700'000'003'000);
    QTest::newRow("edits") << std::vector{written, edited, editedAgain} << std::vector<std::string>{"third"};
    QTest::newRow("deleted after an edit") << std::vector{written, edited, deleted} << std::vector<std::string>{};
}

void tst_RoomChat::historiesEndAlikeInAnyOrder()
{
    QFETCH(std::vector<ChatMessageState>, changes);
    QFETCH(std::vector<std::string>, shown);
    ChatRoom room;
    room.Add("bob");
    room.Add("cy");
    for (const auto &change : changes)
        room.Arrive("bob", "ada", RoomMessages::ChatMessages({change}));
    for (auto change = changes.rbegin(); change != changes.rend(); ++change)
        room.Arrive("cy", "ada", RoomMessages::ChatMessages({*change}));
    QCOMPARE(Shown(room["bob"]), shown);
    QCOMPARE(Shown(room["cy"]), shown);
    QCOMPARE(room["bob"].chat->GetChatMessagesBetween(Room, QDateTime::fromMSecsSinceEpoch(0),
                                                      QDateTime::currentDateTime().addYears(1)).size(),
             shown.size());
}

// What a message says of its author counts only when the room names that member as its sender; an
// administrator's deletion alone may name another.
void tst_RoomChat::onlyTheSenderTheRoomNamesCounts_data()
{
    QTest::addColumn<std::string>("sender");
    QTest::addColumn<ChatMessageState>("state");
    QTest::addColumn<std::vector<std::string>>("shown");
    const std::vector<std::string> untouched{"ada's"};
    QTest::newRow("a message in another's name")
        << std::string("mallory") << StateOf("m2", "ada", "I am ada") << untouched;
    QTest::newRow("another's message written over")
        << std::string("mallory") << StateOf("m1", "mallory", "mine now", 1'800'000'000'000) << untouched;
    QTest::newRow("another's message edited in their name")
        << std::string("mallory") << StateOf("m1", "ada", "edited", 1'800'000'000'000) << untouched;
    QTest::newRow("another's message deleted")
        << std::string("mallory") << StateOf("m1", "ada", "", 0, 1'800'000'000'000) << untouched;
    QTest::newRow("deleted as its own")
        << std::string("mallory") << StateOf("m1", "mallory", "", 0, 1'800'000'000'000) << untouched;
    QTest::newRow("an administrator's deletion")
        << std::string("admin") << StateOf("m1", "ada", "", 0, 1'800'000'000'000) << std::vector<std::string>{};
}

void tst_RoomChat::onlyTheSenderTheRoomNamesCounts()
{
    QFETCH(std::string, sender);
    QFETCH(ChatMessageState, state);
    QFETCH(std::vector<std::string>, shown);
    ChatRoom room;
    room.administrators = {"admin"};
    room.Add("bob");
    room.Arrive("bob", "ada", RoomMessages::ChatMessages({StateOf("m1", "ada", "ada's")}));
    room.Arrive("bob", sender, RoomMessages::ChatMessages({state}));
    QCOMPARE(Shown(room["bob"]), shown);
}

void tst_RoomChat::memberWhoWasAwayGetsWhatItMissed()
{
    ChatRoom room;
    room.Add("ada");
    room.Add("bob");
    room["ada"].chat->PostChatMessage(NoAccount, Room, Draft("before"));
    room.Settle();
    room["bob"].present = false;

    room["ada"].chat->PostChatMessage(NoAccount, Room, Draft("while bob was away"));
    room["ada"].chat->EditChatMessage(NoAccount, Room, "id-before", "before, edited");
    // What bob writes meanwhile is kept and waits, marked as not sent.
    const auto waiting = room["bob"].chat->PostChatMessage(NoAccount, Room, Draft("bob offline"));
    QVERIFY(waiting.notSent);
    room.Settle();
    QCOMPARE(Shown(room["bob"]), (std::vector<std::string>{"before", "bob offline (not sent)"}));

    room["bob"].present = true;
    const auto since = room["bob"].chat->GetChatPage(Room, {}, 10).revision;
    room.Settle();
    const std::vector<std::string> whole{"before, edited", "while bob was away", "bob offline"};
    QCOMPARE(Shown(room["bob"]), whole);
    QCOMPARE(Shown(room["ada"]), whole);
    // The watch of bob's chat learns that its message went out.
    const auto changes = room["bob"].chat->GetChatChanges(Room, since);
    QVERIFY(std::any_of(changes.changed.begin(), changes.changed.end(),
                        [](const auto &message) { return message.content == "bob offline" && !message.notSent; }));

    // Who joins later gets every member's share.
    room.Add("cy");
    room.Settle();
    QCOMPARE(Shown(room["cy"]), whole);
}

void tst_RoomChat::administratorsClearReachesWhoWasAway()
{
    ChatRoom room;
    room.administrators = {"ada"};
    room.Add("ada");
    room.Add("bob");
    room.Add("cy");
    for (const char *member : {"ada", "bob", "cy"})
        room[member].chat->PostChatMessage(NoAccount, Room, Draft(std::string("from ") + member));
    room.Settle();
    QCOMPARE(Shown(room["cy"]).size(), size_t(3));
    QVERIFY_THROWS_EXCEPTION(Exception, room["bob"].chat->ClearChat(NoAccount, Room));

    room["cy"].present = false;
    room["ada"].chat->ClearChat(NoAccount, Room);
    room.Settle();
    QCOMPARE(Shown(room["bob"]), std::vector<std::string>{});
    room["cy"].present = true;
    room.Settle();
    for (const char *member : {"ada", "bob", "cy"})
        QCOMPARE(Shown(room[member]), std::vector<std::string>{});
}

// A store that cannot be written keeps nothing lost: what arrived meanwhile is kept once it can be.
void tst_RoomChat::arrivalsWaitForTheirStore()
{
    ChatRoom room;
    room.Add("ada");
    auto &bob = room.Add("bob");
    const QString store = room.folder.filePath("bob.sqlite");
    QVERIFY(QDir().mkpath(store));
    room["ada"].chat->PostChatMessage(NoAccount, Room, Draft("kept for later"));
    bob.chat->FollowRoom(Room);
    QVERIFY_THROWS_EXCEPTION(Exception, bob.chat->GetChatPage(Room, {}, 10));

    QVERIFY(QDir(store).removeRecursively());
    bob.chat->FollowRoom(Room);
    QCOMPARE(Shown(bob), std::vector<std::string>{"kept for later"});
}

// A text the others would drop, or that no channel takes, is refused before it is kept: it would wait
// for ever and hold back what is written after it.
void tst_RoomChat::textTooLongForTheRoomIsRefused_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the longest text") << std::string(Corvanta::MaxChatContentBytes, 'x') << true;
    QTest::newRow("one byte more") << std::string(Corvanta::MaxChatContentBytes + 1, 'x') << false;
    QTest::newRow("short, but six times longer as JSON") << std::string(60000, '\x01') << false;
}

void tst_RoomChat::textTooLongForTheRoomIsRefused()
{
    QFETCH(std::string, text);
    QFETCH(bool, taken);
    ChatRoom room;
    room.Add("ada");
    room.Add("bob");
    if (!taken) {
        QVERIFY_THROWS_EXCEPTION(Exception, room["ada"].chat->PostChatMessage(NoAccount, Room, Draft(text, "long")));
        QVERIFY(room["ada"].chat->GetChatPage(Room, {}, 10).messages.empty());
        return;
    }
    room["ada"].chat->PostChatMessage(NoAccount, Room, Draft(text, "long"));
    room.Settle(1);
    QCOMPARE(room["bob"].chat->GetChatPage(Room, {}, 10).messages.size(), size_t(1));
}

QTEST_GUILESS_MAIN(tst_RoomChat)
#include "tst_roomchat.moc"
