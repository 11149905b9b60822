// The chat panel's list and controller against the demo service: rows as the panel draws them, the
// requests and their failures, the export file and the editing cycle.
#include "ChatRoomFixture.h"
#include "QmlViewFixture.h"
#include "TelemetryEvents.h"
#include "components/Chat/ChatListModel.h"
#include "components/Chat/ChatSidePanelController.h"

#include <Corvanta/TelemetryService.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using Corvanta::Backend::ChatMessageEntity;

namespace {

// The update time is left unset, so the message counts as never edited until a caller fills it in.
// Name and content derive from the ids: "m1" by "u-ada" reads "text of m1" from "Name of u-ada".
ChatMessageEntity Message(const std::string &id, const std::string &userId, const QDateTime &createdAt)
{
    ChatMessageEntity message;
    message.id = id;
    message.userId = userId;
    message.displayName = "Name of " + userId;
    message.content = "text of " + id;
    message.createdAt = createdAt;
    return message;
}

// Reads the row the way scripts do, through the whole list as a variant, not through data() and
// its roles. The row must exist, since at() does not accept an index past the end.
QVariantMap Row(const ChatListModel &model, int row)
{
    return model.GetChatList().toList().at(row).toMap();
}

// A list of messages by id, one minute apart in the order of their numbers ("m3" is written at 3 min).
// An id followed by '*' is the edited form of that message.
std::vector<ChatMessageEntity> Messages(const QStringList &ids)
{
    std::vector<ChatMessageEntity> messages;
    // The time comes from the digits after the first letter: "m3" is 09:03 UTC. "m0a" and "m4b" do
    // not parse as numbers, give 0 and so share 09:00. The order of the result is therefore that
    // of the ids passed in, not that of the times.
    const QDateTime start(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);
    for (QString id : ids) {
        // The mark has to be read before the next line strips it. An edited message keeps its id
        // and creation time and differs in its content and in an update time 30 seconds after the
        // creation.
        const bool edited = id.endsWith(u'*');
        id.remove(u'*');
        auto message = Message(id.toStdString(), "u-ada", start.addSecs(60 * id.mid(1).toInt()));
        if (edited) {
            message.content += ", edited";
            message.updatedAt = message.createdAt.addSecs(30);
        }
        messages.push_back(message);
    }
    return messages;
}

// What a model tells its views, one entry a signal: "+0-1" rows 0 to 1 inserted, "-2-2" removed,
// "~3" row 3 changed, "reset".
struct ChangeLog {
    // Starts logging at construction, so a test creates it after the changes it does not want to
    // see. The slots capture this, so the log has to stay where it was built.
    explicit ChangeLog(QAbstractItemModel &model)
    {
        const auto range = [](int first, int last) { return QStringLiteral("%1-%2").arg(first).arg(last); };
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context,
                         [=, this](const QModelIndex &, int first, int last) { entries << "+" + range(first, last); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context,
                         [=, this](const QModelIndex &, int first, int last) { entries << "-" + range(first, last); });
        // A signal that covers several rows is split: rows 1 to 2 give "~1" and "~2". Expected
        // changes thus do not depend on how the model groups neighbouring changed rows.
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             for (int row = from.row(); row <= to.row(); ++row)
                                 entries << QStringLiteral("~%1").arg(row);
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &context, [this] { entries << "reset"; });
    }

    // Receiver of the connections: when the log goes away they are cut, so a model that outlives
    // it no longer calls into it.
    QObject context;
    QStringList entries;
};

// The controller as the panel holds it, with a stand-in input and a scroll function that counts.
const QByteArray PanelHost = R"(
import QtQuick
import gui
ChatSidePanelController {
    property int scrolls: 0
    function scrollRequested() { scrolls++ }
    width: 365
    height: 600
    Item {
        objectName: "chatMessageInput"
        property bool isEditing: false
        property string textInputObjectName: "chatMessage"
        TextEdit { objectName: "chatMessage"; width: 100; height: 20 }
    }
}
)";

} // namespace

