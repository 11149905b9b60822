// Every stream dialog in a live room's window at full HD, 1280 x 720 and half width: the whole frame
// and its action row lie in the window, no field of the body runs past the body's right edge, and the
// half-width boxes of a row are equally wide as soon as the dialog has settled.
#include "ShownMainWindow.h"

#include "room/LiveRoom.h"

#include <Corvanta/StreamType.h>
#include <Corvanta/Testing.h>

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <cmath>
#include <functional>

using namespace ShownMainWindow;

namespace {

using Show = std::function<void(RoomDialogs &)>;

// Scene coordinates start at the top-left of the window's content, so the result compares directly
// with a rectangle at 0,0 of the window's size.
QRectF SceneRect(const QQuickItem &item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

// Depth first along the visual children, with the item itself tested before its children. A hidden
// item ends the search of its whole branch, so a match on a page that is not shown is never
// returned. Null is accepted as a start and gives null.
QQuickItem *FindVisible(QQuickItem *from, const std::function<bool(QQuickItem *)> &match)
{
    if (!from || !from->isVisible())
        return nullptr;
    if (match(from))
        return from;
    for (QQuickItem *child : from->childItems())
        if (QQuickItem *found = FindVisible(child, match))
            return found;
    return nullptr;
}

// The stream dialogs' combo boxes (the only items with fillHalfWidth) that are shown.
void ShownComboBoxes(QQuickItem *from, QList<QQuickItem *> &found)
{
    if (!from || !from->isVisible())
        return;
    // isValid asks whether the property exists, not whether it is true: a box with fillHalfWidth
    // false is collected too and gets the edge check. UnequalHalves sorts those out itself.
    if (from->property("fillHalfWidth").isValid())
        found << from;
    for (QQuickItem *child : from->childItems())
        ShownComboBoxes(child, found);
}

QString Describe(const QRectF &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The first pair of shown half-width boxes in one row whose widths differ, described; empty when none.
QString UnequalHalves(const QList<QQuickItem *> &boxes)
{
    // Boxes count as one row when they share a parent item. Each later box is measured against the
    // first of its row, not against its neighbour.
    QHash<QQuickItem *, QQuickItem *> firstOfRow;
    for (QQuickItem *box : boxes) {
        if (!box->property("fillHalfWidth").toBool())
            continue;
        // operator[] inserts a null pointer for a parent not met before, which marks this box as
        // the first of its row. The reference stays good because nothing else is inserted before
        // the next turn of the loop.
        QQuickItem *&first = firstOfRow[box->parentItem()];
        if (!first)
            first = box;
        else if (std::abs(first->width() - box->width()) > 1.0)
            return QStringLiteral("%1 %2 beside %3 %4")
                .arg(first->property("boxTitle").toString()).arg(first->width())
                .arg(box->property("boxTitle").toString()).arg(box->width());
    }
    return {};
}

} // namespace

// Lets the test data table carry a callable. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace that holds the alias.
Q_DECLARE_METATYPE(Show)

class TestStreamModalFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dialogFitsTheWindow_data();
    void dialogFitsTheWindow();
    void outputFormatRowIsSharedEqually();

private:
    // One window and one room serve all rows and both tests, so every test has to close the
    // dialogs it opened. Both stay null when initTestCase skips.
    std::shared_ptr<MainWindow> window;
    std::shared_ptr<LiveRoom> room;
};

void TestStreamModalFit::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::Testing::SetLatencyMs(0);
    window = MakeReady();
    QVERIFY(window);
    room = EnterRoom(*window);
}

void TestStreamModalFit::cleanupTestCase()
{
    // Qt Test runs this function also after initTestCase has skipped, when no window was made.
    if (window) {
        window->TerminateLiveRoom();
        window->close();
    }
    // The room handle is released before the window it was entered from, the reverse of how they
    // were obtained.
    room.reset();
    window.reset();
}

void TestStreamModalFit::dialogFitsTheWindow_data()
{
    // Each row brings its own call, since the dialogs are opened by different methods with
    // different arguments; "frame" is the object name under which the popup is then found.
    QTest::addColumn<Show>("show");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QSize>("size");

    const QList<std::tuple<const char *, Show, const char *>> dialogs{
        {"device", [](RoomDialogs &r) { r.ShowDeviceStreamModal(0); }, "deviceStreamModal"},
        {"Elgato", [](RoomDialogs &r) { r.ShowDeviceStreamModal(1); }, "deviceStreamModal"},
        {"other devices", [](RoomDialogs &r) { r.ShowDeviceStreamModal(2); }, "deviceStreamModal"},
        {"DeckLink", [](RoomDialogs &r) { r.ShowDeckLinkStreamModal(); }, "deckLinkStreamModal"},
        {"DeckLink output", [](RoomDialogs &r) { r.ShowDeckLinkOutputModal("stream-1"); }, "deckLinkOutputStreamModal"},
        {"NDI", [](RoomDialogs &r) { r.ShowNDIStreamModal(); }, "ndiStreamModal"},
        {"file", [](RoomDialogs &r) { r.ShowFileStreamModal(Corvanta::StreamType::File, false, "", ""); },
         "fileStreamModal"},
        {"URL", [](RoomDialogs &r) { r.ShowFileStreamModal(Corvanta::StreamType::URL, false, "", ""); },
         "fileStreamModal"},
        {"editing application", [](RoomDialogs &r) { r.ShowLodestarStreamModal(1); }, "lodestarStreamModal"},
        {"screen share", [](RoomDialogs &r) { r.ShowScreenShareModal(); }, "screenshareModal"},
    };
    const QList<std::pair<const char *, QSize>> sizes{
        {"1920x1080", {1920, 1080}}, {"1280x720", {1280, 720}}, {"half width", {960, 1080}}};
    // Ten dialogs at three sizes make thirty rows, named like "NDI at 1280x720". addRow is used
    // because it formats the name.
    for (const auto &[name, show, frame] : dialogs)
        for (const auto &[sizeName, size] : sizes)
            QTest::addRow("%s at %s", name, sizeName) << show << QString::fromLatin1(frame) << size;
}

