// The side panel's documents in a window, bound to a stand-in `controller` that records the calls
// they make: the log-in tile, the file view and its page row, the projects and log-out pop-ups, the
// folder path browser and the library item cells.
#include "QmlViewFixture.h"
#include "TypeText.h"

#include <QJSValue>
#include <QTest>

namespace {

// The panel's contract: the documents reach `controller` by id and its list model as
// `controller.itemsListModel`.
const QByteArray PanelHost = R"(
import QtQuick
import gui
Item {
    width: 420
    height: 760
    Item {
        id: controller
        objectName: "controller"
        width: 375
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        property bool opened: true
        property int accountState: 1
        property int streamsCount: 2
        property string appName: "Frame.io"
        property string appURL: "Frame.io"
        property string logoPath: ""
        property string email: "ann@example.com"
        property bool isProjectsEnabled: true
        property var calls: []
        function record(call) { calls = calls.concat([call]) }
        function appLogin() { record("appLogin") }
        function appLogout() { record("appLogout") }
        function openFolder(id, name) { record("openFolder " + id + " " + name) }
        function nextPage() { record("nextPage") }
        function previousPage() { record("previousPage") }
        function searchFiles(text) { record("searchFiles " + text) }
        function switchProject(id) { record("switchProject " + id) }
        function sortFiles(order, criterion) { record("sortFiles " + order + " " + criterion) }
        function streamFile(id) { record("streamFile " + id) }
        function stopStreamFile(id) { record("stopStreamFile " + id) }
        function openInApp(id) { record("openInApp " + id) }
        function setItems(items) {
            itemsListModel.clear();
            for (const item of items)
                itemsListModel.append(Object.assign({ "type": 0, "fileId": "f", "name": "File", "imageUrl": "",
                                                      "modifiedAt": "2024-03-15T10:22:33Z", "streaming": false,
                                                      "streamLoading": false, "streamActionAvailable": true }, item));
        }
        property ListModel itemsListModel: ListModel {
            property int itemsCount: 0
            property int currentPage: 1
            property int totalPages: 0
            property bool loadingList: true
            property int sortOrder: 0
            property var path: []
            property var projectList: []
            property var currentProject: null
        }
        DAMSidePanelContent {}
    }
}
)";

// A folder entry of the path: "fileId" and "name".
QVariantList Path(int length)
{
    // A length of 0 gives an empty list. Path(2) gives id0 with "Folder 0" and id1 with "Folder
    // 1", so the number in a recorded call tells which entry was clicked.
    QVariantList path;
    for (int i = 0; i < length; ++i)
        path.append(QVariantMap{{"fileId", QString("id%1").arg(i)}, {"name", QString("Folder %1").arg(i)}});
    return path;
}

struct Panel : QmlViewFixture {
    // The lookup runs only after a successful load, so a document that fails to load leaves
    // `controller` null and `loaded` false.
    Panel() { loaded = Load(PanelHost) != nullptr && (controller = Find<QObject>("controller")); }

