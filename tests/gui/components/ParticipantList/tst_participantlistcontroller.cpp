/*
 * Checks the participant panel as a user would see it: the QML page is loaded into a shown window,
 * a room is filled with streams named by short tokens, and the rows and headings are read back
 * from the scene. A test builds its own PanelFixture and calls Ready() before Bind(), because
 * Ready() finds the panel that Bind() dereferences. After that the test changes the room through
 * the fixture's streams and looks at the columns again, waiting where the panel may catch up only
 * in a later pass of the event loop.
 */
#include "RoomStreamsFixture.h"
#include "VulkanTestSupport.h"

#include "components/ParticipantList/PanelOpening.h"
#include "components/ParticipantList/ParticipantListController.h"
#include "components/ParticipantList/ParticipantListItemController.h"
#include "components/ParticipantList/ViewerListItemController.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <Corvanta/Render/VulkanContext.h>

#include <QPointer>
#include <QTest>

namespace {

// The panel as the root of a shown window, bound to a room the test fills.
struct PanelFixture {
    PanelFixture()
        : window(std::make_shared<VulkanWindow>(
              QUrl(QStringLiteral("qrc:/corvanta/gui/components/ParticipantList/ParticipantList.qml"))))
    {
        // The width matters to rowsFillTheirColumnAsStreamsArrive(), which expects columns wider
        // than 300 pixels.
        window->resize(400, 800);
        window->show();
    }

    // False when the QML does not become ready before the wait times out, or when its root is not
    // a ParticipantListController.
    bool Ready()
    {
        if (!QTest::qWaitFor([&] { return window->IsQmlReady(); }))
            return false;
        // The locked pointer lasts only for this statement, so panel does not keep the item alive.
        panel = qobject_cast<ParticipantListController *>(window->GetRootItem().lock().get());
        return panel != nullptr;
    }

    void Bind(const QStringList &tokens)
    {
        // The streams go in before InitializeColumns(), so the columns are first built from a room
        // that already has them. Streams added after Bind() take the other path, as live arrivals.
        streams.AddAll(tokens);
        panel->InitializeColumns(streams.room);
        panel->SetWindow(window);
        panel->SetStreamsOrderingHandler(streams.room->GetServices().GetStreamsOrderingHandler());
    }

    // The names its rows show, top to bottom.
    QStringList Column(const char *name) const
    {
        QStringList names;
        const auto *column = panel->findChild<QQuickItem *>(QString::fromLatin1(name));
        // Walks the visual children, not the QObject children; items that are neither kind of row
        // are passed over.
        for (QQuickItem *item : column->childItems()) {
            if (const auto *row = qobject_cast<ParticipantListItemController *>(item))
                names << row->GetStreamName();
            else if (const auto *viewer = qobject_cast<ViewerListItemController *>(item))
                names << viewer->GetStream()->GetName();
        }
        return names;
    }

    // A hidden heading and one that does not exist both give an empty string. Visibility here
    // includes that of the parents.
    QString Heading(const char *name) const
    {
        const auto *heading = panel->findChild<QQuickItem *>(QString::fromLatin1(name));
        return heading && heading->isVisible() ? heading->property("text").toString() : QString();
    }

    ParticipantListItemController *PublisherRow(const QString &name) const
    {
        // The search goes through the object tree, which can still hold a row that has been taken
        // out of its column. The parentItem() test leaves such rows out.
        for (auto *row : panel->findChildren<ParticipantListItemController *>())
            if (row->GetStreamName() == name && row->parentItem())
                return row;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the window before the
    // streams that the panel shows.
    RoomStreamsFixture streams;
    std::shared_ptr<VulkanWindow> window;
    ParticipantListController *panel = nullptr;
};

} // namespace

class TestParticipantListController : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void rowsGoToTheirSectionsInTheRoomsOrder();
    void aParticipantWhoStopsPublishingBecomesAViewer();
    void localUserAloneShowsOnlyTheActiveSection();
    void rowsFillTheirColumnAsStreamsArrive();
    void panelHelpersWorkOnTheOpenedProperty();
};

void TestParticipantListController::init()
{
    // init() runs before each test function, so a skip here also keeps that test's body from
    // running.
    CV_SKIP_WITHOUT_VULKAN();
}

void TestParticipantListController::cleanupTestCase()
{
    // Runs after the last test, when no fixture is left on the stack but the application object
    // still exists.
    Corvanta::Render::VulkanContext::DestroyAllContexts();
}

