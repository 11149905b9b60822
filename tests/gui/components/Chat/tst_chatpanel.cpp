// The whole chat panel on a room of the demo service, as a user meets it when things go wrong: a
// history it cannot read, a message that could not be sent, the newest message at the foot of the
// panel, and the export's save dialog.
#include "ChatRoomFixture.h"
#include "QmlViewFixture.h"
#include "TypeText.h"
#include "components/Chat/ChatListModel.h"
#include "components/Chat/ChatSidePanelController.h"

#include <Corvanta/TelemetryService.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// Runs the chat panel as a QML document in a window over a fixture room, drives it with clicks and
// keys, and checks the model's rows together with the drawn items. The order in a test matters:
// the fixture comes first, then the history or settings the panel should find, then OpenPanel,
// which sets the room and opens it. Messages, layout and files arrive later than the action that
// caused them, so most results are polled rather than compared once. Only what must be there
// already is checked directly.
const QByteArray PanelHost = R"(
import QtQuick
import gui
Item {
    width: 365
    height: 500
    ChatSidePanel {
        id: panel
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: opened
    }
}
)";

// The fixture is used in the constructor alone, to hand over its room. Tests declare it before the
// panel, so the panel is destroyed first, while the room's fixture still exists.
struct OpenPanel {
    explicit OpenPanel(ChatRoomFixture &fixture)
    {
        // A constructor cannot end the test, so a failed load shows as a null controller. Tests
        // check the controller before they call anything else here, since Model() dereferences it
        // unchecked.
        view.Load(PanelHost);
        controller = view.Find<ChatSidePanelController>("chatSidePanelController");
        if (!controller)
            return;
        // The room is set before the panel is opened, so that opening has a room to show.
        controller->SetStreamRoom(fixture.room);
        controller->SetOpened(true);
    }
    ChatListModel &Model() const { return *controller->GetItemsListModel(); }
    // Looks the item up on each call, so it can be polled in QTRY_COMPARE. An item of that name
    // must exist, as the result is dereferenced.
    QString Text(const char *name) const { return view.Find(name)->property("text").toString(); }
    // The click gives the input the keyboard focus that the typed keys need, and a plain Return
    // sends. It does not wait for the message: the caller polls the row count.
    void Send(const QString &text)
    {
        view.Click(view.Find("chatMessage"));
        TypeText(view.window.get(), text);
        QTest::keyClick(view.window.get(), Qt::Key_Return);
    }
    // The newest message's view, in the message area's coordinates.
    QRectF NewestMessage() const
    {
        auto *area = view.Find("messageArea");
        QQuickItem *newest = nullptr;
        // The messages' views are children of the content item, which may hold other items too.
        // Those without a chatModelItem property are passed over, as are hidden ones, and the
        // lowest one left counts as the newest.
        for (QQuickItem *item : area->property("contentItem").value<QQuickItem *>()->childItems())
            if (item->property("chatModelItem").isValid() && item->isVisible() &&
                (!newest || item->y() > newest->y()))
                newest = item;
        // The content item moves when the list scrolls, so its own y says nothing about what is in
        // sight. Mapped to the area, a bottom equal to the area's height means the message ends at
        // the foot. With no message shown, the empty rectangle has height 0 and a poll for a
        // height goes on waiting.
        return newest ? newest->mapRectToItem(area, QRectF(0, 0, newest->width(), newest->height())) : QRectF();
    }

    QmlViewFixture view;
    ChatSidePanelController *controller = nullptr;
};

// The controller hands out no pointer to its dialog, so it is looked for among the application's
// top-level widgets. The object name tells it from other file dialogs, and null means that it has
// not been created.
QFileDialog *SaveDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->objectName() == "chatSaveDialog")
            return dialog;
    return nullptr;
}

} // namespace

// Lets the test table's columns carry these types through QVariant. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ChatMember)
Q_DECLARE_METATYPE(std::set<int>)

class tst_ChatPanel : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it creates the application, hence static. The drawing backend
    // has to be chosen before the first Qt Quick window; the software one needs no graphics
    // hardware.
    static void initMain()
    {
        qputenv("QT_QUICK_BACKEND", "software");
        // The widgets' own dialog, whatever the desktop offers.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }

private slots:
    void initTestCase() { Corvanta::TelemetryService::Instance()->Init(); }
    // The panel's documents run without a failed binding or a type error.
    void init() { QTest::failOnWarning(QmlViewFixture::DocumentWarnings()); }
    void historyThatCannotBeReadIsSaid();
    void messageNotSentIsMarkedAndSentAgain();
    void newestMessageShowsWhole();
    void messageHeaderKeepsToItsText();
    void modifyChatEditsOwnMessage_data();
    void modifyChatEditsOwnMessage();
    void exportAsksWhereAndNamesTheType_data();
    void exportAsksWhereAndNamesTheType();
};

