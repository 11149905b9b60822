// The chat's documents in a window: one message as drawn (dividers, times, recording badge, links),
// the input's height and keys, and the export dialog's calendar.
#include "QmlViewFixture.h"
#include "TypeText.h"

#include <QClipboard>
#include <QJSValue>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Shows single chat components in small host documents and checks them by setting properties,
// calling their QML functions and sending mouse and key events. No chat service takes part:
// messages are plain maps, and the hosts or signal spies record what a component reports. Each
// test, and each row of a table, loads its own view, so no state passes from one to the next.
// Values that follow from bindings are compared at once, while fades and height animations are
// polled.
const QByteArray MessageHost = R"(
import QtQuick
import gui
Item {
    width: 365
    height: 300
    ChatMessage {
        objectName: "message"
        width: 365
        chatModelItem: ({ "messageID": "m2", "messageContent": "hi", "date": "TUE, DEC 15, 2026 AT 8:22 PM",
                          "profileDisplayName": "<b>Ada</b>", "isEditAvailable": true, "isEdited": false,
                          "isRecordingAvailable": true, "recordingSessionTime": "75" })
        previousChatModelItem: ({ "date": "TUE, DEC 15, 2026 AT 7:00 PM" })
    }
}
)";

// The host only counts the signals and leaves the text alone, so whatever happens to the text
// after an accept or cancel is the input's own doing. The counters are read from the root item
// that Load returns.
const QByteArray InputHost = R"(
import QtQuick
import gui
Item {
    width: 365
    height: 400
    property int accepts: 0
    property int cancels: 0
    CVChatInput {
        objectName: "input"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        onAccepted: parent.accepts++
        onCancelled: parent.cancels++
    }
}
)";

const QByteArray CalendarHost = R"(
import QtQuick
import gui
Item {
    width: 255
    height: 283
    CVCalendar { objectName: "calendar" }
}
)";

// Untyped QML functions take and return QVariant, and the number of arguments has to match too.
// Two are always passed, so only functions with two parameters can be called. A call that finds no
// match leaves the result invalid, which reads as an empty text or 0.
QVariant Call(QObject *object, const char *function, const QVariant &a = {}, const QVariant &b = {})
{
    QVariant result;
    QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a), Q_ARG(QVariant, b));
    // Arrays and objects come back as script values.
    if (result.metaType() == QMetaType::fromType<QJSValue>())
        return result.value<QJSValue>().toVariant();
    return result;
}

} // namespace

class tst_ChatViews : public QObject {
    Q_OBJECT
public:
    // Runs before the application is created, because both variables have to be set before Qt
    // Quick reads them.
    static void initMain()
    {
        qputenv("QT_QUICK_BACKEND", "software");
        // Controls take their default for hover effects from this, so the tests do not depend on
        // the platform's own setting.
        qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
    }

private slots:
    void dayAndTimeParts_data();
    void dayAndTimeParts();
    void recordingBadge_data();
    void recordingBadge();
    void linksInMessages_data();
    void linksInMessages();
    void messageAsDrawn();
    void inputHeightRule_data();
    void inputHeightRule();
    void inputKeys();
    void calendarPicksDaysAndRanges();
};

// The date text is split at " AT " into day and time, and the divider depends on the day part
// alone. 11:59 PM and 12:01 AM are two minutes apart but get a divider; 9:05 AM and 8:22 PM of one
// day do not. A text without the separator is all day and no time.
void tst_ChatViews::dayAndTimeParts_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("divider");
    QTest::newRow("first of the list") << "TUE, DEC 15, 2026 AT 8:22 PM" << "" << "TUE, DEC 15, 2026" << "8:22 PM" << true;
    QTest::newRow("same day") << "TUE, DEC 15, 2026 AT 8:22 PM" << "TUE, DEC 15, 2026 AT 9:05 AM"
                              << "TUE, DEC 15, 2026" << "8:22 PM" << false;
    QTest::newRow("next day") << "WED, DEC 16, 2026 AT 12:01 AM" << "TUE, DEC 15, 2026 AT 11:59 PM"
                              << "WED, DEC 16, 2026" << "12:01 AM" << true;
    QTest::newRow("no separator") << "YESTERDAY" << "YESTERDAY" << "YESTERDAY" << "" << false;
}

