// The room's chat and the account's alerts as the demo service keeps them: the chat history in its
// SQLite file, shared with other clients, pages, who may change what, exports, failures and what is
// kept of a message that could not be sent.
#include "Backend/ChatBackend.h"
#include "ChatFutures.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/AlertsService.h>
#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/ConfigurationKeys.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Testing.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <FileMode.h>

using namespace Corvanta::Backend;
using namespace ChatFutures;

namespace {

const std::string Studio = "room-studio";

void SignInAs(const std::string &userId, const std::string &name)
{
    AccountService::Instance()->SetAccountInfo(AccountInfoEntity{userId, userId + "@corvanta.example", name});
}

std::unique_ptr<ChatService> MakeChat(const std::string &roomId = Studio)
{
    return std::make_unique<ChatService>(roomId, "hash-" + roomId, nullptr, nullptr);
}

// Another program's hold on the history file: a connection of its own in an exclusive transaction.
class HeldByAnotherProgram {
public:
    explicit HeldByAnotherProgram(const QString &path)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "another-program");
        database.setDatabaseName(path);
        held = database.open() && QSqlQuery(database).exec("BEGIN EXCLUSIVE");
    }
    ~HeldByAnotherProgram() { Release(); }
    void Release()
    {
        if (!QSqlDatabase::contains("another-program"))
            return;
        {
            QSqlDatabase database = QSqlDatabase::database("another-program");
            QSqlQuery(database).exec("ROLLBACK");
            database.close();
        }
        QSqlDatabase::removeDatabase("another-program");
    }
    bool held = false;
};

// A keeper of the chat that knows every recording's join time at once.
class InstantJoinTimes : public ChatBackend {
public:
    ChatPageRecord GetChatPage(const std::string &, const ChatMessageEntity &, int) override { return {}; }
    ChatChangesRecord GetChatChanges(const std::string &, int64_t) override { return {}; }
    ChatMessageEntity PostChatMessage(const OptionalAccount &, const std::string &, const ChatMessageEntity &draft) override
    {
        return draft;
    }
    ChatMessageEntity EditChatMessage(const OptionalAccount &, const std::string &, const std::string &,
                                      const std::string &) override
    {
        return {};
    }
    void DeleteChatMessage(const OptionalAccount &, const std::string &, const std::string &) override {}
    void ClearChat(const OptionalAccount &, const std::string &) override {}
    std::vector<ChatMessageEntity> GetChatMessagesBetween(const std::string &, const QDateTime &,
                                                          const QDateTime &) override
    {
        return {};
    }
    int64_t GetRecordingAgentJoinTime(const std::string &, const std::string &) override { return 7000; }
};

} // namespace

class tst_ChatService : public QObject {
    Q_OBJECT

private slots:
    void init();
    void historyPersistsAndPages();
    void unreadableHistoryIsKeptAsideAndStartedAnew_data();
    void unreadableHistoryIsKeptAsideAndStartedAnew();
    void historyThatIsNotOursIsLeftAlone_data();
    void historyThatIsNotOursIsLeftAlone();
    void messageWaitsForAHeldHistory();
    void joinTimeIsNeverAnnouncedWithinTheCall();
    void othersMessagesArriveByWatching();
    void onlyTheAuthorChangesAMessage();
    void onlyAnAdministratorClears();
    void exportsTheDaysAsked_data();
    void exportsTheDaysAsked();
    void injectedFailuresReachTheRequest();
    void alertsAreFetchedAndDismissed();

private:
    std::unique_ptr<QTemporaryDir> folder;
};

void tst_ChatService::init()
{
    folder = std::make_unique<QTemporaryDir>();
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile,
                                               folder->filePath("chat.sqlite").toStdString());
    Corvanta::Testing::LoadDemoDataJson(R"({"latencyMs": 0,
        "rooms": [{"id": "room-studio", "hash": "studio", "public": true,
                   "members": {"user-admin": {"permissions": [3]}}}],
        "alerts": [{"id": "a1", "content": "First"}, {"id": "a2", "content": "<b>Second</b>"}]})");
    SignInAs("user-editor", "Demo Editor");
}