// Qt Test runs the private slots as tests, in the order of declaration. A slot ending in _data
// fills the table for the slot of the same name, which then runs once per row with its own fixture
// and model.
class tst_ChatListModel : public QObject {
    Q_OBJECT
public:
    // Qt Test calls this before it creates the application object, early enough for the time zone
    // and the drawing backend to be in the environment when Qt first reads them.
    static void initMain()
    {
        // Dates are shown in the user's time zone.
        qputenv("TZ", "America/New_York");
        qputenv("QT_QUICK_BACKEND", "software");
    }

private slots:
    // Runs once before the first test, so the telemetry service is set up by the time
    // sendingTracksAndScrolls counts its events.
    void initTestCase() { Corvanta::TelemetryService::Instance()->Init(); }
    void rowsAsThePanelShowsThem_data();
    void rowsAsThePanelShowsThem();
    void newListsChangeOnlyTheirRows_data();
    void newListsChangeOnlyTheirRows();
    void joinTimesAskAgainWithoutNewRows();
    void bindingLoadsTheFirstPageOnce();
    void sendingTracksAndScrolls();
    void exportWritesTheFile_data();
    void exportWritesTheFile();
    void exportThatCannotWriteFails();
    void fileExtensionIsCsvOrTxt_data();
    void fileExtensionIsCsvOrTxt();
    void editingCycle();
    void failedEditIsRetriedOnTheSameMessage();
};

void tst_ChatListModel::rowsAsThePanelShowsThem_data()
{
    // Times are passed as UTC milliseconds, so a row names an instant whatever the local zone is.
    // An update time of -1 stands for a message without one.
    QTest::addColumn<qint64>("createdUtcMs");
    QTest::addColumn<qint64>("updatedUtcMs");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("recordingId");
    QTest::addColumn<int>("recordingTime");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("isEdited");
    QTest::addColumn<bool>("isEditAvailable");
    QTest::addColumn<bool>("isRecordingAvailable");
    const auto utc = [](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).toMSecsSinceEpoch();
    };
    // 15 Dec 2026 20:22 in New York is 16 Dec 01:22 UTC.
    QTest::newRow("evening, own, never edited") << utc(2026, 12, 16, 1, 22) << qint64(-1) << "user-editor" << ""
                                                << 0 << "TUE, DEC 15, 2026 AT 8:22 PM" << false << true << false;
    // New York is still on winter time on 2 March, five hours behind UTC, so 14:05 becomes 9:05. A
    // recording id with time 0 is enough for a recording to be available, and another user's
    // message is not editable.
    QTest::newRow("morning, no leading zeros") << utc(2026, 3, 2, 14, 5) << qint64(-1) << "u-ada" << "rec-1" << 0
                                               << "MON, MAR 2, 2026 AT 9:05 AM" << false << false << true;
    // The reverse of the row above: a recording time of 75 without a recording id offers no
    // recording.
    QTest::newRow("edited later") << utc(2026, 3, 2, 14, 5) << utc(2026, 3, 2, 14, 6) << "USER-EDITOR" << "" << 75
                                  << "MON, MAR 2, 2026 AT 9:05 AM" << true << false << false;
    // An update time equal to the creation time is not an edit; only the row updated a minute
    // later expects the edited mark.
    QTest::newRow("updated at the creation time") << utc(2026, 3, 2, 14, 5) << utc(2026, 3, 2, 14, 5) << "user-editor"
                                                  << "rec-2" << 12 << "MON, MAR 2, 2026 AT 9:05 AM" << false << true
                                                  << true;
}