void tst_ChatViews::dayAndTimeParts()
{
    QFETCH(QString, date);
    QFETCH(QString, previous);
    QFETCH(QString, day);
    QFETCH(QString, time);
    QFETCH(bool, divider);
    QmlViewFixture view;
    QVERIFY(view.Load(MessageHost));
    QObject *message = view.Find<QObject>("message");
    // A map reaches QML as a script object with these fields, and assigning it replaces the whole
    // message of the host. The bindings follow at once, so nothing below needs polling.
    message->setProperty("chatModelItem", QVariantMap{{"date", date}, {"messageContent", "x"}});
    // A message with none before it is given a script null. An empty QVariant would arrive as
    // undefined instead.
    message->setProperty("previousChatModelItem", previous.isEmpty() ? QVariant::fromValue(nullptr)
                                                                     : QVariant(QVariantMap{{"date", previous}}));
    QCOMPARE(view.Find<QObject>("dividerText")->property("text").toString(), day);
    QCOMPARE(view.Find<QObject>("timeText")->property("text").toString(), time);
    // The divider's effective visibility is what counts, so this also needs the window to be
    // shown.
    QCOMPARE(view.Find<QQuickItem>("dateDivider")->isVisible(), divider);
}

// The session time is a text in seconds, the join time a number in milliseconds. Join times of -1
// and 0 take nothing off, so 75 seconds stay 01:15. Hours appear from 3600 seconds on and are not
// limited to two digits: 360000 / 3600 gives 100:00:00.
void tst_ChatViews::recordingBadge_data()
{
    QTest::addColumn<QString>("sessionTime");
    QTest::addColumn<double>("joinTime");
    QTest::addColumn<QString>("text");
    QTest::newRow("no join time") << "75" << -1.0 << "01:15";
    QTest::newRow("join time 0") << "75" << 0.0 << "01:15";
    QTest::newRow("last second of an hour") << "3599" << -1.0 << "59:59";
    QTest::newRow("one hour") << "3600" << -1.0 << "01:00:00";
    QTest::newRow("a hundred hours") << "360000" << -1.0 << "100:00:00";
    // 4500 milliseconds are 4.5 seconds: 754 - 4.5 = 749.5, cut to 749, which is 12 minutes (720)
    // and 29 seconds.
    QTest::newRow("less the join time, fraction dropped") << "754" << 4500.0 << "12:29";
    // 10 - 20 seconds would be negative, and the badge stops at zero.
    QTest::newRow("joined after the message") << "10" << 20000.0 << "00:00";
    QTest::newRow("not a number") << "soon" << -1.0 << "00:00";
}

void tst_ChatViews::recordingBadge()
{
    QFETCH(QString, sessionTime);
    QFETCH(double, joinTime);
    QFETCH(QString, text);
    QmlViewFixture view;
    QVERIFY(view.Load(MessageHost));
    QObject *message = view.Find<QObject>("message");
    QCOMPARE(Call(message, "recordingText", sessionTime, joinTime).toString(), text);
}

