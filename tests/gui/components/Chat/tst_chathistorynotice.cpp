// The chat panel tells the user when the room's earlier messages could not be read, and only then.
#include "ChatRoomFixture.h"
#include "QmlViewFixture.h"
#include "components/Chat/ChatListModel.h"
#include "components/Chat/ChatSidePanelController.h"

#include <Corvanta/Async.h>
#include <Corvanta/TelemetryService.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const QByteArray PanelHost = R"(
import QtQuick
import gui
ChatSidePanelController {
    function scrollRequested() {}
    width: 365
    height: 600
}
)";

} // namespace

class tst_ChatHistoryNotice : public QObject {
    Q_OBJECT
public:
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    void initTestCase() { Corvanta::TelemetryService::Instance()->Init(); }
    void noticeFollowsTheHistory_data();
    void noticeFollowsTheHistory();
};

void tst_ChatHistoryNotice::noticeFollowsTheHistory_data()
{
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("no history yet") << false;
    QTest::newRow("a history cut short") << true;
}

void tst_ChatHistoryNotice::noticeFollowsTheHistory()
{
    QFETCH(bool, unreadable);
    ChatRoomFixture fixture;
    if (unreadable) {
        // A real history of a few pages, of which the file keeps the first half.
        const QString seeded = fixture.folder.filePath("seeded.sqlite");
        Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile, seeded.toStdString());
        for (int i = 0; i < 400; ++i)
            Corvanta::Testing::PostChatMessage("room-chat", "u-grace", "Grace", std::string(200, 'a' + i % 26));
        QFile whole(seeded);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QFile file(fixture.folder.filePath("chat.sqlite"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(whole.readAll().left(int(whole.size() / 2)));
        Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile,
                                                   fixture.folder.filePath("chat.sqlite").toStdString());
    }
    QmlViewFixture view;
    auto *controller = qobject_cast<ChatSidePanelController *>(view.Load(PanelHost));
    QVERIFY(controller);
    QSignalSpy told(controller, &ChatSidePanelController::HistoryUnreadableChanged);
    controller->SetStreamRoom(fixture.room);
    QTRY_VERIFY(!controller->GetItemsListModel()->GetChatState()->IsLoading());
    QCoreApplication::processEvents();

    QCOMPARE(controller->property("historyUnreadable").toBool(), unreadable);
    QCOMPARE(told.count(), unreadable ? 1 : 0);
    // A panel given its room again does not tell twice.
    controller->SetStreamRoom(fixture.room);
    QCOMPARE(told.count(), unreadable ? 1 : 0);

    // A panel opened after the room's chat found out says so from the start.
    QmlViewFixture laterView;
    auto *later = qobject_cast<ChatSidePanelController *>(laterView.Load(PanelHost));
    QVERIFY(later);
    later->SetStreamRoom(fixture.room);
    QCOMPARE(later->IsHistoryUnreadable(), unreadable);
    // The later panel asked for a page too: it must have read the history before the fixture closes
    // the database and removes its folder, or the read runs into a closed file.
    Corvanta::Async::CoreThreadPool()->waitForDone();
    QCoreApplication::processEvents();
}

QTEST_MAIN(tst_ChatHistoryNotice)
#include "tst_chathistorynotice.moc"