// Emits the service's signal by hand instead of storing a message, which gives full control over
// the fields. The checks follow without waiting, so they see what the model did inside the emit
// and not the page that SetStreamRoom asked for.
void tst_ChatListModel::rowsAsThePanelShowsThem()
{
    QFETCH(qint64, createdUtcMs);
    QFETCH(qint64, updatedUtcMs);
    QFETCH(QString, userId);
    QFETCH(QString, recordingId);
    QFETCH(int, recordingTime);
    QFETCH(QString, date);
    QFETCH(bool, isEdited);
    QFETCH(bool, isEditAvailable);
    QFETCH(bool, isRecordingAvailable);
    ChatRoomFixture fixture;
    ChatListModel model;
    model.SetStreamRoom(fixture.room);

    auto message = Message("m1", userId.toStdString(), QDateTime::fromMSecsSinceEpoch(createdUtcMs));
    if (updatedUtcMs >= 0)
        message.updatedAt = QDateTime::fromMSecsSinceEpoch(updatedUtcMs);
    message.recordingSessionId = recordingId.toStdString();
    message.recordingSessionTime = recordingTime;
    QSignalSpy counts(&model, &ChatListModel::MessagesCountChanged);
    // The 7 is the total the service reports, independent of the single message passed along;
    // GetMessagesCount must return it while rowCount stays 1.
    emit fixture.Chat()->ChatsUpdated({message}, true, {7}, true);

    QCOMPARE(model.rowCount(), 1);
    const QModelIndex index = model.index(0);
    QCOMPARE(model.data(index, ChatListModel::DateRole).toString(), date);
    QCOMPARE(model.data(index, ChatListModel::IsEditedRole).toBool(), isEdited);
    QCOMPARE(model.data(index, ChatListModel::IsEditAvailableRole).toBool(), isEditAvailable);
    QCOMPARE(model.data(index, ChatListModel::IsRecordingAvailableRole).toBool(),
             isRecordingAvailable);
    // The time is handed out as text: 75 arrives as "75".
    QCOMPARE(model.data(index, ChatListModel::RecordingSessionTimeRole), QVariant(QString::number(recordingTime)));
    QCOMPARE(model.data(index, ChatListModel::IsLoadingRole), QVariant(false));
    QCOMPARE(model.data(index, ChatListModel::IsNotSentRole), QVariant(false));
    // A role the model does not serve and an index past the last row both give an empty variant.
    // With one row, index(1) is already invalid.
    QCOMPARE(model.data(index, Qt::DisplayRole), QVariant());
    QCOMPARE(model.data(model.index(1), ChatListModel::DateRole), QVariant());
    // A role added to or removed from the model has to be counted here too.
    QCOMPARE(model.roleNames().size(), 11);
    QCOMPARE(Row(model, 0).value("messageContent").toString(), QStringLiteral("text of m1"));
    QVERIFY(model.IsNextPageAvailable());
    QCOMPARE(model.GetMessagesCount(), 7);
    // The same total of 7 again must not be announced a second time, so the spy stays at one.
    emit fixture.Chat()->ChatsUpdated({message}, true, {7}, false);
    QCOMPARE(counts.count(), 1);
}

// The changes are listed in the order they are sent, and their row numbers hold at that moment.
// Removals go from the bottom up, so taking out row 4 does not shift row 0, which goes next.
void tst_ChatListModel::newListsChangeOnlyTheirRows_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("changes");
    const QStringList five{"m1", "m2", "m3", "m4", "m5"};
    QTest::newRow("first list") << QStringList{} << five << QStringList{"+0-4"};
    QTest::newRow("new message") << five << QStringList{"m1", "m2", "m3", "m4", "m5", "m6"} << QStringList{"+5-5"};
    QTest::newRow("older page") << five << QStringList{"m0a", "m0b", "m1", "m2", "m3", "m4", "m5"}
                                << QStringList{"+0-1"};
    QTest::newRow("edited") << five << QStringList{"m1", "m2", "m3*", "m4", "m5"} << QStringList{"~2"};
    QTest::newRow("deleted") << five << QStringList{"m1", "m3", "m4", "m5"} << QStringList{"-1-1"};
    QTest::newRow("deleted at both ends") << five << QStringList{"m2", "m3", "m4"} << QStringList{"-4-4", "-0-0"};
    QTest::newRow("same list") << five << five << QStringList{};
    // Traced: m5 (row 4) and m2 (row 1) go, leaving m1, m3, m4. m0 enters at row 0, which moves m1
    // to row 1, where its edit is reported. m4b and m6 then follow as one insertion at rows 4 to
    // 5.
    QTest::newRow("all at once") << five << QStringList{"m0", "m1*", "m3", "m4", "m4b", "m6"}
                                 << QStringList{"-4-4", "-1-1", "+0-0", "~1", "+4-5"};
    // Emptying the list is one removal of the whole range, not a reset.
    QTest::newRow("cleared") << five << QStringList{} << QStringList{"-0-4"};
    // Rows that cannot be told apart by id, or kept rows in another order, are shown anew.
    QTest::newRow("reordered") << five << QStringList{"m2", "m1", "m3", "m4", "m5"} << QStringList{"reset"};
    QTest::newRow("repeated id") << five << QStringList{"m1", "m1", "m2"} << QStringList{"reset"};
}

