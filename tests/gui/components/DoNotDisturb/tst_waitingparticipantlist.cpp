/*
 * Checks how people waiting outside a locked room are shown and decided on, both as notification
 * cards and as a list. init() joins a demo room and loads one document that holds both views, and
 * Bind() then gives the room to their two controllers. Tests replace the waiting people through
 * the backend's testing functions, look at the visible items and read back the decisions that
 * reached the service. The requests are taken out of a log that outlasts a single call, so init()
 * empties it before a test starts.
 */
#include "QmlViewFixture.h"
#include "RoomJoinFixture.h"

#include "components/DoNotDisturb/WaitingParticipantListController.h"

#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/Testing.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// A locked room whose member "me" decides who enters; "guest" may not.
std::string DemoData(const char *myPermissions)
{
    // The argument is pasted in as the JSON value of the permissions. The tests pass "[21]" for a
    // member who may decide and "[11]" for one who may not.
    return std::string(R"({"latencyMs": 0, "rooms": [{"id": "room-locked", "hash": "locked-hash", "name": "Locked",
        "owner": "Me Myself", "locked": true, "features": [4],
        "members": {"me": {"permissions": )") + myPermissions + R"(}}, "live": {"participants": []}}]})";
}

std::string Person(const QString &id, const QString &name, const QString &email = {}, int method = 2)
{
    // The three texts are filled in together and leave %4 for the number. Nothing is escaped, so a
    // quote or a backslash in a name would break the JSON.
    return QStringLiteral(R"({"id": "%1", "name": "%2", "email": "%3", "authenticationMethod": %4})")
        .arg(id, name, email)
        .arg(method)
        .toStdString();
}

std::vector<std::string> People(int count)
{
    // People(2) gives the ids "w1" and "w2" with the names "Person 1" and "Person 2", without
    // e-mail and with the default method 2. Tests rely on these ids in the request log.
    std::vector<std::string> people;
    for (int i = 1; i <= count; ++i)
        people.push_back(Person(QStringLiteral("w%1").arg(i), QStringLiteral("Person %1").arg(i)));
    return people;
}

// Both views share one document, so a test can compare what the cards and the list make of the
// same waiting people.
const QByteArray Host = R"(
import QtQuick
import gui

Item {
    width: 900
    height: 700

    WaitingParticipantList {
        width: 300
    }
    WaitingParticipantNotifications {}
}
)";

QStringList Texts(const QList<QQuickItem *> &items, const char *objectName)
{
    QStringList texts;
    // A hidden text gives "-" and an item without such a text gives no entry at all, so a list
    // comparison tells the two cases apart.
    for (QQuickItem *item : items)
        if (auto *text = QmlViewFixture::FindObject(item, QString::fromLatin1(objectName)))
            texts << (qobject_cast<QQuickItem *>(text)->isVisible() ? text->property("text").toString() : "-");
    return texts;
}

} // namespace

class TestWaitingParticipantList : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cardsAndRows_data();
    void cardsAndRows();
    void signInLines_data();
    void signInLines();
    void decisionsReachTheService();
    void seenPeopleLeaveTheCardsButNotTheList();
    void onlyAModeratorSeesOrDecides();
    void withoutARoomNothingShowsOrHappens();

private:
    void Bind();
    QList<QQuickItem *> VisibleItems(const char *objectName) const;

    // Declared before the view, so that the view is destroyed first in the destructor too.
    std::unique_ptr<JoinFixture> join;
    std::unique_ptr<QmlViewFixture> view;
    // Both controllers belong to the loaded view. The pointers are valid only until cleanup()
    // resets it, and init() looks them up anew.
    WaitingParticipantListController *list = nullptr;
    WaitingParticipantListController *notifications = nullptr;
};