void TestStreamModalFit::dialogFitsTheWindow()
{
    QFETCH(Show, show);
    QFETCH(QString, frame);
    QFETCH(QSize, size);
    QQuickItem *root = Root(*window);
    QVERIFY(root);
    window->resize(size);
    // The scene follows a window resize with a delay. Without this wait the dialog could be
    // measured in the size of the row before.
    QTRY_COMPARE(root->size(), QSizeF(size));

    show(room->GetDialogs());
    // A popup is a QObject and not an item, so its card has to be read from the contentItem
    // property below.
    QObject *popup = root->findChild<QObject *>(frame, Qt::FindChildrenRecursively);
    QVERIFY(popup);
    // "opened" turns true when the enter transition has ended; before that the card may still be
    // moving or scaled.
    QTRY_VERIFY(popup->property("opened").toBool());
    auto *card = popup->property("contentItem").value<QQuickItem *>();
    QVERIFY(card);
    // Guarded, because the dialog is expected to be deleted at the end of this test and the
    // pointer must then read as null.
    QPointer<QQuickItem> dialog = qobject_cast<QQuickItem *>(popup->parent());

    // The layouts settle over a few frames; what counts is where they come to rest.
    const QRectF inWindow(QPointF(0, 0), QSizeF(size));
    // contains accepts touching edges: at 1280 x 720 a card of exactly 0,0 1280x720 passes, one
    // that starts at -1 does not.
    QTRY_VERIFY2(inWindow.contains(SceneRect(*card)), qPrintable(Describe(SceneRect(*card))));
    QQuickItem *start = FindVisible(card, [](QQuickItem *item) { return item->property("buttonText") == "START"; });
    QVERIFY(start);
    QVERIFY2(inWindow.contains(SceneRect(*start)), qPrintable(Describe(SceneRect(*start))));

    // A field lies wholly inside the area that clips it (its settings column), borders included.
    QQuickItem *body = card->findChild<QQuickItem *>("modalBodyArea");
    QVERIFY(body);
    QList<QQuickItem *> boxes;
    ShownComboBoxes(body, boxes);
    for (QQuickItem *box : boxes) {
        // Climbs to the nearest ancestor that clips. When there is none up to the root, the body
        // area itself is the limit.
        QQuickItem *clipping = box->parentItem();
        while (clipping && !clipping->clip())
            clipping = clipping->parentItem();
        const QRectF area = SceneRect(clipping ? *clipping : *body);
        const QRectF boxRect = SceneRect(*box);
        // Half a pixel of slack absorbs fractional layout positions: with an area ending at 500, a
        // box ending at 500.4 passes and one at 500.6 fails. Top and bottom are not compared.
        QVERIFY2(boxRect.left() >= area.left() - 0.5 && boxRect.right() <= area.right() + 0.5,
                 qPrintable(box->property("boxTitle").toString() + ": " + Describe(boxRect) + " in "
                            + Describe(area)));
    }
    // Polled, since the widths of a row can still be changing. One pixel of difference is allowed,
    // so 195 beside 196 is equal and 195 beside 197 is reported.
    QTRY_VERIFY2(UnequalHalves(boxes).isEmpty(), qPrintable(UnequalHalves(boxes)));

    room->GetDialogs().CloseAllDialogs();
    // Several rows use the same object name, such as "deviceStreamModal" three times running.
    // Waiting for the deletion keeps the next row's findChild from returning this dialog.
    QTRY_VERIFY(dialog.isNull());
}

// The read-only pixel format and the range box each take half of their row, so that the format reads
// whole.
void TestStreamModalFit::outputFormatRowIsSharedEqually()
{
    QQuickItem *root = Root(*window);
    window->resize(1280, 720);
    QTRY_COMPARE(root->size(), QSizeF(1280, 720));
    room->GetDialogs().ShowDeckLinkOutputModal("stream-1");
    QQuickItem *format = nullptr;
    QQuickItem *range = nullptr;
    // The lookup is repeated inside the polled condition, so a box that is created after the call
    // returns is still found.
    QTRY_VERIFY((format = root->findChild<QQuickItem *>("outputPixelFormatBox")) != nullptr);
    QTRY_VERIFY((range = root->findChild<QQuickItem *>("outputRangeComboBox")) != nullptr);
    // Two boxes not laid out yet would both be 0 wide and pass the comparison below; a real width
    // has to be there first.
    QTRY_VERIFY(range->width() > 200);
    QTRY_VERIFY2(std::abs(format->width() - range->width()) <= 1.0,
                 qPrintable(QStringLiteral("%1 beside %2").arg(format->width()).arg(range->width())));
    auto *text = root->findChild<QQuickItem *>("outputPixelFormatText");
    QVERIFY(text);
    // An empty text is never truncated, so the check that follows means something only once the
    // format has arrived.
    QTRY_VERIFY(!text->property("text").toString().isEmpty());
    QVERIFY(!text->property("truncated").toBool());
    room->GetDialogs().CloseAllDialogs();
}

QTEST_MAIN(TestStreamModalFit)

#include "tst_streammodalfit.moc"