    QObject *Model() const { return controller->property("itemsListModel").value<QObject *>(); }
    // A QML array held in a `var` property reaches C++ as a QJSValue, so it is unwrapped to a
    // variant before it can become a string list. The calls come in the order in which they were
    // made.
    QStringList Calls() const { return controller->property("calls").value<QJSValue>().toVariant().toStringList(); }
    // Starts the record afresh between two steps of a test, so that the next comparison covers
    // only the calls made since.
    void ClearCalls() { controller->setProperty("calls", QVariantList()); }
    void SetItems(const QVariantList &items)
    {
        // Parameters of a QML function without declared types are QVariant, so the whole list is
        // wrapped into one variant to match the signature. setItems replaces the earlier rows and
        // fills in what an item leaves out: {"type": 1} becomes a row with fileId "f", name "File"
        // and no image.
        QMetaObject::invokeMethod(controller, "setItems", Q_ARG(QVariant, QVariant(items)));
        // The cells need their final geometry before a test looks them up or clicks them.
        QQuickTest::qWaitForPolish(window.get());
    }
    // The object must exist. An object without a `text` property reads as an empty string, the
    // same as one whose text is empty.
    QString Text(const char *name) const { return Find<QObject>(name)->property("text").toString(); }
    // isVisible() also takes the ancestors into account, so an item in a hidden parent counts as
    // not shown. An item that is not found counts as not shown too.
    bool Shown(const char *name) const
    {
        auto *item = Find(name);
        return item && item->isVisible();
    }
    // From elsewhere first: Qt drops a move to where the pointer already is, in whichever window.
    void Hover(QQuickItem *item) const
    {
        // Pending layout has to finish first, or the centre computed below would be that of an old
        // position.
        QQuickTest::qWaitForPolish(window.get());
        HoverAway();
        QTest::mouseMove(window.get(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    // Two pixels inside the bottom right corner. In a window of the host's 420 by 760 that is
    // (418, 758), to the right of the 375 wide controller and so over none of its cells or
    // buttons.
    void HoverAway() const { QTest::mouseMove(window.get(), QPoint(window->width() - 2, window->height() - 2)); }
    // Every visible item of that object name in the window, pop-ups included, in the order of the tree.
    QList<QQuickItem *> AllShown(const char *name) const
    {
        QList<QQuickItem *> found;
        // The search starts at the window's content item rather than at the document's root, since
        // pop-ups live in an overlay beside that root.
        Collect(window->contentItem(), QString::fromLatin1(name), found);
        return found;
    }
    // Walks depth first and adds a parent before its children, which gives the tree order the
    // callers index into. `from` itself is not tested. Hidden items are still descended into, but
    // their children report themselves hidden as well, so nothing is added from there.
    static void Collect(QQuickItem *from, const QString &name, QList<QQuickItem *> &found)
    {
        for (QQuickItem *child : from->childItems()) {
            if (child->objectName() == name && child->isVisible())
                found.append(child);
            Collect(child, name, found);
        }
    }

    bool loaded = false;
    // Points into the loaded document and is not owned here.
    QObject *controller = nullptr;
};

} // namespace

class tst_DAMSidePanelViews : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it creates the application object. Set later, in initTestCase
    // for example, the variables could come after Qt has read them.
    static void initMain()
    {
        // The software renderer needs no graphics hardware, so the windows also open on a machine
        // without it.
        qputenv("QT_QUICK_BACKEND", "software");
        // Switches hover on for the controls whatever the platform's default is; several tests
        // open pop-ups by moving the pointer alone.
        qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
    }

private slots:
    void loginTileOrFileView_data();
    void loginTileOrFileView();
    void loginTileTexts();
    void pageRow_data();
    void pageRow();
    void emptyGrid_data();
    void emptyGrid();
    void projectsPopup_data();
    void projectsPopup();
    void logoutAndClose();
    void pathSegments_data();
    void pathSegments();
    void pathClicks();
    void search();
    void sortToggle();
    void itemRows_data();
    void itemRows();
    void itemMenu();
    void realPanelLoadsWithItsLoginTile();
};

void tst_DAMSidePanelViews::loginTileOrFileView_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("fileView");
    // Only state 1 brings up the file view; 0 and 2 both expect the tile.
    QTest::newRow("fetching info") << 0 << false;
    QTest::newRow("logged in") << 1 << true;
    QTest::newRow("unavailable") << 2 << false;
}

void tst_DAMSidePanelViews::loginTileOrFileView()
{
    QFETCH(int, state);
    QFETCH(bool, fileView);
    Panel panel;
    QVERIFY(panel.loaded);
    panel.controller->setProperty("accountState", state);
    QCOMPARE(panel.Shown("fileView"), fileView);
    QCOMPARE(panel.Shown("appLoginItem"), !fileView);
    // The tile is looked up in all rows, the logged-in one included, because it stays in the tree
    // while hidden.
    auto *tile = panel.Find("appLoginItem");
    auto *content = tile->parentItem();
    // `anchors` is a grouped property, an object of its own, so the margin is read through it. The
    // content sits 13 pixels lower with the tile than with the file view.
    QCOMPARE(content->property("anchors").value<QObject *>()->property("topMargin").toDouble(), fileView ? 0.0 : 13.0);
    QCOMPARE(panel.Text("streamsChip").isEmpty(), true);
    QCOMPARE(panel.Find<QObject>("streamsChip")->property("chipText").toString(), QString("2"));
}