void tst_ChatPanel::historyThatCannotBeReadIsSaid()
{
    ChatRoomFixture fixture;
    const QString notes = fixture.folder.filePath("notes.txt");
    {
        // The inner block closes the file, so its text is on disk before the panel opens it as a
        // history.
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Shopping: milk, bread\n");
    }
    // Has to come before OpenPanel, which starts the reading of the history.
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile, notes.toStdString());
    OpenPanel panel(fixture);
    QVERIFY(panel.controller);
    QTRY_COMPARE(panel.Text("emptyChatText"), QString("The chat history cannot be read"));
    QVERIFY(panel.view.Find("historyUnreadableNotice")->isVisible());
    QVERIFY(panel.Text("historyUnreadableNotice").startsWith("The chat cannot use " + notes + ": it is not a chat history"));
    // Being refused as a history must leave the user's file as it was, byte for byte.
    QFile file(notes);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Shopping: milk, bread\n"));
}

void tst_ChatPanel::messageNotSentIsMarkedAndSentAgain()
{
    ChatRoomFixture fixture;
    OpenPanel panel(fixture);
    QVERIFY(panel.controller);
    // The history has been read and is empty, so the single row counted below can only be the
    // message sent here.
    QTRY_COMPARE(panel.Text("emptyChatText"), QString("No messages"));
    // A refusal is not tried again by itself: the user decides.
    Corvanta::Testing::FailNextCall("ChatService.NewMessage", "Chat is paused", "40301", 403);
    panel.Send("Are we there yet?");
    // The refused message still gets its row: it stays in the model, marked, instead of being
    // lost.
    QTRY_COMPARE(panel.Model().rowCount(), 1);
    // The row's delegate is made when the list lays it out, which may come after the model's row.
    const auto notSentShown = [&panel] {
        // Looked up anew at each poll, since the row may not exist yet; null counts as not shown.
        const auto *row = panel.view.Find("notSentRow");
        return row && row->isVisible();
    };
    QTRY_VERIFY(notSentShown());
    QCOMPARE(panel.Model().data(panel.Model().index(0), ChatListModel::MessageContentRole).toString(),
             QString("Are we there yet?"));

    // The refusal was set for one call only, so this second attempt is accepted.
    panel.view.Click(panel.view.Find("sendAgainButton"));
    QTRY_VERIFY(!panel.Model().data(panel.Model().index(0), ChatListModel::IsNotSentRole).toBool());
    QTRY_VERIFY(!notSentShown());
    // Sending again turns the marked row into a sent one. A second row would mean that the message
    // had been added anew.
    QCOMPARE(panel.Model().rowCount(), 1);
    QCOMPARE(panel.Model().GetMessagesCount(), 1);
}