void TestParticipantListController::rowsGoToTheirSectionsInTheRoomsOrder()
{
    PanelFixture fixture;
    QVERIFY(fixture.Ready());
    fixture.Bind({"L", "A", "VB", "C1", "S1", "<b>D</b>"});

    // The tokens mix the kinds, so a row in the wrong section shows up here. C1 was added before
    // S1 yet is expected after it, so order of arrival alone does not decide.
    QCOMPARE(fixture.Column("publishersColumn"), QStringList({"L", "A", "<b>D</b>"}));
    // Own screen: the owner's name and the kind; a content stream without its owner keeps its name.
    QCOMPARE(fixture.Column("contentStreamsColumn"), QStringList({"L - Screen", "C1"}));
    QCOMPARE(fixture.Column("viewersColumn"), QStringList({"VB"}));
    QCOMPARE(fixture.Heading("activeHeading"), QStringLiteral("ACTIVE (3)"));
    QCOMPARE(fixture.Heading("streamsHeading"), QStringLiteral("STREAMS (2)"));
    QCOMPARE(fixture.Heading("viewersHeading"), QStringLiteral("VIEWERS (1)"));
    // Three publishers and one viewer make four; the two content streams are not counted as
    // participants.
    QCOMPARE(fixture.panel->GetParticipantCount(), 4);

    // The rows follow a reordering, and stay the same rows.
    ParticipantListItemController *a = fixture.PublisherRow("A");
    // D takes A's place and A moves down one. The column is compared without waiting, so the move
    // has to reach the rows within this call.
    fixture.streams.Ordering().MoveStream(RoomStreamsFixture::IdOf("<b>D</b>"), RoomStreamsFixture::IdOf("A"));
    QCOMPARE(fixture.Column("publishersColumn"), QStringList({"L", "<b>D</b>", "A"}));
    QCOMPARE(fixture.PublisherRow("A"), a);

    // Names are plain text.
    const auto *name = fixture.PublisherRow("<b>D</b>")->findChild<QQuickItem *>("rowName");
    QVERIFY(name);
    // With automatic format detection the tags would be taken as markup, and the name would show
    // as a bold D.
    QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));

}

// Streams arrive one by one, as in a room being joined: every row keeps the whole width of its column,
// so that its name shows in full.
void TestParticipantListController::rowsFillTheirColumnAsStreamsArrive()
{
    PanelFixture fixture;
    QVERIFY(fixture.Ready());
    fixture.Bind({"L"});
    // After binding, each of the three columns gets at least one new row: C1 for content, A for
    // publishers, VB for viewers.
    for (const QString &token : {"C1", "A", "VB", "B"})
        fixture.streams.AddAll({token});
    for (const char *name : {"publishersColumn", "contentStreamsColumn", "viewersColumn"}) {
        const auto *column = fixture.panel->findChild<QQuickItem *>(QString::fromLatin1(name));
        // Without this an empty column would pass, as the row loop would have nothing to check.
        QVERIFY(!column->childItems().isEmpty());
        // Rules out a collapsed column, in which rows of zero width would still equal their
        // column's width.
        QTRY_VERIFY2(column->width() > 300, name);
        for (const QQuickItem *row : column->childItems()) {
            QTRY_COMPARE(row->width(), column->width());
            const auto *shown = row->findChild<QQuickItem *>("rowName");
            QVERIFY2(shown, name);
            // Not cut: the layout gives it at least its text's width (rounded up to whole pixels).
            QTRY_VERIFY2(shown->width() >= shown->implicitWidth(), qPrintable(shown->property("text").toString()));
        }
    }
}

void TestParticipantListController::aParticipantWhoStopsPublishingBecomesAViewer()
{
    PanelFixture fixture;
    QVERIFY(fixture.Ready());
    fixture.Bind({"L", "A"});
    // A QPointer turns null when its object is destroyed, which the last check relies on.
    QPointer<ParticipantListItemController> row = fixture.PublisherRow("A");
    QVERIFY(row);
    QVERIFY(row->GetStream());

    fixture.streams.room->GetStream(RoomStreamsFixture::IdOf("A"))->SetPublisher(false);
    QTRY_COMPARE(fixture.Column("viewersColumn"), QStringList({"A"}));
    QCOMPARE(fixture.Column("publishersColumn"), QStringList({"L"}));
    // The headings follow the room's own announcement.
    emit fixture.streams.room->ParticipantListChanged();
    QCOMPARE(fixture.Heading("activeHeading"), QStringLiteral("ACTIVE (1)"));
    // The row has left its column by now, but the object itself may go later, so the check keeps
    // the event loop running.
    QTRY_VERIFY(!row);
}

void TestParticipantListController::localUserAloneShowsOnlyTheActiveSection()
{
    PanelFixture fixture;
    QVERIFY(fixture.Ready());
    // Before a room is bound the heading is hidden, rather than showing a count of zero.
    QCOMPARE(fixture.Heading("activeHeading"), QString());
    fixture.Bind({"L"});
    QCOMPARE(fixture.Heading("activeHeading"), QStringLiteral("ACTIVE (1)"));
    QCOMPARE(fixture.Heading("streamsHeading"), QString());
    QCOMPARE(fixture.Heading("viewersHeading"), QString());
    const auto *menuButton = fixture.PublisherRow("L")->findChild<QQuickItem *>("rowMenuButton");
    QVERIFY(menuButton);
    // The button exists in the local user's row but stays hidden.
    QVERIFY(!menuButton->isVisible());
}

void TestParticipantListController::panelHelpersWorkOnTheOpenedProperty()
{
    PanelFixture fixture;
    QVERIFY(fixture.Ready());
    QVERIFY(!IsPanelOpened(fixture.panel));
    TogglePanelOpened(fixture.panel);
    QVERIFY(IsPanelOpened(fixture.panel));
    SetPanelOpened(fixture.panel, false);
    // Reads the property itself, to show that the helper wrote to it and not to a state of its
    // own.
    QVERIFY(!fixture.panel->property("opened").toBool());
    // A null panel counts as closed.
    QVERIFY(!IsPanelOpened(nullptr));
}

QTEST_MAIN(TestParticipantListController)
#include "tst_participantlistcontroller.moc"