void tst_DAMSidePanelViews::loginTileTexts()
{
    Panel panel;
    QVERIFY(panel.loaded);
    panel.controller->setProperty("accountState", 2);
    auto *tile = panel.Find("appLoginTile");
    QCOMPARE(panel.Text("appLoginTitle"), QString("Frame.io"));
    QCOMPARE(panel.Text("appLoginSubtitle"), QString("SECURE CLOUD CONTENT MANAGEMENT"));
    QVERIFY(!panel.Shown("appLoginRetryText"));

    // The click asks for the log-in once and leaves the tile checked, with the pointer still over
    // it.
    panel.Click(tile);
    QCOMPARE(panel.Calls(), QStringList{"appLogin"});
    QCOMPARE(panel.Text("appLoginTitle"), QString("Log in on Frame.io"));
    QCOMPARE(panel.Text("appLoginSubtitle"), QString("YOU WILL BE REDIRECTED SHORTLY"));
    QVERIFY(panel.Shown("appLoginRetryText"));

    // A later log-in and log-out, or another provider, leave the tile checked.
    panel.controller->setProperty("accountState", 1);
    panel.controller->setProperty("accountState", 2);
    panel.controller->setProperty("appURL", "Box.com");
    // The title picks up the new appURL through its binding, without another click.
    QCOMPARE(panel.Text("appLoginTitle"), QString("Log in on Box.com"));
    QCOMPARE(panel.Text("appLoginSubtitle"), QString("YOU WILL BE REDIRECTED SHORTLY"));

    // The second click unchecks the tile but still asks for a log-in, hence two recorded calls.
    // The pointer has not moved away, so the tile now shows its hover texts.
    panel.Click(tile);
    QCOMPARE(panel.Calls(), (QStringList{"appLogin", "appLogin"}));
    QTRY_COMPARE(panel.Text("appLoginSubtitle"), QString("CLICK TO LINK YOUR ACCOUNT ON Box.com"));
    QVERIFY(!panel.Shown("appLoginRetryText"));
    panel.HoverAway();
    // Without hover the title is appName again, which kept its value while appURL changed.
    QTRY_COMPARE(panel.Text("appLoginTitle"), QString("Frame.io"));
}

void tst_DAMSidePanelViews::pageRow_data()
{
    QTest::addColumn<int>("itemsCount");
    QTest::addColumn<int>("currentPage");
    QTest::addColumn<int>("totalPages");
    QTest::addColumn<QString>("files");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QStringList>("calls");
    // The count of 0 takes the plural, and page 1 of 0 leaves neither button anything to do.
    QTest::newRow("no pages") << 0 << 1 << 0 << "Files, Page" << 0.5 << QStringList();
    QTest::newRow("one file") << 1 << 1 << 1 << "File, Page" << 0.5 << QStringList();
    // The opacity depends on there being more than one page, not on whether a button can act: on
    // page 1 of 2 the previous button is fully opaque, yet its click calls nothing.
    QTest::newRow("first of two") << 12 << 1 << 2 << "Files, Page" << 1.0 << QStringList{"nextPage"};
    QTest::newRow("middle of three") << 20 << 2 << 3 << "Files, Page" << 1.0 << QStringList{"previousPage", "nextPage"};
    QTest::newRow("last of three") << 20 << 3 << 3 << "Files, Page" << 1.0 << QStringList{"previousPage"};
}

// Both buttons are clicked, the previous one first.
void tst_DAMSidePanelViews::pageRow()
{
    QFETCH(int, itemsCount);
    QFETCH(int, currentPage);
    QFETCH(int, totalPages);
    Panel panel;
    QVERIFY(panel.loaded);
    panel.Model()->setProperty("itemsCount", itemsCount);
    panel.Model()->setProperty("currentPage", currentPage);
    panel.Model()->setProperty("totalPages", totalPages);
    QCOMPARE(panel.Text("totalItems"), QString::number(itemsCount));
    // QTEST compares with the named column of the current row, which is why `files`, `opacity` and
    // `calls` are not fetched above.
    QTEST(panel.Text("filesPageText"), "files");
    QCOMPARE(panel.Text("pageCount"), QString::number(currentPage));
    QCOMPARE(panel.Text("totalPages"), QString::number(totalPages));
    auto *previous = panel.Find("previousPageButton");
    auto *next = panel.Find("nextPageButton");
    QTEST(previous->opacity(), "opacity");
    QTEST(next->opacity(), "opacity");
    panel.Click(previous);
    panel.Click(next);
    QTEST(panel.Calls(), "calls");
}