// For each content, the links are the texts shown and the targets the addresses they open, both in
// order of appearance. They differ only where an address without a scheme gets https in front of
// its target.
void tst_ChatViews::linksInMessages_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("targets");
    QTest::newRow("scheme") << "see https://a.example/x?y=1&z=2 now" << QStringList{"https://a.example/x?y=1&z=2"}
                            << QStringList{"https://a.example/x?y=1&z=2"};
    QTest::newRow("capitals keep their scheme") << "HTTP://A.EXAMPLE" << QStringList{"HTTP://A.EXAMPLE"}
                                                << QStringList{"HTTP://A.EXAMPLE"};
    // The full stop that ends the sentence belongs to the link, in the text as well as in the
    // target.
    QTest::newRow("address form gets https") << "go to www.corvanta.example/notes." << QStringList{"www.corvanta.example/notes."}
                                             << QStringList{"https://www.corvanta.example/notes."};
    // Only two parts after "www" are taken, so ".uk" stays behind as plain text.
    QTest::newRow("three-part host stops after two") << "www.example.co.uk" << QStringList{"www.example.co"}
                                                     << QStringList{"https://www.example.co"};
    QTest::newRow("glued to a letter") << "xhttp://a.example and _www.a.example" << QStringList{} << QStringList{};
    // The address inside the typed tag becomes a link of its own, with the address as its text.
    // The tag around it is shown as characters, so "x" is not a link.
    QTest::newRow("ends at markup and quotes") << "<a href=\"http://evil.example\">x</a> 'https://q.example'"
                                               << QStringList{"http://evil.example", "https://q.example"}
                                               << QStringList{"http://evil.example", "https://q.example"};
    QTest::newRow("ends at a line feed") << "http://a.example\nnext" << QStringList{"http://a.example"}
                                         << QStringList{"http://a.example"};
}

void tst_ChatViews::linksInMessages()
{
    QFETCH(QString, content);
    QFETCH(QStringList, links);
    QFETCH(QStringList, targets);
    QmlViewFixture view;
    QVERIFY(view.Load(MessageHost));
    QObject *message = view.Find<QObject>("message");
    // The anchors of the shown text, their texts and targets unescaped.
    const QString markup = Call(message, "markup", content, false).toString();
    // The ampersand comes last. An escaped "&amp;lt;" then gives "&lt;", as typed; done first, it
    // would turn into "<" in the following steps.
    const auto unescape = [](QString text) {
        return text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'").replace("&amp;", "&");
    };
    QStringList foundLinks;
    QStringList foundTargets;
    // Matches anchors that have href as their only attribute and no tags inside. Quotes within a
    // target are escaped, so the first plain quote ends it. If the component's anchors gain
    // attributes, this pattern has to follow.
    auto anchors = QRegularExpression("<a href=\"([^\"]*)\">([^<]*)</a>").globalMatch(markup);
    while (anchors.hasNext()) {
        const auto anchor = anchors.next();
        foundTargets << unescape(anchor.captured(1));
        foundLinks << unescape(anchor.captured(2));
    }
    // The whole lists are compared, so an extra link fails the row just as a missing one does.
    QCOMPARE(foundLinks, links);
    QCOMPARE(foundTargets, targets);

    // Everything but the links shows as typed: the markup the message carries is never rich text.
    QVERIFY(!markup.contains("<a href=\"http://evil.example\">x</a>"));
    // Typed apostrophes must come out escaped, like those around the second address in the quotes
    // row.
    QVERIFY(!markup.contains("'"));
}