void TestWaitingParticipantList::init()
{
    join = std::make_unique<JoinFixture>(true, true, DemoData("[21]"));
    // The room has to be joined first, as the tests need its moderation service, which is checked
    // next.
    QVERIFY(Finish(join->room->GetStarts().StartInteractive("locked-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})));
    QVERIFY(join->room->GetServices().GetModerationService());
    view = std::make_unique<QmlViewFixture>();
    QVERIFY(view->Load(Host));
    list = view->Find<WaitingParticipantListController>("waitingParticipantListController");
    notifications = view->Find<WaitingParticipantListController>("waitingParticipantNotifications");
    QVERIFY(list && notifications);
    // Takes out whatever joining and loading may have logged, so that a test sees only its own
    // requests.
    Corvanta::Testing::TakeModerationRequests();
}

void TestWaitingParticipantList::cleanup()
{
    // The waiting people are set by a free function and not through the join fixture, so they are
    // removed separately before the next test.
    Corvanta::Testing::SetWaitingParticipants({});
    // The view goes before the join fixture because its controllers were given that fixture's
    // room.
    view.reset();
    join.reset();
}

void TestWaitingParticipantList::Bind()
{
    // Not part of init(), so that one test can run the controllers without a room and another can
    // exchange the room first.
    list->SetStreamRoom(join->room);
    notifications->SetStreamRoom(join->room);
}

QList<QQuickItem *> TestWaitingParticipantList::VisibleItems(const char *objectName) const
{
    QList<QQuickItem *> found;
    const QString name = QString::fromLatin1(objectName);
    // The lambda calls itself through the std::function, which is why it captures by reference. It
    // follows visual children, since repeater delegates are found only there, and lists a parent
    // before its children.
    std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        // isVisible() also takes the ancestors into account, so an item inside a hidden view is
        // not counted.
        if (item->objectName() == name && item->isVisible())
            found << item;
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(view->window->contentItem());
    return found;
}

void TestWaitingParticipantList::cardsAndRows_data()
{
    QTest::addColumn<int>("waiting");
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("overflow"); // the overflow card's sign-in line; empty without the card
    QTest::newRow("one") << 1 << 1 << "";
    QTest::newRow("three") << 3 << 3 << "";
    // The overflow card names the fourth person, and its number covers those after that: five
    // waiting minus three cards minus the named one leaves 1. With four waiting nobody is left
    // over, and the line has no number.
    QTest::newRow("four") << 4 << 3 << "& others";
    QTest::newRow("five") << 5 << 3 << "& 1 other";
    QTest::newRow("six") << 6 << 3 << "& 2 others";
}

void TestWaitingParticipantList::cardsAndRows()
{
    QFETCH(int, waiting);
    QFETCH(int, cards);
    QFETCH(QString, overflow);
    Bind();
    QSignalSpy changed(list, &WaitingParticipantListController::WaitingListChanged);
    Corvanta::Testing::SetWaitingParticipants(People(waiting));
    // A whole new set of people gives one signal, not one for each person.
    QTRY_COMPARE(changed.count(), 1);

    QCOMPARE(list->GetParticipantCount(), waiting);
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(VisibleItems("waitingCard").size(), cards);
    const auto overflowCards = VisibleItems("overflowCard");
    QCOMPARE(overflowCards.size(), overflow.isEmpty() ? 0 : 1);
    if (!overflow.isEmpty()) {
        QCOMPARE(Texts(overflowCards, "waitingName"), QStringList{"Person 4"});
        QCOMPARE(Texts(overflowCards, "waitingSignIn"), QStringList{overflow});
        // The "-" stands for a hidden e-mail line: the card speaks for several people.
        QCOMPARE(Texts(overflowCards, "waitingEmail"), QStringList{"-"});
    }
    // The list has a row for everybody, in the service's order.
    QStringList everybody;
    for (int i = 1; i <= waiting; ++i)
        everybody << QStringLiteral("Person %1").arg(i);
    QCOMPARE(Texts(VisibleItems("waitingRow"), "waitingName"), everybody);
}

void TestWaitingParticipantList::signInLines_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("warning");
    QTest::newRow("single sign-on") << 1 << "kim@example.com" << "SSO" << false;
    QTest::newRow("guest without e-mail") << 2 << "" << "Guest" << false;
    QTest::newRow("okta") << 3 << "kim@example.com" << "Authenticated by Okta" << false;
    // The methods 0 and 7 share the text and the warning, so a number without a line of its own is
    // treated as not signed in.
    QTest::newRow("unauthenticated") << 0 << "kim@example.com" << "Unauthenticated user" << true;
    QTest::newRow("unknown method") << 7 << "kim@example.com" << "Unauthenticated user" << true;
}

void TestWaitingParticipantList::signInLines()
{
    QFETCH(int, method);
    QFETCH(QString, email);
    QFETCH(QString, line);
    QFETCH(bool, warning);
    Bind();
    Corvanta::Testing::SetWaitingParticipants({Person("k", "Kim <b>Lee</b>", email, method)});
    QTRY_COMPARE(VisibleItems("waitingRow").size(), 1);
    const auto rows = VisibleItems("waitingRow");
    QCOMPARE(Texts(rows, "waitingName"), QStringList{"Kim <b>Lee</b>"}); // plain text, never markup
    QCOMPARE(Texts(rows, "waitingEmail"), QStringList{email.isEmpty() ? "-" : email});
    QCOMPARE(Texts(rows, "waitingSignIn"), QStringList{line});
    auto *signIn = QmlViewFixture::FindObject(rows.first(), "waitingSignIn");
    // This holds the colour of the name, against which the sign-in line has to stand out in every
    // row.
    const QColor red = QmlViewFixture::FindObject(rows.first(), "waitingName")->property("color").value<QColor>();
    QCOMPARE(signIn->property("color").value<QColor>() != red, true);
    // A warning is recognised by more red than green in the colour; a grey has equal channels and
    // gives false.
    QCOMPARE(signIn->property("color").value<QColor>().red() > signIn->property("color").value<QColor>().green(),
             warning);
}

void TestWaitingParticipantList::decisionsReachTheService()
{
    Bind();
    QVERIFY(QMetaObject::invokeMethod(list, "admitAll")); // nobody waiting: no call
    QVERIFY(Corvanta::Testing::TakeModerationRequests().empty());

    Corvanta::Testing::SetWaitingParticipants(People(5));
    QTRY_COMPARE(VisibleItems("waitingCard").size(), 3);
    // The buttons of the first card and of the second row act on their own person.
    view->Click(VisibleItems("waitingCard").first()->findChild<QQuickItem *>("admitButton"));
    // The list has to shrink before the next click, because that one picks its row by position.
    QTRY_COMPARE(list->GetParticipantCount(), 4);
    // With "w1" admitted the rows are w2, w3, w4 and w5, so index 1 is "w3".
    view->Click(VisibleItems("waitingRow").at(1)->findChild<QQuickItem *>("denyButton"));
    QTRY_COMPARE(list->GetParticipantCount(), 3);
    QCOMPARE(Corvanta::Testing::TakeModerationRequests(), (std::vector<std::string>{"admit:w1", "deny:w3"}));

    // Everybody, in the list's order, although each decision changes the list under the loop.
    QVERIFY(QMetaObject::invokeMethod(list, "denyAll"));
    // Taking the log above removed the first two decisions, so only the three people still waiting
    // appear here.
    QCOMPARE(Corvanta::Testing::TakeModerationRequests(),
             (std::vector<std::string>{"deny:w2", "deny:w4", "deny:w5"}));
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(VisibleItems("waitingCard").size(), 0);
}

void TestWaitingParticipantList::seenPeopleLeaveTheCardsButNotTheList()
{
    Bind();
    QSignalSpy openList(notifications, &WaitingParticipantListController::OpenParticipantList);
    Corvanta::Testing::SetWaitingParticipants(People(4));
    QTRY_COMPARE(VisibleItems("overflowCard").size(), 1);
    view->Click(VisibleItems("overflowCard").first()->findChild<QQuickItem *>("viewAllButton"));
    QCOMPARE(openList.count(), 1);

    // Called on the list's controller, yet the cards of the other one disappear: who has been seen
    // is not kept per controller.
    QVERIFY(QMetaObject::invokeMethod(list, "hideNotifications")); // the opened panel does this
    QTRY_COMPARE(VisibleItems("waitingCard").size(), 0);
    QCOMPARE(VisibleItems("overflowCard").size(), 0);
    QCOMPARE(VisibleItems("waitingRow").size(), 4);
    // Hiding the cards admits and denies nobody, so the count stays.
    QCOMPARE(notifications->GetParticipantCount(), 4);

    // Somebody who knocks afterwards gets a card again.
    auto people = People(4);
    // The first four come back with the same ids and stay seen, so only "late" gets a card.
    people.push_back(Person("late", "Late Comer"));
    Corvanta::Testing::SetWaitingParticipants(people);
    QTRY_COMPARE(VisibleItems("waitingRow").size(), 5);
    QTRY_COMPARE(Texts(VisibleItems("waitingCard"), "waitingName"), QStringList{"Late Comer"});
    QCOMPARE(VisibleItems("overflowCard").size(), 0);
}

void TestWaitingParticipantList::onlyAModeratorSeesOrDecides()
{
    // Who may decide is the service's check, not only the views'.
    join.reset();
    // The old fixture is gone before this one is built. Assignment alone would create the new one
    // while the old one still exists.
    join = std::make_unique<JoinFixture>(true, true, DemoData("[11]"));
    QVERIFY(Finish(join->room->GetStarts().StartInteractive("locked-hash", {RoomKind::Service, RoomMode::Conference, 0, 25})));
    Bind();
    Corvanta::Testing::SetWaitingParticipants(People(2));
    const auto service = join->room->GetServices().GetModerationService();
    QCOMPARE(service->DnDGetAccessParticipantListCount(), 0);
    // A refused decision returns -2, and the empty log below shows that no request was made for
    // it.
    QCOMPARE(service->DnDApproveAccess("w1"), -2);
    QCOMPARE(service->DnDDenyAccess("w1"), -2);
    QVERIFY(Corvanta::Testing::TakeModerationRequests().empty());
    QCOMPARE(list->GetParticipantCount(), 0);
    QVERIFY(!list->isVisible());
}

void TestWaitingParticipantList::withoutARoomNothingShowsOrHappens()
{
    // Two people wait, but Bind() was not called, so neither controller has a room to ask.
    Corvanta::Testing::SetWaitingParticipants(People(2));
    QCOMPARE(list->GetParticipantCount(), 0);
    QVERIFY(list->GetWaitingParticipants().isEmpty());
    // A true result only says that the method exists and was called; the empty log at the end
    // shows that it did nothing.
    for (const char *method : {"admitAll", "denyAll", "hideNotifications"})
        QVERIFY(QMetaObject::invokeMethod(list, method));
    list->admit("w1");
    list->deny("w2");
    QVERIFY(Corvanta::Testing::TakeModerationRequests().empty());

}

QTEST_MAIN(TestWaitingParticipantList)
#include "tst_waitingparticipantlist.moc"
