/*
 * Loads a small QML tile with a canvas and its action row, draws on the canvas through the
 * controller and clicks the row's real buttons. What a click did is read back from the stream's
 * local shapes, the messages sent and the state of the buttons. Undo and redo act at once, while
 * deleting everything goes through a confirmation dialog that must lie over the tile. The view has
 * to be painted once before the canvas can place mouse input.
 */
#include "DrawingsRoomFixture.h"
#include "QmlViewFixture.h"

#include "components/DrawingsCanvas/DrawingsCanvasController.h"

#include "Corvanta/Configuration.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// A stream tile as the action row sees it: the canvas over the video and the row at its top.
static const QByteArray Host = QByteArrayLiteral(R"(
import QtQuick
import gui
Item {
    id: tile
    objectName: "tile"
    width: 640
    height: 480
    property alias overlayVisible: actions.overlayVisible
    DrawingsCanvas {
        id: canvas
        objectName: "canvas"
        anchors.fill: parent
        actionsEnabled: true
    }
    DrawingsCanvasActions {
        id: actions
        objectName: "actions"
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        controller: canvas
        streamContainer: tile
        overlayVisible: true
    }
}
)");

class tst_DrawingsCanvasActions : public QObject {
    Q_OBJECT
public:
    // Set before the application object exists, so the scene graph starts with the software
    // renderer.
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    void init();
    void cleanup();
    void showsWhatCanBeUndone();
    void deleteAllAsksFirst();

private:
    void DrawRectangle();
    // An item counts as enabled only if its ancestors are too, so a button in a disabled row reads
    // as disabled. The name must exist in the loaded scene, as the result is used unchecked.
    bool Enabled(const char *button) const { return view->Find(button)->isEnabled(); }

    std::unique_ptr<DrawingsRoomFixture> fixture;
    std::shared_ptr<StreamItem> stream;
    std::unique_ptr<QmlViewFixture> view;
    // Borrowed from the view, like the row below, and no longer valid once the view is reset.
    DrawingsCanvasController *canvas = nullptr;
    QQuickItem *actions = nullptr;
};

void tst_DrawingsCanvasActions::init()
{
    // Holds for the current test function only, hence the call in init. It comes before the QML is
    // loaded, so that a matching warning during loading fails the test as well.
    QTest::failOnWarning(QmlViewFixture::DocumentWarnings());
    Corvanta::Configuration::ResetForTesting();
    fixture = std::make_unique<DrawingsRoomFixture>();
    stream = fixture->AddStream(Corvanta::StreamType::Participant, "host", "cam");
    DrawingsToolState tools;
    DrawingsToolState::Load(tools);
    tools.enabled = true;
    tools.selectedShape = DrawingsShapeType::Square;
    fixture->room->GetDrawings().SetToolState(tools, false);

    view = std::make_unique<QmlViewFixture>();
    QVERIFY(view->Load(Host));
    canvas = view->Find<DrawingsCanvasController>("canvas");
    actions = view->Find("actions");
    QVERIFY(canvas && actions);
    canvas->SetVideoScaleMode(0);
    canvas->SetStream(stream);
    view->Grab(); // the first paint computes the input transform
}

void tst_DrawingsCanvasActions::cleanup()
{
    // The view goes first: it holds the canvas, which was given the stream, and the stream belongs
    // to the room in the fixture.
    view.reset();
    stream.reset();
    fixture.reset();
}

void tst_DrawingsCanvasActions::DrawRectangle()
{
    canvas->mousePressed(200, 200, Qt::LeftButton);
    canvas->mouseMove(300, 300, Qt::LeftButton);
    canvas->mouseReleased(300, 300, Qt::LeftButton);
    // The undo state may arrive only with later events. Callers check the buttons right after this
    // and rely on the wait.
    QTRY_VERIFY(canvas->CanUndo());
}