void tst_ChatViews::messageAsDrawn()
{
    QmlViewFixture view;
    QVERIFY(view.Load(MessageHost));
    QObject *message = view.Find<QObject>("message");
    // The host's author name contains tags; as plain text they are drawn as typed instead of
    // making the name bold.
    QCOMPARE(view.Find<QObject>("authorName")->property("textFormat").toInt(), int(Qt::PlainText));
    // The host's previous message is from the same day, 7:00 PM before 8:22 PM.
    QVERIFY(!view.Find<QQuickItem>("dateDivider")->isVisible());
    QVERIFY(view.Find<QQuickItem>("recordingBadge")->isVisible());
    QCOMPARE(view.Find<QObject>("recordingText")->property("text").toString(), QStringLiteral("01:15"));
    // The signal is declared in QML and has no C++ member pointer, so the spy needs the text form,
    // with QVariant for each parameter.
    QSignalSpy recordings(message, SIGNAL(openRecording(QVariant)));
    view.Click(view.Find("recordingBadge"));
    QCOMPARE(recordings.count(), 1);

    // The options button shows only under the pointer, and only on the user's own messages.
    QQuickItem *arrow = view.Find("arrowIcon");
    // The click on the badge left the pointer over the message. This point near the lower edge of
    // the host takes it off, so that the hidden state can be seen first.
    QTest::mouseMove(view.window.get(), QPoint(300, 290));
    QTRY_COMPARE(arrow->opacity(), 0.0);
    // Five pixels inside the text is over the message without touching the button. The arrow fades
    // in, hence the polling.
    QTest::mouseMove(view.window.get(), view.Find("contentText")->mapToScene({5, 5}).toPoint());
    QTRY_COMPARE(arrow->opacity(), 1.0);
    QSignalSpy options(message, SIGNAL(optionsClicked(QVariant, QVariant)));
    view.Click(view.Find("optionsMouseArea"));
    QCOMPARE(options.count(), 1);
    // The pointer stays where it is, over the message, so the arrow can only disappear because the
    // message is no longer editable.
    message->setProperty("chatModelItem", QVariantMap{{"messageID", "m2"}, {"messageContent", "a <b>b</b>"},
                                                      {"date", "TUE, DEC 15, 2026 AT 8:22 PM"}, {"isEditAvailable", false},
                                                      {"isEdited", true}});
    QTRY_COMPARE(arrow->opacity(), 0.0);

    // Copy without a selection copies the whole message as shown, the edit mark included.
    QGuiApplication::clipboard()->clear();
    QMetaObject::invokeMethod(message, "copyFromMenu");
    // The tags come back as typed characters, and the mark follows because the new message has
    // isEdited set. The clipboard was emptied before, so the text cannot be an older one.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a <b>b</b> (edited)"));
}

// The expected heights agree with the content height plus 22, kept between 42 and 267: 32 gives 54
// and 245 gives exactly 267, while 16 would give 38 and is raised to 42. The 19.4 lies just under
// 19.5, one and a half times the 13 that the test passes along.
void tst_ChatViews::inputHeightRule_data()
{
    QTest::addColumn<double>("contentHeight");
    QTest::addColumn<double>("height");
    QTest::newRow("empty") << 0.0 << 42.0;
    QTest::newRow("one line") << 16.0 << 42.0;
    QTest::newRow("just below one and a half lines") << 19.4 << 42.0;
    QTest::newRow("two lines") << 32.0 << 54.0;
    QTest::newRow("grows") << 200.0 << 222.0;
    QTest::newRow("reaches the top") << 245.0 << 267.0;
    QTest::newRow("stays at the top") << 800.0 << 267.0;
}

void tst_ChatViews::inputHeightRule()
{
    QFETCH(double, contentHeight);
    QFETCH(double, height);
    QmlViewFixture view;
    QVERIFY(view.Load(InputHost));
    // Asks the rule as a function, so neither typing nor the height animation plays a part.
    QCOMPARE(Call(view.Find<QObject>("input"), "heightFor", contentHeight, 13).toDouble(), height);
}