void tst_ChatListModel::newListsChangeOnlyTheirRows()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, changes);
    ChatRoomFixture fixture;
    ChatListModel model;
    model.SetStreamRoom(fixture.room);
    // The room's own first page, empty here, has to land first, so that the lists emitted below
    // are the only ones the model takes in.
    QTRY_VERIFY(!model.GetChatState()->IsLoading());
    // Checks the model's consistency on its signals, such as row counts matching the announced
    // insertions and removals, and fails the test through Qt Test when they do not.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    emit fixture.Chat()->ChatsUpdated(Messages(before), false, {0}, false);

    ChangeLog log(model);
    QSignalSpy lists(&model, &ChatListModel::ChatListChanged);
    emit fixture.Chat()->ChatsUpdated(Messages(after), false, {0}, false);
    QCOMPARE(log.entries, changes);
    // One signal for each list received, also in the "same list" row, where no row changes.
    QCOMPARE(lists.count(), 1);
    QCOMPARE(model.rowCount(), after.size());
    for (int row = 0; row < after.size(); ++row) {
        // Strips the edit mark to get the id: "m3*" is looked up as "m3".
        const QString id = after[row].chopped(after[row].endsWith(u'*') ? 1 : 0);
        QCOMPARE(model.data(model.index(row), ChatListModel::MessageIdRole).toString(), id);
        QCOMPARE(model.data(model.index(row), ChatListModel::IsEditedRole).toBool(), after[row].endsWith(u'*'));
        // The expected text is built by the same helper from this one id, which works because a
        // message depends on its id alone and not on its neighbours.
        QCOMPARE(model.data(model.index(row), ChatListModel::MessageContentRole).toString(),
                 QString::fromStdString(Messages({after[row]}).front().content));
    }
    // The list read by scripts is the rows as they now stand.
    QCOMPARE(model.GetChatList().toList().size(), after.size());
    if (!after.isEmpty())
        QCOMPARE(Row(model, after.size() - 1), model.rowAt(after.size() - 1));
}

void tst_ChatListModel::joinTimesAskAgainWithoutNewRows()
{
    // The fixture comes before the posts because its constructor points the chat database to the
    // new file they must go into.
    ChatRoomFixture fixture;
    Corvanta::Testing::PostChatMessage("room-chat", "u-ada", "Ada", "first");
    Corvanta::Testing::PostChatMessage("room-chat", "u-ada", "Ada", "second");
    ChatListModel model;
    model.SetStreamRoom(fixture.room);
    QTRY_COMPARE(model.rowCount(), 2);
    ChangeLog log(model);
    QSignalSpy joinTimes(&model, &ChatListModel::AgentJoinTimesChanged);
    const int revision = model.GetAgentJoinTimesRevision();
    // New join times raise the revision by one and send their own signal. The empty log shows that
    // no row is inserted, changed or reset for them.
    emit fixture.Chat()->RecordingAgentJoinTimeChanged();
    QCOMPARE(joinTimes.count(), 1);
    QCOMPARE(model.GetAgentJoinTimesRevision(), revision + 1);
    QCOMPARE(log.entries, QStringList{});
    QCOMPARE(model.rowCount(), 2);
}