void tst_DAMSidePanelViews::emptyGrid_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("wheel");
    QTest::addColumn<QString>("text");
    // An empty `text` stands for a hidden label. Once there are items, neither the label nor the
    // wheel appears, even while loading goes on.
    QTest::newRow("loading") << 0 << true << true << "Files loading...";
    QTest::newRow("empty folder") << 0 << false << false << "Empty Folder";
    QTest::newRow("items while loading") << 2 << true << false << "";
    QTest::newRow("items") << 2 << false << false << "";
}

void tst_DAMSidePanelViews::emptyGrid()
{
    QFETCH(int, items);
    QFETCH(bool, loading);
    QFETCH(QString, text);
    Panel panel;
    QVERIFY(panel.loaded);
    // The count constructor repeats one folder row: 0 gives an empty list, 2 gives two equal rows.
    panel.SetItems(QVariantList(items, QVariantMap{{"type", 1}}));
    panel.Model()->setProperty("loadingList", loading);
    QTEST(panel.Shown("loadingEllipse"), "wheel");
    QCOMPARE(panel.Shown("noItemsText"), !text.isEmpty());
    if (!text.isEmpty())
        QCOMPARE(panel.Text("noItemsText"), text);
    // As many visible cells as rows.
    QCOMPARE(panel.AllShown("libraryItem").size(), items);
}

void tst_DAMSidePanelViews::projectsPopup_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Frame.io") << true;
    QTest::newRow("Box") << false;
}

void tst_DAMSidePanelViews::projectsPopup()
{
    QFETCH(bool, enabled);
    Panel panel;
    QVERIFY(panel.loaded);
    panel.controller->setProperty("isProjectsEnabled", enabled);
    panel.Model()->setProperty("projectList", QVariantList{QVariantMap{{"id", "p1"}, {"name", "One"}},
                                                           QVariantMap{{"id", "p2"}, {"name", "Two"}}});
    // The second project is the current one, so its entry has to differ in colour from the first.
    panel.Model()->setProperty("currentProject", QVariantMap{{"id", "p2"}, {"name", "Two"}});
    // A pop-up is not an Item, so it is looked up as a QObject and judged by its `opened` and
    // `visible` properties.
    auto *popup = panel.Find<QObject>("projectsDropdown");
    panel.Hover(panel.Find("userChip"));
    if (!enabled) {
        // A polling check for "not opened" would pass at once, so the hover events are processed
        // first to give the pop-up its chance to open.
        QCoreApplication::processEvents();
        QVERIFY(!popup->property("opened").toBool());
        return;
    }
    // `opened` turns true only when the opening transition has ended, so it is polled.
    QTRY_VERIFY(popup->property("opened").toBool());
    const auto entries = panel.AllShown("projectItem");
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->property("buttonText").toString(), QString("One"));
    QCOMPARE(entries[1]->property("buttonText").toString(), QString("Two"));
    QVERIFY(entries[0]->property("buttonColor") != entries[1]->property("buttonColor"));
    panel.Click(entries[0]);
    QCOMPARE(panel.Calls(), QStringList{"switchProject p1"});
    // `visible` stays true until the closing transition is over, so this too is polled.
    QTRY_VERIFY(!popup->property("visible").toBool());
}

void tst_DAMSidePanelViews::logoutAndClose()
{
    Panel panel;
    QVERIFY(panel.loaded);
    panel.Hover(panel.Find("logoutMouseArea"));
    QTRY_VERIFY(panel.Find<QObject>("logoutDropdown")->property("opened").toBool());
    auto *logout = panel.Find("logoutItem");
    QCOMPARE(logout->property("buttonText").toString(), QString("Log out of ann@example.com"));
    panel.Click(logout);
    QCOMPARE(panel.Calls(), QStringList{"appLogout"});
    // Closing is no call to the controller: the button sets its `opened` property to false.
    panel.Click(panel.Find("damSidePanelCloseButton"));
    QVERIFY(!panel.controller->property("opened").toBool());
}

void tst_DAMSidePanelViews::pathSegments_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("arrows");
    QTest::newRow("none") << 0 << QStringList() << 0;
    QTest::newRow("one") << 1 << QStringList{"FOLDER 0"} << 0;
    // Three folders are the most that are shown in full. The arrows stand between the labels, so
    // there is one fewer than labels.
    QTest::newRow("three") << 3 << QStringList{"FOLDER 0", "FOLDER 1", "FOLDER 2"} << 2;
    // From four folders on, "..." takes the place of all those between the first and the last,
    // which keeps three labels and two arrows at any greater length.
    QTest::newRow("four") << 4 << QStringList{"FOLDER 0", "...", "FOLDER 3"} << 2;
    QTest::newRow("six") << 6 << QStringList{"FOLDER 0", "...", "FOLDER 5"} << 2;
}