void tst_ChatViews::inputKeys()
{
    QmlViewFixture view;
    QQuickItem *host = view.Load(InputHost);
    QVERIFY(host);
    QQuickItem *input = view.Find("input");
    QQuickItem *text = view.Find("chatMessage");
    QCOMPARE(input->height(), 42.0);
    view.Click(text);
    QTRY_VERIFY(text->hasActiveFocus());
    TypeText(view.window.get(), "one");
    // Shift makes Return and Enter break the line, even with Control held as well. The two breaks
    // leave an empty line between the words, and nothing is accepted.
    QTest::keyClick(view.window.get(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(view.window.get(), Qt::Key_Enter, Qt::ShiftModifier | Qt::ControlModifier);
    TypeText(view.window.get(), "two");
    QCOMPARE(input->property("text").toString(), QStringLiteral("one\n\ntwo"));
    QCOMPARE(host->property("accepts").toInt(), 0);
    // Three lines make the input grow, animated, beyond one line.
    QTRY_VERIFY(input->height() > 42.0);

    // While editing, the edit buttons take the place of the send button.
    input->setProperty("isEditing", true);
    QVERIFY(!view.Find("sendButton")->isVisible());
    QVERIFY(view.Find("editButtonsRow")->isVisible());
    // Control without Shift does not break the line: the key accepts, as a plain Return does.
    QTest::keyClick(view.window.get(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(host->property("accepts").toInt(), 1);
    // The input leaves the editing state by itself on accept but keeps its text; emptying it is
    // left to the host.
    QCOMPARE(input->property("isEditing").toBool(), false);
    QCOMPARE(input->property("text").toString(), QStringLiteral("one\n\ntwo"));

    // Escape reports a cancel even though editing is already over, and gives up the keyboard
    // focus.
    QTest::keyClick(view.window.get(), Qt::Key_Escape);
    QCOMPARE(host->property("cancels").toInt(), 1);
    QVERIFY(!text->hasActiveFocus());

    // The host empties the text; the input shrinks back to one line.
    input->setProperty("text", QString());
    // The way back to one line is animated too, so the height is polled.
    QTRY_COMPARE(input->height(), 42.0);
    // The button reports an accept although the text is empty, so whoever handles the signal has
    // to deal with an empty message.
    view.Click(view.Find("sendButton"));
    QCOMPARE(host->property("accepts").toInt(), 2);
}

void tst_ChatViews::calendarPicksDaysAndRanges()
{
    QmlViewFixture view;
    QVERIFY(view.Load(CalendarHost));
    QObject *calendar = view.Find<QObject>("calendar");
    QMetaObject::invokeMethod(calendar, "reset");
    // After a reset the range is today alone, from the start of the day to its last millisecond,
    // so that the whole day is included.
    const QDate today = QDate::currentDate();
    QCOMPARE(calendar->property("startDate").toDateTime(), today.startOfDay());
    QCOMPARE(calendar->property("endDate").toDateTime().time(), QTime(23, 59, 59, 999));

    // The calendar counts months from 0, so 2 is March, while the names of the day cells count
    // from 1, as in "day-2026-3-10".
    calendar->setProperty("currentMonth", 2);
    calendar->setProperty("currentYear", 2026);
    // The QVERIFY returns from this lambda only, not from the test: a missing cell is recorded as
    // a failure and the steps below still run.
    const auto pick = [&](int day) {
        QQuickItem *cell = view.Find(qPrintable(QStringLiteral("day-2026-3-%1").arg(day)));
        QVERIFY(cell);
        view.Click(cell);
    };
    // Compares days only; the times at both ends are left out.
    const auto range = [&] {
        return std::make_pair(calendar->property("startDate").toDate(), calendar->property("endDate").toDate());
    };
    // A pick after a reset starts a new range, here 10 to 10, instead of stretching today's.
    pick(10);
    QCOMPARE(range(), std::make_pair(QDate(2026, 3, 10), QDate(2026, 3, 10)));
    // The second pick completes the range, and an earlier day becomes its start: 3 to 10.
    pick(3);
    QCOMPARE(range(), std::make_pair(QDate(2026, 3, 3), QDate(2026, 3, 10)));
    // The range has both its ends, so the next pick starts over with a single day, although 5 lies
    // inside 3 to 10.
    pick(5);
    QCOMPARE(range(), std::make_pair(QDate(2026, 3, 5), QDate(2026, 3, 5)));
    // Picking the same day again completes a range of one day.
    pick(5);
    QCOMPARE(range(), std::make_pair(QDate(2026, 3, 5), QDate(2026, 3, 5)));

    // From January, month 0 of 2026, one step back has to change the year as well, to month 11 of
    // 2025, and the step forward has to undo both.
    calendar->setProperty("currentMonth", 0);
    QMetaObject::invokeMethod(calendar, "previousMonth");
    QCOMPARE(calendar->property("currentMonth").toInt(), 11);
    QCOMPARE(calendar->property("currentYear").toInt(), 2025);
    QMetaObject::invokeMethod(calendar, "nextMonth");
    QCOMPARE(calendar->property("currentMonth").toInt(), 0);
    QCOMPARE(calendar->property("currentYear").toInt(), 2026);
    QCOMPARE(view.Find<QObject>("monthTitle")->property("text").toString(), QStringLiteral("Jan 2026"));
}

QTEST_MAIN(tst_ChatViews)
#include "tst_chatviews.moc"