void tst_ChatListModel::bindingLoadsTheFirstPageOnce()
{
    // Posted before the fixture switches to its own database file, so it must not show up in the
    // room. Only the post after the fixture counts, hence one row below and not two.
    Corvanta::Testing::PostChatMessage("room-chat", "u-ada", "Ada", "before");
    ChatRoomFixture fixture;
    Corvanta::Testing::PostChatMessage("room-chat", "u-ada", "Ada", "before");
    ChatListModel model;
    QSignalSpy scrolls(&model, &ChatListModel::ScrollRequestChanged);
    model.SetStreamRoom(fixture.room);
    // The scroll is requested while binding, before a message is there. The same count after the
    // page has landed shows that the page does not request another.
    QCOMPARE(scrolls.count(), 1);
    QVERIFY(model.GetChatState()->IsLoading());
    QTRY_COMPARE(model.rowCount(), 1);
    QCOMPARE(model.GetMessagesCount(), 1);
    QCOMPARE(scrolls.count(), 1);

    // A second model of the same room finds the messages held and asks for no page.
    ChatListModel second;
    second.SetStreamRoom(fixture.room);
    // Compared without waiting: the rows have to be filled in by the time SetStreamRoom returns.
    QCOMPARE(second.rowCount(), 1);
    QVERIFY(!second.GetChatState()->IsLoading());
}

void tst_ChatListModel::sendingTracksAndScrolls()
{
    ChatRoomFixture fixture;
    ChatListModel model;
    model.SetStreamRoom(fixture.room);
    QTRY_VERIFY(!model.GetChatState()->IsLoading());
    // Created after the first page is in, so the scroll requested by binding is not counted.
    QSignalSpy scrolls(&model, &ChatListModel::ScrollRequestChanged);
    // Other tests in this process send messages too, so the test compares with the count so far
    // instead of expecting a single event.
    const int tracked = TrackedEvents("chat_message_sent").size();
    model.sendMessage(QStringLiteral("hé 😀"));
    QTRY_COMPARE(model.rowCount(), 1);
    QCOMPARE(scrolls.count(), 1);
    const auto events = TrackedEvents("chat_message_sent");
    QCOMPARE(events.size(), tracked + 1);
    QCOMPARE(events.last()["room_id"].toString(), QStringLiteral("room-chat"));
    // The length is in UTF-16 units, as QString counts: h, é and the space take one each and the
    // emoji two, which makes 5 for four visible characters.
    QCOMPARE(events.last()["char_length"].toInt(), 5);
    QCOMPARE(Row(model, 0).value("messageContent").toString(), QStringLiteral("hé 😀"));
    QVERIFY(Row(model, 0).value("isEditAvailable").toBool());

    // A failed send leaves the scroll pending for the next list, whatever brings it.
    Corvanta::Testing::FailNextCall("ChatService.NewMessage", "No chat now", "50300", 503);
    model.sendMessage(QStringLiteral("lost"));
    QTRY_COMPARE(model.GetChatState()->GetErrorMessage(), QStringLiteral("No chat now"));
    Corvanta::Testing::PostChatMessage("room-chat", "u-ada", "Ada", "from Ada");
    // Two rows are the first message and Ada's; the failed one leaves no row behind. Her list also
    // brings the second scroll, although this user did not write it.
    QTRY_COMPARE(model.rowCount(), 2);
    QCOMPARE(scrolls.count(), 2);
}

// The last suffix decides the format, in any letter case: "CHATS.CSV" is written as CSV, while
// "chats.csv.bak" ends in "bak" and is written as text.
void tst_ChatListModel::exportWritesTheFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("csv") << "chats.csv" << "Date,Time,Author,Message";
    QTest::newRow("csv in capitals") << "CHATS.CSV" << "Date,Time,Author,Message";
    QTest::newRow("text") << "chats.txt" << "Ada: <b>bold</b>, \"quoted\"";
    QTest::newRow("csv.bak is text") << "chats.csv.bak" << "Ada: <b>bold</b>, \"quoted\"";
}