void tst_ChatService::historyPersistsAndPages()
{
    for (int i = 0; i < 120; ++i)
        Corvanta::Testing::PostChatMessage(Studio, "u-grace", "Grace", "m" + std::to_string(i));

    // Another run of the client, or another client, reads the same history.
    auto chat = MakeChat();
    QVERIFY(Await(chat->RequestNextPage()));
    auto messages = chat->GetAvailableMessages();
    QCOMPARE(messages.size(), size_t(50));
    QCOMPARE(messages.front().content, std::string("m70"));
    QCOMPARE(messages.back().content, std::string("m119"));
    QVERIFY(chat->GetNextPageAvailable());
    QCOMPARE(chat->GetPageInfo().totalMessages, 120);

    QVERIFY(Await(chat->RequestNextPage()));
    QVERIFY(Await(chat->RequestNextPage()));
    messages = chat->GetAvailableMessages();
    QCOMPARE(messages.size(), size_t(120));
    QCOMPARE(messages.front().content, std::string("m0"));
    QVERIFY(!chat->GetNextPageAvailable());
    QVERIFY(std::is_sorted(messages.begin(), messages.end(),
                           [](const auto &a, const auto &b) { return a.createdAt < b.createdAt; }));
}

// A history file cut short does not end the chat: it is kept aside, a new history starts, and the
// service says that the old one could not be read.
void tst_ChatService::unreadableHistoryIsKeptAsideAndStartedAnew_data()
{
    QTest::addColumn<QString>("damage"); // what the file is when the client starts
    QTest::addColumn<bool>("keptAside");

    QTest::newRow("healthy history") << "healthy" << false;
    QTest::newRow("empty file") << "empty" << false;
    QTest::newRow("cut short") << "truncated" << true;
}

void tst_ChatService::unreadableHistoryIsKeptAsideAndStartedAnew()
{
    QFETCH(QString, damage);
    QFETCH(bool, keptAside);
    const QString path = folder->filePath("chat.sqlite");
    // A real history of a few pages, written through the service's own file once for every row.
    static const QByteArray whole = [this] {
        const QString seeded = folder->filePath("seeded.sqlite");
        Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile, seeded.toStdString());
        for (int i = 0; i < 400; ++i)
            Corvanta::Testing::PostChatMessage(Studio, "u-grace", "Grace", std::string(200, 'a' + i % 26));
        QFile history(seeded);
        return history.open(QIODevice::ReadOnly) ? history.readAll() : QByteArray();
    }();
    QVERIFY(whole.size() > 20000);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (damage == "healthy")
            file.write(whole);
        else if (damage == "truncated")
            file.write(whole.left(whole.size() / 2));
    }
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile, path.toStdString());

    auto chat = MakeChat();
    QSignalSpy lost(chat.get(), &ChatService::HistoryUnreadable);
    QVERIFY(Await(chat->RequestNextPage()));
    QCOMPARE(chat->IsHistoryUnreadable(), keptAside);
    QCOMPARE(lost.count(), keptAside ? 1 : 0);
    QCOMPARE(chat->GetAvailableMessages().size(), size_t(damage == "healthy" ? 50 : 0));
    const QStringList aside = QDir(folder->path()).entryList({"chat.sqlite.unreadable-*"}, QDir::Files);
    QCOMPARE(aside.size(), keptAside ? 1 : 0);
    if (keptAside) {
        QFile kept(folder->filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.size(), whole.size() / 2);
    }

    // The chat goes on in the new file, which only the user may read.
    QVERIFY(Await(chat->NewMessage("after the damage")));
    QCOMPARE(chat->GetAvailableMessages().back().content, std::string("after the damage"));
    QCOMPARE(FileModeOf(path), 0600);
    // A second chat of the same run learns the same from its first page.
    auto again = MakeChat();
    QVERIFY(Await(again->RequestNextPage()));
    QCOMPARE(again->IsHistoryUnreadable(), keptAside);
}

// A file that is no chat history of ours (notes, a folder, another program's database, a table of
// other columns) is neither renamed nor written: the chat says why it cannot use it, and what is
// written meanwhile waits, marked as not sent, until the setting names a history it can use.
void tst_ChatService::historyThatIsNotOursIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("notes") << "text" << "it is not a chat history";
    QTest::newRow("a folder") << "folder" << "it is not a file";
    QTest::newRow("another program's database") << "database" << "it is another program's database";
    QTest::newRow("a table of other columns") << "columns" << "its chat_messages table has other columns";
}