void tst_DrawingsCanvasActions::showsWhatCanBeUndone()
{
    QVERIFY(canvas->GetActionsEnabled());
    // The overlay is shown and actions are enabled, yet the row stays hidden as long as there is
    // nothing to undo or redo.
    QVERIFY(!actions->isVisible());

    DrawRectangle();
    QVERIFY(actions->isVisible());
    QVERIFY(Enabled("undoButton"));
    QVERIFY(!Enabled("redoButton"));
    QVERIFY(Enabled("deleteAllButton"));

    view->Click(view->Find("undoButton"));
    QTRY_VERIFY(!canvas->CanUndo());
    QVERIFY(stream->GetShapesOf("local").empty());
    // The drawing is gone, but the row must stay, or redo could not be reached.
    QVERIFY(actions->isVisible());
    QVERIFY(!Enabled("undoButton"));
    QVERIFY(Enabled("redoButton"));
    // With no local shape left there is nothing to delete, even though a redo is possible.
    QVERIFY(!Enabled("deleteAllButton"));

    view->Click(view->Find("redoButton"));
    QTRY_VERIFY(canvas->CanUndo());
    QCOMPARE(stream->GetShapesOf("local").size(), size_t(1));
    QVERIFY(Enabled("deleteAllButton"));

    // Hidden while the pointer is off the video, and while drawing is off.
    view->root->setProperty("overlayVisible", false);
    QVERIFY(!actions->isVisible());
    view->root->setProperty("overlayVisible", true);
    QVERIFY(actions->isVisible());
    // The overlay is visible again at this point, so only the canvas's own switch can hide the
    // row.
    canvas->SetActionsEnabled(false);
    QVERIFY(!actions->isVisible());
}

void tst_DrawingsCanvasActions::deleteAllAsksFirst()
{
    DrawRectangle();
    // Reading the messages also empties the list. The rectangle's message is dropped here, so what
    // is found later comes from the dialog alone.
    DrawingsRoomFixture::Sent();
    // Looked up as a plain object and read through properties, because the dialog is a popup and
    // not an item.
    QObject *modal = view->Find<QObject>("confirmationModal");
    QQuickItem *tile = view->root;
    QCOMPARE(modal->property("parent").value<QQuickItem *>(), tile);
    QCOMPARE(modal->property("description").toString(), QStringLiteral("Delete all your drawings?"));

    view->Click(view->Find("deleteAllButton"));
    QTRY_VERIFY(modal->property("opened").toBool());
    // Laid over the stream, not over the small button row.
    const auto *frame = modal->property("contentItem").value<QQuickItem *>();
    // The centre of the 640 × 480 tile is (320, 240). A dialog centred on the button row would
    // come out near the top; one pixel is allowed for rounding.
    const QPointF centre = frame->mapToItem(tile, QPointF(frame->width() / 2, frame->height() / 2));
    QVERIFY2(qAbs(centre.x() - 320) < 1 && qAbs(centre.y() - 240) < 1,
             qPrintable(QStringLiteral("%1, %2").arg(centre.x()).arg(centre.y())));
    QMetaObject::invokeMethod(modal, "cancel");
    // Waits for the dialog to be gone, since the next click has to reach the button beneath it.
    QTRY_VERIFY(!modal->property("visible").toBool());
    QCOMPARE(stream->GetShapesOf("local").size(), size_t(1));
    QVERIFY(DrawingsRoomFixture::Sent().empty());

    view->Click(view->Find("deleteAllButton"));
    QTRY_VERIFY(modal->property("opened").toBool());
    QMetaObject::invokeMethod(modal, "confirm");
    QTRY_VERIFY(!modal->property("visible").toBool());
    QVERIFY(stream->GetShapesOf("local").empty());
    const auto sent = DrawingsRoomFixture::Sent();
    // Deleting is one message with the clear flag, however many shapes there were.
    QCOMPARE(sent.size(), size_t(1));
    QVERIFY(sent[0]["message"]["clearCanvas"].get<bool>());
    // Clearing one's own drawing is itself undone by the undo button.
    QTRY_VERIFY(Enabled("undoButton"));
    // No shape remains, but the clearing can be undone, which keeps the row on show.
    QVERIFY(actions->isVisible());
}

QTEST_MAIN(tst_DrawingsCanvasActions)
#include "tst_drawingscanvasactions.moc"