void tst_ChatListModel::exportWritesTheFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, firstLine);
    ChatRoomFixture fixture;
    Corvanta::Testing::PostChatMessage("room-chat", "u-ada", "Ada", "<b>bold</b>, \"quoted\"");
    ChatListModel model;
    model.SetStreamRoom(fixture.room);
    const QString path = fixture.folder.filePath(fileName);
    // Whatever is read further down must have been written by this export.
    QFile::remove(path);
    const QDate today = QDate::currentDate();
    // The same day as start and end has to include the messages of that day.
    model.downloadMessages(today, today, path);
    QTRY_COMPARE(model.GetDownloadState()->GetState(), LoadableStateBase::Loaded);
    QFile file(path);
    // Text mode turns CRLF line ends into plain newlines, so no carriage return is left to spoil
    // the endsWith checks.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // Only the end of the line is compared, because a text line carries more in front of the
    // author.
    QVERIFY2(lines.first().endsWith(firstLine), qPrintable(lines.first()));
    // The message holds a comma and quotes, so its CSV field is enclosed in quotes and the inner
    // ones are doubled: "quoted" becomes ""quoted"", followed by the closing quote.
    if (firstLine.startsWith("Date"))
        QVERIFY2(lines.at(1).endsWith(",Ada,\"<b>bold</b>, \"\"quoted\"\"\""), qPrintable(lines.at(1)));
}

void tst_ChatListModel::exportThatCannotWriteFails()
{
    ChatRoomFixture fixture;
    ChatListModel model;
    model.SetStreamRoom(fixture.room);
    // The parent folder does not exist and the export is expected not to create it, so opening the
    // file fails and the download ends in the Error state.
    const QString path = fixture.folder.filePath("missing-folder/chats.csv");
    model.downloadMessages(QDate::currentDate(), QDate::currentDate(), path);
    QTRY_COMPARE(model.GetDownloadState()->GetState(), LoadableStateBase::Error);
    QCOMPARE(model.GetDownloadState()->GetErrorMessage(), QStringLiteral("Failed to save a file"));
    QVERIFY(!QFile::exists(path));
}

void tst_ChatListModel::fileExtensionIsCsvOrTxt_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("stored");
    QTest::newRow("capitals") << "CSV" << "csv";
    QTest::newRow("mixed") << "cSv" << "csv";
    QTest::newRow("txt") << "TXT" << "txt";
    QTest::newRow("other") << "pdf" << "txt";
    QTest::newRow("empty") << "" << "txt";
}

// The setter normalises first and compares afterwards: "TXT" and "pdf" both become the default
// "txt" and send no signal, "cSv" becomes "csv" and sends one. Setting the same text again is
// silent.
void tst_ChatListModel::fileExtensionIsCsvOrTxt()
{
    QFETCH(QString, written);
    QFETCH(QString, stored);
    ChatSidePanelController controller;
    QCOMPARE(controller.GetFileExtension(), QStringLiteral("txt"));
    QSignalSpy changes(&controller, &ChatSidePanelController::FileExtensionChanged);
    controller.SetFileExtension(written);
    QCOMPARE(controller.GetFileExtension(), stored);
    QCOMPARE(changes.count(), stored == "txt" ? 0 : 1);
    controller.SetFileExtension(written);
    QCOMPARE(changes.count(), stored == "txt" ? 0 : 1);
}

