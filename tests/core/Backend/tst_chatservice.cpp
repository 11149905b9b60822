// The room's chat and the account's alerts as the demo service keeps them: the chat history in its
// SQLite file, shared with other clients, pages, who may change what, exports and injected failures.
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
#include <QTemporaryDir>
#include <QTest>

#include <FileMode.h>

using namespace Corvanta::Backend;

namespace {

const std::string Studio = "room-studio";

void SignInAs(const std::string &userId, const std::string &name)
{
    AccountService::Instance()->SetAccountInfo(AccountInfoEntity{userId, userId + "@corvanta.example", name});
}

// Waits for the future by running the event loop, where the service finishes its requests.
template<typename T>
bool Await(const QFuture<T> &future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 10000);
}

// The text of the future's failure; empty when it did not fail.
template<typename T>
std::string FailureOf(QFuture<T> future)
{
    if (!Await(future))
        return "not finished";
    try {
        future.waitForFinished();
    } catch (const Corvanta::HTTP::Exception &exception) {
        return exception.GetDescription();
    }
    return {};
}

std::vector<std::string> Contents(const std::vector<ChatMessageEntity> &messages)
{
    std::vector<std::string> texts;
    for (const auto &message : messages)
        texts.push_back(message.content);
    return texts;
}

std::unique_ptr<ChatService> MakeChat(const std::string &roomId = Studio)
{
    return std::make_unique<ChatService>(roomId, "hash-" + roomId, nullptr, nullptr);
}

} // namespace

class tst_ChatService : public QObject {
    Q_OBJECT

private slots:
    void init();
    void historyPersistsAndPages();
    void unreadableHistoryIsKeptAsideAndStartedAnew_data();
    void unreadableHistoryIsKeptAsideAndStartedAnew();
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

// A history file cut short or replaced by something else does not end the chat: it is kept aside, a
// new history starts, and the service says that the old one could not be read.
void tst_ChatService::unreadableHistoryIsKeptAsideAndStartedAnew_data()
{
    QTest::addColumn<QString>("damage"); // what the file is when the client starts
    QTest::addColumn<bool>("keptAside");

    QTest::newRow("healthy history") << "healthy" << false;
    QTest::newRow("empty file") << "empty" << false;
    QTest::newRow("cut short") << "truncated" << true;
    QTest::newRow("not a database") << "text" << true;
    QTest::newRow("a folder in its place") << "folder" << true;
}

void tst_ChatService::unreadableHistoryIsKeptAsideAndStartedAnew()
{
    QFETCH(QString, damage);
    QFETCH(bool, keptAside);
    const QString path = folder->filePath("chat.sqlite");
    const QString seeded = folder->filePath("seeded.sqlite");
    // A real history of a few pages, written through the service's own file.
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile, seeded.toStdString());
    for (int i = 0; i < 400; ++i)
        Corvanta::Testing::PostChatMessage(Studio, "u-grace", "Grace", std::string(200, 'a' + i % 26));
    QFile history(seeded);
    QVERIFY(history.open(QIODevice::ReadOnly));
    const QByteArray whole = history.readAll();
    QVERIFY(whole.size() > 20000);
    if (damage == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (damage == "healthy")
            file.write(whole);
        else if (damage == "truncated")
            file.write(whole.left(whole.size() / 2));
        else if (damage == "text")
            file.write("These are notes, not a chat history.\n");
    }
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile, path.toStdString());

    auto chat = MakeChat();
    QSignalSpy lost(chat.get(), &ChatService::HistoryUnreadable);
    QVERIFY(Await(chat->RequestNextPage()));
    QCOMPARE(chat->IsHistoryUnreadable(), keptAside);
    QCOMPARE(lost.count(), keptAside ? 1 : 0);
    QCOMPARE(chat->GetAvailableMessages().size(), size_t(damage == "healthy" ? 50 : 0));
    const QStringList aside = QDir(folder->path()).entryList({"chat.sqlite.unreadable-*"}, QDir::Files | QDir::Dirs);
    QCOMPARE(aside.size(), keptAside ? 1 : 0);
    if (keptAside && damage != "folder") {
        QFile kept(folder->filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.size(), damage == "truncated" ? whole.size() / 2 : qint64(37));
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
    QCOMPARE(FailureOf(chat->NewMessage("lost")), std::string("Chat is switched off"));
    Corvanta::Testing::FailNextCall("ChatService.RequestNextPage", "Try later", "50300", 503);
    QCOMPARE(FailureOf(chat->RequestNextPage()), std::string("Try later"));
    QCOMPARE(FailureOf(chat->NewMessage("kept")), std::string());
    QCOMPARE(Contents(chat->GetAvailableMessages()), std::vector<std::string>{"kept"});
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