void tst_DAMSidePanelViews::pathSegments()
{
    QFETCH(int, length);
    QFETCH(QStringList, labels);
    Panel panel;
    QVERIFY(panel.loaded);
    panel.Model()->setProperty("path", Path(length));
    QQuickTest::qWaitForPolish(panel.window.get());
    QStringList shown;
    const auto texts = panel.AllShown("pathText");
    for (auto *text : texts)
        shown << text->property("text").toString();
    QCOMPARE(shown, labels);
    QTEST(int(panel.AllShown("pathArrow").size()), "arrows");
    // Both buttons stay for each length, however the path is shortened.
    QVERIFY(panel.Shown("sortToggle") && panel.Shown("searchButton"));
    // With no segments, the last() below would have no element to return.
    if (texts.isEmpty())
        return;
    // The current folder is drawn apart from the others, and apart again while the pointer is over it.
    const QVariant current = texts.last()->property("color");
    // A single segment is both first and last, so there is nothing to compare it with.
    if (texts.size() > 1)
        QVERIFY(texts.first()->property("color") != current);
    auto *overflow = panel.Find<QObject>("pathOverflow");
    panel.Hover(texts.last());
    QTRY_VERIFY(texts.last()->property("color") != current);
    // For three folders or fewer the pop-up stays closed, because the path already shows them all.
    QTRY_COMPARE(overflow->property("opened").toBool(), length > 3);
    // The pop-up lists the whole path, not just the folders behind "...": a length of 6 gives six
    // entries.
    if (length > 3)
        QCOMPARE(panel.AllShown("pathOverflowItem").size(), length);
}

void tst_DAMSidePanelViews::pathClicks()
{
    Panel panel;
    QVERIFY(panel.loaded);
    panel.Model()->setProperty("path", Path(4));
    const auto texts = panel.AllShown("pathText");
    QCOMPARE(texts.size(), 3);
    // The middle label is the "..." of the four-folder path. Clicking it opens the first folder it
    // hides, id1.
    panel.Click(texts[1]);
    panel.Click(texts[2]);
    QCOMPARE(panel.Calls(), (QStringList{"openFolder id1 Folder 1", "openFolder id3 Folder 3"}));
    panel.ClearCalls();
    panel.Hover(texts[0]);
    auto *overflow = panel.Find<QObject>("pathOverflow");
    QTRY_VERIFY(overflow->property("opened").toBool());
    // The entries begin with the first folder of the path, so index 2 is id2.
    panel.Click(panel.AllShown("pathOverflowItem")[2]);
    QCOMPARE(panel.Calls(), QStringList{"openFolder id2 Folder 2"});
    QTRY_VERIFY(!overflow->property("visible").toBool());
}

void tst_DAMSidePanelViews::search()
{
    Panel panel;
    QVERIFY(panel.loaded);
    auto *box = panel.Find("searchBox");
    auto *input = panel.Find("damSidePanelTextInput");
    QVERIFY(!box->isVisible());
    panel.Click(panel.Find("searchButton"));
    QVERIFY(box->isVisible());
    QVERIFY(!panel.Shown("folderPathNavRow") && !panel.Shown("sortToggle") && !panel.Shown("searchButton"));
    // Showing the box leaves the focus where it was; a click puts it into the field.
    QVERIFY(!input->hasActiveFocus());
    // Return does nothing to the box while the field has no focus.
    QTest::keyClick(panel.window.get(), Qt::Key_Return);
    QVERIFY(box->isVisible());
    panel.Click(input);
    QVERIFY(input->hasActiveFocus());

    // Each key searches for the whole text so far, not for the new character alone.
    TypeText(panel.window.get(), "abc");
    QCOMPARE(panel.Calls(), (QStringList{"searchFiles a", "searchFiles ab", "searchFiles abc"}));
    // Return repeats the search with the final text, hides the box and empties the field. Emptying
    // it adds no fifth call.
    QTest::keyClick(panel.window.get(), Qt::Key_Return);
    QCOMPARE(panel.Calls(), (QStringList{"searchFiles a", "searchFiles ab", "searchFiles abc", "searchFiles abc"}));
    QVERIFY(!box->isVisible());
    QCOMPARE(input->property("text").toString(), QString());

    // Deleting down to nothing asks nothing; the field takes 80 characters.
    panel.Click(panel.Find("searchButton"));
    panel.Click(input);
    panel.ClearCalls();
    TypeText(panel.window.get(), "x");
    QTest::keyClick(panel.window.get(), Qt::Key_Backspace);
    QCOMPARE(panel.Calls(), QStringList{"searchFiles x"});
    // The Backspace left the field empty, so 80 of the 81 characters fit and the last one is
    // dropped.
    TypeText(panel.window.get(), QString(81, 'y'));
    QCOMPARE(input->property("text").toString(), QString(80, 'y'));
    // The button inside the box hides it as Return does, but leaves the text in the field.
    panel.Click(panel.Find("innerSearchButton"));
    QVERIFY(!box->isVisible());
    QCOMPARE(input->property("text").toString(), QString(80, 'y'));
}

