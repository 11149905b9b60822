// The chat of a room on a Janus server of the test's own: two members, each with its own engine,
// chat and history file, write, edit and delete, one of them clears the chat, and each sees what the
// other did; a message in another member's name is refused; a member who leaves and comes back loses
// nothing, neither what the other wrote meanwhile nor what it wrote while it was out.
#include "../Backend/ChatFutures.h"
#include "JanusRoomMember.h"
#include "JanusTestServer.h"
#include "ManualEngineTimers.h"

#include "Backend/RoomBackend.h"
#include "Backend/RoomChatBackend.h"
#include "Corvanta/Backend/ChatService.h"
#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/RoomMessage.h"
#include "Janus/JanusRoomBackend.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <functional>
#include <mutex>

using namespace Corvanta;
using Corvanta::Backend::ChatMessageEntity;
using ChatFutures::FailureOf;

namespace {

constexpr int OpenRoom = 1234;
// Upper bounds for what the server and the media take on a loaded machine; they bound a wait for a
// condition, no figure is measured by them.
constexpr int EntryTimeoutMs = 30000;
constexpr int MediaTimeoutMs = 40000;

// The member's delegate hands the room's data-channel messages to its chat, as the client's room does.
class ChatRoomMember : public RoomMember {
public:
    using RoomMember::RoomMember;
    void OnDataChannelMessage(const DataChannelMessage &message) override
    {
        RoomMember::OnDataChannelMessage(message);
        std::lock_guard lock(forwardMutex);
        if (forward)
            forward(message);
    }
    void Forward(std::function<void(const DataChannelMessage &)> to)
    {
        std::lock_guard lock(forwardMutex);
        forward = std::move(to);
    }

private:
    std::mutex forwardMutex;
    std::function<void(const DataChannelMessage &)> forward;
};

// One member's client: its engine, and its chat kept in its own history file. Ada may clear the chat.
// Each look at the room is a few seconds later than the last, so that digests and requests go at once.
struct Member {
    Member(const std::string &user, const QString &history)
        : delegate(std::make_shared<ChatRoomMember>(user, "Member " + user)), engine(apps, input, timers)
    {
        engine.SetRoomDelegate(delegate);
        Backend::RoomChatLink link;
        link.send = [this](const std::string &text) { return engine.SendDataChannelMessage(text); };
        link.members = [this] { return engine.GetParticipants(); };
        link.localUserId = [this] { return engine.GetLocalUserId(); };
        link.mayClear = [](const std::string &userId) { return userId == "ada"; };
        link.now = [this] { return Backend::RoomChatLink::Clock::time_point(std::chrono::seconds(3 * ++looks)); };
        chat = std::make_unique<Backend::ChatService>(
            "room-studio", "studio", nullptr, nullptr,
            std::make_shared<Backend::RoomChatBackend>("room-studio@" + std::string(JanusTest::ServerUrl),
                                                       std::move(link), Backend::ChatHistoryStore(history)));
        delegate->Forward([chat = chat.get()](const DataChannelMessage &message) {
            if (const auto read = ParseRoomMessage(message))
                chat->HandleRoomMessage(*read);
        });
        chat->RequestNextPage();
    }
    ~Member()
    {
        engine.StopRoom();
        delegate->Forward(nullptr);
    }
    int Join()
    {
        Backend::RoomJoin join;
        join.roomId = std::to_string(OpenRoom);
        join.signalingUrl = JanusTest::ServerUrl;
        return engine.StartRoom(delegate, join);
    }
    bool Sees(const Member &other) const
    {
        return delegate->FramesOf(RoomMember::CameraOf(other.delegate->userId)) > 0;
    }
    // The texts shown, each marked when it is not sent yet.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const auto &message : chat->GetAvailableMessages())
            texts.push_back(message.content + (message.notSent ? " (not sent)" : ""));
        return texts;
    }
    std::string IdOf(const std::string &text) const
    {
        for (const auto &message : chat->GetAvailableMessages())
            if (message.content == text)
                return message.id;
        return {};
    }

    std::shared_ptr<ChatRoomMember> delegate;
    const std::shared_ptr<ManualEngineTimers> timers = std::make_shared<ManualEngineTimers>();
    const std::shared_ptr<Backend::RemoteAppService> apps = std::make_shared<Backend::RemoteAppService>();
    const std::shared_ptr<RemoteInputHandler> input = std::make_shared<RemoteInputHandler>();
    Janus::JanusRoomBackend engine;
    std::atomic<int64_t> looks = 0;
    std::unique_ptr<Backend::ChatService> chat;
};

using Texts = std::vector<std::string>;

std::string Forged(const std::string &id, const std::string &author, const std::string &text, int64_t deletedAt = 0)
{
    return RoomMessages::ChatMessages({{id, author, text, 1'700'000'000'000, 0, deletedAt}});
}

} // namespace

class TestJanusChat : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(server.Start({{OpenRoom, {}}})); }
    void cleanup()
    {
        if (QTest::currentTestFailed())
            qWarning().noquote() << server.Output();
        server.Stop();
    }

    void chatCrossesBothWays();
    void comingBackLosesNothing();