// The newest message's last line is above the input, also once its height has settled and while the
// input grows.
void tst_ChatPanel::newestMessageShowsWhole()
{
    ChatRoomFixture fixture;
    // The whole panel is 500 pixels high, which leaves under 17 pixels for each of these 30
    // messages, less than a header and a line of text. The list must therefore scroll to show the
    // last one.
    for (int i = 0; i < 30; ++i)
        Corvanta::Testing::PostChatMessage("room-chat", "u-ada", "Ada", "message " + std::to_string(i));
    Corvanta::Testing::PostChatMessage("room-chat", "u-ada", "Ada",
                                       "the newest, long enough to wrap over several lines of the panel, "
                                       "with a link www.corvanta.example/a/long/path and a last line\nthat ends here");
    OpenPanel panel(fixture);
    QVERIFY(panel.controller);
    QTRY_COMPARE(panel.Model().rowCount(), 31);
    auto *area = panel.view.Find("messageArea");
    // The view may be missing at first, or not yet wrapped to its full height. Waiting for more
    // than 40 pixels makes sure that the position is checked on the wrapped message.
    QTRY_VERIFY(panel.NewestMessage().height() > 40);
    // The tolerance allows for fractional text heights: in an area of 400 pixels a bottom at 401
    // passes and one at 402 does not.
    QTRY_VERIFY(qAbs(panel.NewestMessage().bottom() - area->height()) < 1.5);

    panel.view.Click(panel.view.Find("chatMessage"));
    TypeText(panel.view.window.get(), "one");
    // Shift keeps Return from sending, so "one", an empty line and "three" make three lines and
    // the input grows beyond its one-line height of 42.
    QTest::keyClick(panel.view.window.get(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(panel.view.window.get(), Qt::Key_Return, Qt::ShiftModifier);
    TypeText(panel.view.window.get(), "three");
    QTRY_VERIFY(panel.view.Find("chatMessageInput")->height() > 42);
    // Both the message and the area's height are read again at each poll, so the comparison
    // follows the layout while the input takes its room.
    QTRY_VERIFY(qAbs(panel.NewestMessage().bottom() - area->height()) < 1.5);
}

// A message's header is as tall as the author's name, whether the history held the message when the
// panel opened, another member's came later or the user's own was sent then: the options button,
// shown under the pointer, adds nothing to it.
void tst_ChatPanel::messageHeaderKeepsToItsText()
{
    ChatRoomFixture fixture;
    Corvanta::Testing::PostChatMessage("room-chat", "u-ada", "Ada", "kept from before");
    OpenPanel panel(fixture);
    QVERIFY(panel.controller);
    // Each wait for the count keeps the three ways apart: without this one, the next message could
    // still be read as part of the history.
    QTRY_COMPARE(panel.Model().rowCount(), 1);
    Corvanta::Testing::PostChatMessage("room-chat", "u-ada", "Ada", "came while open");
    QTRY_COMPARE(panel.Model().rowCount(), 2);
    panel.Send("sent while open");
    QTRY_COMPARE(panel.Model().rowCount(), 3);

    // Each shown message as "text: header height / name height".
    const auto headers = [&panel] {
        QStringList rows;
        auto *area = panel.view.Find("messageArea");
        for (QQuickItem *item : area->property("contentItem").value<QQuickItem *>()->childItems()) {
            auto *row = item->property("chatModelItem").value<QObject *>();
            if (!row || !item->isVisible())
                continue;
            // The text goes in first and the result is split again below, so the messages of this
            // test must hold no percent markers and no colon followed by a space.
            rows << QStringLiteral("%1: %2 / %3").arg(row->property("messageContent").toString())
                        .arg(panel.view.Find("header", item)->height())
                        .arg(panel.view.Find("authorName", item)->height());
        }
        // The content item's children are in no promised order; sorting keeps the failure text
        // readable.
        rows.sort();
        return rows;
    };
    // The count is checked first because all_of is true for an empty list, which would pass before
    // anything is laid out. For "sent while open: 18 / 18" the part after the colon splits into
    // "18" and "18", and the two are compared as text.
    const auto alike = [&headers] {
        const QStringList rows = headers();
        return rows.size() == 3 && std::all_of(rows.begin(), rows.end(), [](const QString &row) {
                   const QStringList heights = row.section(": ", 1).split(" / ");
                   return heights.size() == 2 && heights[0] == heights[1];
               });
    };
    QTRY_VERIFY2(alike(), qPrintable(headers().join(", ")));
}

// Both members must be able to edit their own message. The values in a row follow the order of the
// columns and need their exact types, hence the spelled-out sets.
void tst_ChatPanel::modifyChatEditsOwnMessage_data()
{
    QTest::addColumn<ChatMember>("member");
    QTest::addColumn<std::set<int>>("permissions");
    QTest::newRow("editor") << DemoEditor << std::set<int>{9, 16};
    // Deletes and downloads all chats: the chats menu is offered too.
    QTest::newRow("producer") << ChatMember{"user-producer", "producer@corvanta.example", "Demo Producer"}
                              << std::set<int>{3, 4, 9, 11, 19, 20};
}

// The message's menu as the user reaches it: the pointer over the message shows the options button,
// its click opens the menu, and "Modify chat" puts the message into the input to be edited there.
void tst_ChatPanel::modifyChatEditsOwnMessage()
{
    QFETCH(ChatMember, member);
    QFETCH(std::set<int>, permissions);
    // The fixture gets the row's member and permissions, so the message sent below is that
    // member's own.
    ChatRoomFixture fixture(permissions, {8, 27}, member);
    OpenPanel panel(fixture);
    QVERIFY(panel.controller);
    QTRY_COMPARE(panel.Text("emptyChatText"), QString("No messages"));
    panel.Send("first take");
    QTRY_COMPARE(panel.Model().rowCount(), 1);
    QTRY_VERIFY(panel.view.Find("optionsMouseArea"));
    QWindow *window = panel.view.window.get();
    auto *options = panel.view.Find("optionsMouseArea");
    // A point 40 pixels left of the button and 5 below its top edge is on the message but not on
    // the button, which shows that hovering the message is enough.
    QTest::mouseMove(window, options->mapToScene(QPointF(-40, 5)).toPoint());
    // The button takes clicks only once the hover has enabled it, so the click must wait for this.
    QTRY_VERIFY(options->isEnabled());
    panel.view.Click(options);
    auto *menu = panel.view.Find<QObject>("chatEditDropdown");
    // The entries can be clicked only when the menu is open, so its state is polled before one is
    // looked up inside it.
    QTRY_VERIFY(menu->property("opened").toBool());
    auto *modify = panel.view.Find("modifyChatItem", menu);
    QVERIFY(modify);
    panel.view.Click(modify);

    auto *input = panel.view.Find("chatMessageInput");
    QTRY_VERIFY(input->property("isEditing").toBool());
    auto *text = panel.view.Find("chatMessage");
    QCOMPARE(text->property("text").toString(), QString("first take"));
    // The keys go to whichever item has the focus, and the menu had it last.
    QTRY_VERIFY(text->hasActiveFocus());
    // Puts the cursor behind the old text wherever editing left it, so that "first take" becomes
    // "first take, second".
    QTest::keyClick(window, Qt::Key_End);
    TypeText(window, ", second");
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_COMPARE(panel.Model().data(panel.Model().index(0), ChatListModel::MessageContentRole).toString(),
                 QString("first take, second"));
    // The edit changes the message in its row and sends no new one.
    QCOMPARE(panel.Model().rowCount(), 1);
    QVERIFY(!input->property("isEditing").toBool());
}

// The type's extension is added only to a name that has none: "week" becomes "week.csv", while
// "week.log" keeps its own although the type is txt.
void tst_ChatPanel::exportAsksWhereAndNamesTheType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("csv, name without its extension") << "csv" << "week" << "week.csv" << "Date,Time,Author,Message";
    QTest::newRow("text, name with its extension") << "txt" << "week.txt" << "week.txt" << "";
    QTest::newRow("text, another extension typed") << "txt" << "week.log" << "week.log" << "";
}

void tst_ChatPanel::exportAsksWhereAndNamesTheType()
{
    QFETCH(QString, type);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, firstLine);
    // A widget cannot be created under a plain QGuiApplication; this check fails with a clear text
    // before the dialog is asked for.
    QVERIFY2(qobject_cast<QApplication *>(QCoreApplication::instance()), "the save dialog needs widgets");
    ChatRoomFixture fixture;
    Corvanta::Testing::PostChatMessage("room-chat", "u-ada", "Ada", "for the record");
    OpenPanel panel(fixture);
    QVERIFY(panel.controller);
    panel.controller->SetFileExtension(type);
    // Returns while the dialog is still open, which lets the test go on to operate it. Today as
    // both ends of the range includes the message just posted.
    panel.controller->chooseExportFile(QDate::currentDate(), QDate::currentDate());

    QFileDialog *dialog = SaveDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), "Save as " + type);
    QCOMPARE(dialog->nameFilters(), QStringList{type == "csv" ? "CSV files (*.csv)" : "Text files (*.txt)"});
    const auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QStringList captions;
    // Captions carry a mnemonic mark, as in "&Save", which is removed before comparing. An "Open"
    // button would mean that the dialog was left in its mode for opening files.
    for (const QAbstractButton *button : buttons->buttons())
        captions << button->text().remove('&');
    QVERIFY2(captions.contains("Save") && !captions.contains("Open"), qPrintable(captions.join(", ")));

    // A name typed without a path is taken relative to this directory, so the export lands in the
    // fixture's folder.
    dialog->setDirectory(fixture.folder.path());
    // The object name is the one Qt's own widget dialog gives its name field; a native dialog
    // would have no such child.
    auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
    QVERIFY(name);
    name->setFocus();
    name->setText(typed);
    QTest::keyClick(name, Qt::Key_Return);
    QFile file(fixture.folder.filePath(written));
    QTRY_VERIFY(file.exists());
    // The file exists as soon as it is created, possibly before its content is complete, so it is
    // read only after the download state has stopped loading.
    QTRY_VERIFY(!panel.Model().GetDownloadState()->IsLoading());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains("for the record"), qPrintable(text));
    QVERIFY(text.startsWith(firstLine));
}

QTEST_MAIN(tst_ChatPanel)
#include "tst_chatpanel.moc"