void tst_DAMSidePanelViews::sortToggle()
{
    Panel panel;
    QVERIFY(panel.loaded);
    auto *toggle = panel.Find("sortToggle");
    // Checked corresponds to a sortOrder of 0.
    QVERIFY(toggle->property("checked").toBool());
    panel.Click(toggle);
    // The click asks for the opposite of the model's order: from 0 it requests order 1, with
    // criterion 0.
    QCOMPARE(panel.Calls(), QStringList{"sortFiles 1 0"});
    // The toggle follows the model, not its clicks.
    QVERIFY(toggle->property("checked").toBool());
    // Plays the controller's part: only this change of the model unchecks the toggle, and the next
    // click then asks for order 0.
    panel.Model()->setProperty("sortOrder", 1);
    QVERIFY(!toggle->property("checked").toBool());
    panel.Click(toggle);
    QCOMPARE(panel.Calls(), (QStringList{"sortFiles 1 0", "sortFiles 0 0"}));
}

void tst_DAMSidePanelViews::itemRows_data()
{
    QTest::addColumn<QVariantMap>("item");
    QTest::addColumn<bool>("playButton");
    QTest::addColumn<bool>("dimmed");
    QTest::addColumn<bool>("loadingMark");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("click");
    QTest::addColumn<QStringList>("doubleClick");
    QTest::addColumn<QStringList>("play");
    const QString thumbnail = "image://boxImageProvider/f";
    // The cursor shapes are kept as int to match the type of the column and the value read back
    // from the handler.
    const int hand = Qt::PointingHandCursor;
    const int arrow = Qt::ArrowCursor;
    // The time is dropped and the dashes become slashes: both "2024-03-15T10:22:33Z", the default
    // row's value, and a bare "2024-03-15" give this text.
    const QString date = "Modified 2024/03/15";
    // A value that is not a date is shown unchanged after "Modified".
    QTest::newRow("folder") << QVariantMap{{"type", 1}, {"fileId", "d"}, {"name", "Dailies"}, {"modifiedAt", "No Date Available"}}
                            << false << false << false << hand << "Modified No Date Available"
                            << QStringList{"openFolder d Dailies"} << QStringList{"openFolder d Dailies"} << QStringList();
    // Without an image a file offers no action: no play button, a dimmed cell and the plain arrow.
    QTest::newRow("file without thumbnail") << QVariantMap{{"modifiedAt", "2024-03-15"}} << false << true << false << arrow
                                            << date << QStringList() << QStringList() << QStringList();
    QTest::newRow("streamable") << QVariantMap{{"imageUrl", thumbnail}} << true << false << false << hand << date
                                << QStringList() << QStringList{"streamFile f"} << QStringList{"streamFile f"};
    // The play button remains visible here, but neither it nor a double click calls anything.
    QTest::newRow("another file waits") << QVariantMap{{"imageUrl", thumbnail}, {"streamActionAvailable", false}} << true
                                        << true << false << hand << date << QStringList() << QStringList() << QStringList();
    // While the file streams, its play button stops it, and a double click does not start it
    // again.
    QTest::newRow("streaming") << QVariantMap{{"imageUrl", thumbnail}, {"streaming", true}} << true << false << false << hand
                               << date << QStringList() << QStringList() << QStringList{"stopStreamFile f"};
    QTest::newRow("waiting") << QVariantMap{{"imageUrl", thumbnail}, {"streamLoading", true}, {"streamActionAvailable", false}}
                             << true << true << true << arrow << date << QStringList() << QStringList() << QStringList();
}