private:
    JanusTest::Server server;
    QTemporaryDir folder;
};

void TestJanusChat::chatCrossesBothWays()
{
    Member ada("ada", folder.filePath("ada-cross.sqlite")), bob("bob", folder.filePath("bob-cross.sqlite"));
    QCOMPARE(ada.Join(), 0);
    QCOMPARE(bob.Join(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && bob.Sees(ada), MediaTimeoutMs);

    // One after the other, so that their times tell their order.
    QCOMPARE(FailureOf(ada.chat->NewMessage("from ada")), std::string());
    QCOMPARE(FailureOf(ada.chat->NewMessage("ada again")), std::string());
    QTRY_COMPARE_WITH_TIMEOUT(bob.Shown(), (Texts{"from ada", "ada again"}), EntryTimeoutMs);
    bob.chat->NewMessage("from bob");
    QTRY_COMPARE_WITH_TIMEOUT(ada.Shown(), (Texts{"from ada", "ada again", "from bob"}), EntryTimeoutMs);
    QCOMPARE(ada.chat->GetAvailableMessages().back().displayName, std::string("Member bob"));

    bob.chat->UpdateMessage(bob.IdOf("from bob"), "from bob, edited");
    ada.chat->DeleteMessage(ada.IdOf("from ada"));
    QTRY_COMPARE_WITH_TIMEOUT(ada.Shown(), (Texts{"ada again", "from bob, edited"}), EntryTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(bob.Shown(), (Texts{"ada again", "from bob, edited"}), EntryTimeoutMs);

    // Bob's client claims a message and a deletion of Ada's: the room names Bob as their sender, and
    // Ada's chat keeps neither. What Bob sends next shows that both arrived before it.
    QVERIFY(bob.engine.SendDataChannelMessage(Forged("forged", "ada", "I am Ada")));
    QVERIFY(bob.engine.SendDataChannelMessage(Forged(ada.IdOf("ada again"), "ada", "", 1'800'000'000'000)));
    bob.chat->NewMessage("after the forgery");
    QTRY_COMPARE_WITH_TIMEOUT(ada.Shown(), (Texts{"ada again", "from bob, edited", "after the forgery"}),
                              EntryTimeoutMs);

    // Ada holds the room's right to delete all chats; Bob does not.
    QCOMPARE(FailureOf(bob.chat->ClearChat()), std::string("Only a room administrator may delete all chats"));
    QCOMPARE(FailureOf(ada.chat->ClearChat()), std::string());
    QTRY_COMPARE_WITH_TIMEOUT(bob.Shown(), Texts{}, EntryTimeoutMs);
    QCOMPARE(ada.Shown(), Texts{});
}

void TestJanusChat::comingBackLosesNothing()
{
    const QString bobsHistory = folder.filePath("bob-back.sqlite");
    Member ada("ada", folder.filePath("ada-back.sqlite"));
    QCOMPARE(ada.Join(), 0);
    {
        Member bob("bob", bobsHistory);
        QCOMPARE(bob.Join(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && bob.Sees(ada), MediaTimeoutMs);
        ada.chat->NewMessage("before");
        QTRY_COMPARE_WITH_TIMEOUT(bob.Shown(), Texts{"before"}, EntryTimeoutMs);

        // Out of the room for a while, Bob's client still keeps what Bob writes, as not sent yet.
        bob.engine.StopRoom();
        QTRY_COMPARE_WITH_TIMEOUT(ada.engine.GetParticipants().size(), size_t(1), EntryTimeoutMs);
        QCOMPARE(FailureOf(ada.chat->NewMessage("while bob was out")), std::string());
        QCOMPARE(FailureOf(ada.chat->UpdateMessage(ada.IdOf("before"), "before, edited")), std::string());
        QCOMPARE(FailureOf(bob.chat->NewMessage("bob, out")), std::string());
        QTRY_COMPARE_WITH_TIMEOUT(bob.Shown(), (Texts{"before", "bob, out (not sent)"}), EntryTimeoutMs);

        // Back on the same client: what waited goes out, what was missed comes in.
        QCOMPARE(bob.Join(), 0);
        const Texts whole{"before, edited", "while bob was out", "bob, out"};
        QTRY_COMPARE_WITH_TIMEOUT(bob.Shown(), whole, MediaTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(ada.Shown(), whole, EntryTimeoutMs);
    }
    // Bob's client ends; Ada writes on; Bob's next client, on the same history, gets it.
    QTRY_COMPARE_WITH_TIMEOUT(ada.engine.GetParticipants().size(), size_t(1), EntryTimeoutMs);
    ada.chat->NewMessage("after bob left");
    Member bob("bob", bobsHistory);
    QCOMPARE(bob.Join(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(bob.Shown(), (Texts{"before, edited", "while bob was out", "bob, out", "after bob left"}),
                              MediaTimeoutMs);
}

JANUS_TEST_MAIN(TestJanusChat)
#include "tst_januschat.moc"