void tst_ChatListModel::editingCycle()
{
    // No rights and no room features: deleting and downloading are off, yet the member can still
    // send messages and edit their own.
    ChatRoomFixture fixture({}, {});
    QmlViewFixture view;
    auto *controller = qobject_cast<ChatSidePanelController *>(view.Load(PanelHost));
    QVERIFY(controller);
    // One scroll request has already come from loading the panel, before it has a room.
    QCOMPARE(controller->property("scrolls").toInt(), 1);
    QVERIFY(!controller->IsChatsDeleteEnabled() && !controller->IsChatsDownloadEnabled());
    QSignalSpy rights(controller, &ChatSidePanelController::IsChatsDeleteEnabledChanged);
    controller->SetStreamRoom(fixture.room);
    QCOMPARE(rights.count(), 1);
    ChatListModel *model = controller->GetItemsListModel();
    QTRY_VERIFY(!model->GetChatState()->IsLoading());

    // An empty text sends nothing but ends the composing.
    controller->submitEditing(true);
    // Checked right after the call: a request would have put the chat state into loading.
    QVERIFY(!model->GetChatState()->IsLoading());

    controller->SetEditingMessageContent("first");
    controller->submitEditing(true);
    // The input is cleared at once, without waiting for the service to accept the message.
    QCOMPARE(controller->GetEditingMessageContent(), QString());
    QTRY_COMPARE(model->rowCount(), 1);
    const QString id = Row(*model, 0).value("messageID").toString();

    QObject *input = view.Find<QObject>("chatMessageInput");
    controller->beginEditing(id);
    QCOMPARE(controller->GetEditingMessageContent(), QStringLiteral("first"));
    QVERIFY(input->property("isEditing").toBool());
    // The focus may need events to be processed first, unlike the content and the editing flag,
    // which are set when beginEditing returns.
    QTRY_VERIFY(view.Find("chatMessage")->hasActiveFocus());
    controller->SetEditingMessageContent("first, edited");
    controller->submitEditing(true);
    QTRY_COMPARE(Row(*model, 0).value("messageContent").toString(), QStringLiteral("first, edited"));
    QVERIFY(Row(*model, 0).value("isEdited").toBool());
    QCOMPARE(model->rowCount(), 1);

    // After the edit, accepting composes a new message again.
    controller->SetEditingMessageContent("second");
    controller->submitEditing(true);
    QTRY_COMPARE(model->rowCount(), 2);

    // An unknown id leaves nothing to edit, so the content stays empty.
    controller->beginEditing("no-such-message");
    QCOMPARE(controller->GetEditingMessageContent(), QString());
}

void tst_ChatListModel::failedEditIsRetriedOnTheSameMessage()
{
    ChatRoomFixture fixture;
    QmlViewFixture view;
    auto *controller = qobject_cast<ChatSidePanelController *>(view.Load(PanelHost));
    QVERIFY(controller);
    controller->SetStreamRoom(fixture.room);
    ChatListModel *model = controller->GetItemsListModel();
    controller->SetEditingMessageContent("mine");
    controller->submitEditing(true);
    QTRY_COMPARE(model->rowCount(), 1);
    const QString id = Row(*model, 0).value("messageID").toString();

    controller->beginEditing(id);
    controller->SetEditingMessageContent("try 1");
    // Fails one call only, so the second try further down reaches the service.
    Corvanta::Testing::FailNextCall("ChatService.UpdateMessage", "Edit refused", "50300", 503);
    controller->submitEditing(true);
    QTRY_COMPARE(model->GetChatState()->GetErrorMessage(), QStringLiteral("Edit refused"));
    // The input is emptied; its next accept edits the same message, never sends a new one.
    QCOMPARE(controller->GetEditingMessageContent(), QString());
    // The message id outlives the failure even though the text is gone. It is the id that makes
    // the next submitEditing an update, and it is cleared once an edit succeeds.
    QCOMPARE(controller->GetEditingMessageId(), id);
    controller->SetEditingMessageContent("try 2");
    controller->submitEditing(true);
    QTRY_COMPARE(Row(*model, 0).value("messageContent").toString(), QStringLiteral("try 2"));
    // Still one row: neither try was sent as a new message.
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(controller->GetEditingMessageId(), QString());
}

// Supplies main(), which calls initMain before anything else of the test. The include after it
// brings in the meta-object code of the test class, needed because the class is declared in a
// source file and not in a header.
QTEST_MAIN(tst_ChatListModel)
#include "tst_chatlistmodel.moc"