// What a cell shows of its row, and what a click, a double click and its play button call.
void tst_DAMSidePanelViews::itemRows()
{
    QFETCH(QVariantMap, item);
    Panel panel;
    QVERIFY(panel.loaded);
    // A single row; the keys a data row leaves out take the defaults of setItems.
    panel.SetItems({item});
    auto *cell = panel.Find("libraryItem");
    QVERIFY(cell);
    QTEST(panel.Shown("playButton"), "playButton");
    QTEST(panel.Shown("dimmingLayer"), "dimmed");
    QTEST(panel.Shown("streamLoadingMark"), "loadingMark");
    QTEST(int(panel.Find<QObject>("itemHoverHandler")->property("cursorShape").toInt()), "cursor");
    QTEST(panel.Text("dateText"), "date");

    // On the name, away from the play button.
    const QPointF onName(cell->width() - 20, cell->height() - 20);
    panel.Click(cell, onName);
    QTEST(panel.Calls(), "click");
    panel.ClearCalls();
    QQuickTest::qWaitForPolish(panel.window.get());
    QTest::mouseDClick(panel.window.get(), Qt::LeftButton, {}, cell->mapToScene(onName).toPoint());
    QStringList calls = panel.Calls();
    // A double click is a click too: a folder opens on its first click.
    calls.removeDuplicates();
    QTEST(calls, "doubleClick");
    panel.ClearCalls();
    // A hidden play button is not clicked; the record was just cleared, so such rows expect an
    // empty list.
    if (auto *play = panel.Find("playButton"); play->isVisible())
        panel.Click(play);
    QTEST(panel.Calls(), "play");
}

void tst_DAMSidePanelViews::itemMenu()
{
    Panel panel;
    QVERIFY(panel.loaded);
    // The file can be streamed in principle, as it has an image, but not now, so the two menu
    // entries can be told apart.
    panel.SetItems({QVariantMap{{"imageUrl", "image://boxImageProvider/f"}, {"streamActionAvailable", false}}});
    auto *menu = panel.Find<QObject>("streamMenu");
    panel.Hover(panel.Find("libraryItem"));
    QTRY_VERIFY(menu->property("opened").toBool());
    QCOMPARE(panel.Find<QObject>("openInAppItem")->property("buttonText").toString(), QString("Open in Frame.io"));
    // No stream action while another file waits: the entry does nothing and the menu stays.
    panel.Click(panel.Find("streamFileItem"));
    QVERIFY(panel.Calls().isEmpty());
    QVERIFY(menu->property("opened").toBool());
    // Opening in the application does not depend on streamActionAvailable, so this entry works
    // where the one before did not.
    panel.Click(panel.Find("openInAppItem"));
    QCOMPARE(panel.Calls(), QStringList{"openInApp f"});
}

// The real root with its native controller: unbound, it waits for its account and offers the log-in tile.
void tst_DAMSidePanelViews::realPanelLoadsWithItsLoginTile()
{
    QmlViewFixture view;
    // Set before loading, so that a matching warning raised while the document is created fails
    // the test too.
    QTest::failOnWarning(QmlViewFixture::DocumentWarnings());
    QVERIFY(view.Load(R"(
import QtQuick
import gui
Item {
    width: 420
    height: 700
    DAMSidePanel {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        opened: true
    }
}
)"));
    auto *panel = view.Find("damSidePanelController");
    QVERIFY(panel);
    QVERIFY(view.Find("appLoginItem")->isVisible());
    QVERIFY(!view.Find("fileView")->isVisible());
    // No account is bound, so there is no name for the title, and the number of streams is 0.
    QCOMPARE(view.Find<QObject>("appLoginTitle")->property("text").toString(), QString());
    QCOMPARE(view.Find<QObject>("streamsChip")->property("chipText").toString(), QString("0"));
    // Open: anchored at its parent's left edge.
    QTRY_COMPARE(panel->x(), 0.0);
}

QTEST_MAIN(tst_DAMSidePanelViews)
#include "tst_damsidepanelviews.moc"