void tst_ChatService::historyThatIsNotOursIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString path = folder->filePath("notes");
    if (kind == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("These are notes, not a chat history.\n");
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "theirs");
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QVERIFY(QSqlQuery(database).exec(kind == "columns" ? "CREATE TABLE chat_messages (id TEXT, text TEXT)"
                                                           : "CREATE TABLE invoices (id TEXT, total REAL)"));
        database.close();
    }
    QSqlDatabase::removeDatabase("theirs");
    const QByteArray before = QFileInfo(path).isFile() ? [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }() : QByteArray();
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile, path.toStdString());

    auto chat = MakeChat();
    QSignalSpy told(chat.get(), &ChatService::HistoryErrorChanged);
    const std::string expected = "The chat cannot use " + path.toStdString() + ": " + why.toStdString();
    QCOMPARE(FailureOf(chat->RequestNextPage()), expected);
    QCOMPARE(chat->GetHistoryError(), expected);
    QCOMPARE(told.count(), 1);
    QCOMPARE(FailureOf(chat->NewMessage("written meanwhile")), expected);
    QCOMPARE(NotSent(chat->GetAvailableMessages()), std::vector<std::string>{"written meanwhile"});
    QVERIFY(!chat->IsHistoryUnreadable());
    QCOMPARE(QDir(folder->path()).entryList({"notes.*"}, QDir::Files | QDir::Dirs), QStringList());
    if (!before.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // Named a history it can use, the chat reads it and sends what waited.
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile,
                                               folder->filePath("chat.sqlite").toStdString());
    QTRY_COMPARE_WITH_TIMEOUT(chat->GetHistoryError(), std::string(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(NotSent(chat->GetAvailableMessages()), std::vector<std::string>{}, 10000);
    auto later = MakeChat();
    QVERIFY(Await(later->RequestNextPage()));
    QCOMPARE(Contents(later->GetAvailableMessages()), std::vector<std::string>{"written meanwhile"});
}

// Another program that holds the history for longer than the chat waits: the history still shows, the
// message waits as not sent, and goes out once the file is free, once.
void tst_ChatService::messageWaitsForAHeldHistory()
{
    Corvanta::Testing::PostChatMessage(Studio, "u-ada", "Ada", "before");
    HeldByAnotherProgram other(folder->filePath("chat.sqlite"));
    QVERIFY(other.held);
    auto chat = MakeChat();
    QVERIFY(Await(chat->RequestNextPage()));
    QCOMPARE(Contents(chat->GetAvailableMessages()), std::vector<std::string>{"before"});

    QCOMPARE(FailureOf(chat->NewMessage("while held")), std::string("The chat history is in use by another program"));
    QCOMPARE(NotSent(chat->GetAvailableMessages()), std::vector<std::string>{"while held"});
    other.Release();
    QTRY_COMPARE_WITH_TIMEOUT(NotSent(chat->GetAvailableMessages()), std::vector<std::string>{}, 15000);
    QCOMPARE(Contents(chat->GetAvailableMessages()), (std::vector<std::string>{"before", "while held"}));
    auto later = MakeChat();
    QVERIFY(Await(later->RequestNextPage()));
    QCOMPARE(Contents(later->GetAvailableMessages()), (std::vector<std::string>{"before", "while held"}));
}

// A view asks for join times while it draws; the answer comes on a later turn of the event loop, even
// when it is there before the call returns.
void tst_ChatService::joinTimeIsNeverAnnouncedWithinTheCall()
{
    ChatService chat(Studio, "hash", nullptr, nullptr, std::make_shared<InstantJoinTimes>());
    QSignalSpy announced(&chat, &ChatService::RecordingAgentJoinTimeChanged);
    for (int i = 0; i < 200; ++i) {
        QCOMPARE(chat.GetRecordingAgentJoinTime("recording-" + std::to_string(i), true), int64_t(0));
        QCOMPARE(announced.count(), 0);
    }
    QTRY_COMPARE(announced.count(), 200);
    QCOMPARE(chat.GetRecordingAgentJoinTime("recording-7", true), int64_t(7000));
}

void tst_ChatService::othersMessagesArriveByWatching()
{
    auto mine = MakeChat();
    auto theirs = MakeChat();
    QVERIFY(Await(mine->RequestNextPage()));
    QVERIFY(Await(theirs->RequestNextPage()));
    QSignalSpy updates(theirs.get(), &ChatService::ChatsUpdated);

    QVERIFY(Await(mine->NewMessage("hello <b>there</b>")));
    QTRY_COMPARE(updates.count(), 1);
    const auto arrived = updates.takeLast();
    QCOMPARE(Contents(arrived.at(0).value<std::vector<ChatMessageEntity>>()),
             std::vector<std::string>{"hello <b>there</b>"});
    // The sender is the signed-in user, so for the same user it is no unread message …
    QCOMPARE(arrived.at(3).toBool(), false);

    // … while a simulated member's message is.
    Corvanta::Testing::PostChatMessage(Studio, "u-ada", "Ada", "from Ada");
    QTRY_COMPARE(updates.count(), 1);
    QCOMPARE(updates.last().at(3).toBool(), true);
    QCOMPARE(theirs->GetPageInfo().totalMessages, 2);

    // An edit and a deletion elsewhere reach the watcher as well.
    const std::string id = mine->GetAvailableMessages().front().id;
    QVERIFY(Await(mine->UpdateMessage(id, "edited")));
    QTRY_COMPARE(Contents(theirs->GetAvailableMessages()), (std::vector<std::string>{"edited", "from Ada"}));
    QVERIFY(theirs->GetAvailableMessages().front().updatedAt.isValid());
    QVERIFY(Await(mine->DeleteMessage(id)));
    QTRY_COMPARE(Contents(theirs->GetAvailableMessages()), std::vector<std::string>{"from Ada"});
    QTRY_COMPARE(theirs->GetPageInfo().totalMessages, 1);
}

void tst_ChatService::onlyTheAuthorChangesAMessage()
{
    const std::string theirs = Corvanta::Testing::PostChatMessage(Studio, "u-ada", "Ada", "Ada's");
    auto chat = MakeChat();
    QVERIFY(Await(chat->RequestNextPage()));
    QCOMPARE(FailureOf(chat->UpdateMessage(theirs, "mine now")), std::string("Only the author may change this message"));
    QCOMPARE(FailureOf(chat->DeleteMessage(theirs)), std::string("Only the author may change this message"));
    QCOMPARE(FailureOf(chat->UpdateMessage("no-such-id", "x")), std::string("Message not found"));
    QCOMPARE(Contents(chat->GetAvailableMessages()), std::vector<std::string>{"Ada's"});

    AccountService::Instance()->SetAccountInfo(std::nullopt);
    QCOMPARE(FailureOf(chat->NewMessage("anonymous")), std::string("Not signed in"));
}

void tst_ChatService::onlyAnAdministratorClears()
{
    Corvanta::Testing::PostChatMessage(Studio, "u-ada", "Ada", "one");
    auto chat = MakeChat();
    QVERIFY(Await(chat->RequestNextPage()));
    QCOMPARE(FailureOf(chat->ClearChat()), std::string("Only a room administrator may delete all chats"));
    QCOMPARE(chat->GetAvailableMessages().size(), size_t(1));

    SignInAs("user-admin", "Admin");
    QCOMPARE(FailureOf(chat->ClearChat()), std::string());
    QVERIFY(chat->GetAvailableMessages().empty());
    QCOMPARE(chat->GetPageInfo().totalMessages, 0);
    auto later = MakeChat();
    QVERIFY(Await(later->RequestNextPage()));
    QVERIFY(later->GetAvailableMessages().empty());
}

void tst_ChatService::exportsTheDaysAsked_data()
{
    QTest::addColumn<bool>("csv");
    QTest::addColumn<int>("fromDaysAgo");
    QTest::addColumn<QString>("expectedLines");
    const QString time = QStringLiteral("\\d\\d:\\d\\d:\\d\\d");
    QTest::newRow("csv today") << true << 0
                               << "Date,Time,Author,Message\n" + QStringLiteral("\\d{4}-\\d\\d-\\d\\d,") + time
                                      + ",\"Ada, Lovelace\",\"She said \"\"hi\"\"\nand left\"\n";
    QTest::newRow("text today") << false << 1
                                << QStringLiteral("\\d{4}-\\d\\d-\\d\\d ") + time
                                       + " Ada, Lovelace: She said \"hi\"\nand left\n";
    QTest::newRow("csv of other days has only its header") << true << -1 << "Date,Time,Author,Message\n";
}

void tst_ChatService::exportsTheDaysAsked()
{
    QFETCH(bool, csv);
    QFETCH(int, fromDaysAgo);
    QFETCH(QString, expectedLines);
    Corvanta::Testing::PostChatMessage(Studio, "u-ada", "Ada, Lovelace", "She said \"hi\"\nand left");
    auto chat = MakeChat();
    const QDate today = QDate::currentDate();
    // A negative number of days asks for tomorrow alone.
    const QDate first = fromDaysAgo < 0 ? today.addDays(1) : today.addDays(-fromDaysAgo);
    const QDate last = fromDaysAgo < 0 ? today.addDays(1) : today;
    auto text = csv ? chat->DownloadChatsCsv(first, last) : chat->DownloadChatsTxt(first, last);
    QVERIFY(Await(text));
    QVERIFY2(QRegularExpression("^" + expectedLines + "$").match(text.result()).hasMatch(), qPrintable(text.result()));
}

void tst_ChatService::injectedFailuresReachTheRequest()
{
    auto chat = MakeChat();
    Corvanta::Testing::FailNextCall("ChatService.NewMessage", "Chat is switched off", "40301", 403);
    QCOMPARE(FailureOf(chat->NewMessage("refused")), std::string("Chat is switched off"));
    Corvanta::Testing::FailNextCall("ChatService.RequestNextPage", "Try later", "50300", 503);
    QCOMPARE(FailureOf(chat->RequestNextPage()), std::string("Try later"));
    QCOMPARE(chat->GetHistoryError(), std::string("Try later"));
    QCOMPARE(FailureOf(chat->NewMessage("kept")), std::string());
    // The refused message stays for the user to send again or delete; the chat does not retry it.
    QCOMPARE(Contents(chat->GetAvailableMessages()), (std::vector<std::string>{"refused", "kept"}));
    QCOMPARE(NotSent(chat->GetAvailableMessages()), std::vector<std::string>{"refused"});
    QTRY_COMPARE(chat->GetHistoryError(), std::string());
    const std::string refused = chat->GetAvailableMessages().front().id;
    QCOMPARE(FailureOf(chat->SendAgain(refused)), std::string());
    QCOMPARE(NotSent(chat->GetAvailableMessages()), std::vector<std::string>{});
    QCOMPARE(Contents(chat->GetAvailableMessages()), (std::vector<std::string>{"kept", "refused"}));

    // A message deleted while it waits is gone for good.
    Corvanta::Testing::FailNextCall("ChatService.NewMessage", "Down", "50300", 503);
    QCOMPARE(FailureOf(chat->NewMessage("changed my mind")), std::string("Down"));
    QCOMPARE(FailureOf(chat->DeleteMessage(chat->GetAvailableMessages().back().id)), std::string());
    QCOMPARE(NotSent(chat->GetAvailableMessages()), std::vector<std::string>{});
}

void tst_ChatService::alertsAreFetchedAndDismissed()
{
    const auto alerts = AlertsService::Instance();
    // The service reports from the core's threads; the receiver takes the reports on this one.
    QObject receiver;
    std::vector<bool> loading;
    int updates = 0;
    connect(alerts.get(), &AlertsService::LoadingChanged, &receiver, [&](bool value) { loading.push_back(value); });
    connect(alerts.get(), &AlertsService::AlertsUpdated, &receiver, [&] { ++updates; });
    alerts->StartAlertsFetching();
    QTRY_COMPARE(loading, (std::vector<bool>{true, false}));
    QCOMPARE(updates, 1);
    QCOMPARE(alerts->GetAvailableAlerts().size(), size_t(2));
    QCOMPARE(alerts->GetAvailableAlerts().at(1).first.content, std::string("<b>Second</b>"));
    QCOMPARE(alerts->GetActiveAlertsCount(), 2);

    auto dismissed = alerts->DismissAlert("a2");
    QVERIFY(Await(dismissed));
    QCOMPARE(dismissed.result().at(1).second, true);
    QCOMPARE(dismissed.result().at(0).second, false);
    QCOMPARE(alerts->GetActiveAlertsCount(), 1);

    QCOMPARE(FailureOf(alerts->DismissAlert("unknown")), std::string("Alert not found"));
    Corvanta::Testing::FailNextCall("AlertsService.DismissAlert", "Down", "50300", 503);
    QCOMPARE(FailureOf(alerts->DismissAlert("a1")), std::string("Down"));
    QCOMPARE(alerts->GetActiveAlertsCount(), 1);
    alerts->StopAlertsFetching();
    QVERIFY(!alerts->IsFetching());
}

QTEST_GUILESS_MAIN(tst_ChatService)
#include "tst_chatservice.moc"
