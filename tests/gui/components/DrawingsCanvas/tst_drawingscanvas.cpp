/*
 * Drives the drawing canvas with synthetic mouse and key events and with room messages from a
 * peer, then checks three results: the JSON records sent, the shapes the stream holds and the
 * pixels of the grabbed window. Before a test, a room, a stream, a window and a canvas are built,
 * and a tool state is pushed to the room's drawings, from where the canvas takes its mode and
 * colours. Layer tests repaint the same shapes onto one full-size image and compare it with the
 * window pixel by pixel, so that a layer placed too tightly shows up. Layers may change only after
 * events have run, hence the polling checks.
 */
#include "DrawingsRoomFixture.h"

#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "components/DrawingsCanvas/DrawingsPlacement.h"
#include "modules/Renderer/SceneDrawnAreas.h"
#include "room/Drawings/DrawingsErasedLinePath.h"
#include "room/Drawings/DrawingsShape.h"
#include "room/Drawings/DrawingsTextBox.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Corvanta/TestPatternSource.h"

#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QLineF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The canvas over a 1920 × 1080 video in a 640 × 480 item, fitted (mode 0): the video, and with it
// the 1280 × 720 reference space, lies at y 60 to 420, half the reference scale.
class tst_DrawingsCanvas : public QObject {
    Q_OBJECT
public:
    // Runs before the application object exists, which is early enough for Qt Quick to pick its
    // software renderer; the pixel checks then need no GPU.
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    // Qt Test runs init before and cleanup after a test function, and around each row of a
    // data-driven one, so a row never sees shapes or tool settings left by the row before.
    void init();
    void cleanup();
    void drawsARectangleThroughTheReferenceSpace();
    void layersLieOnlyWhereTheShapesPaint_data();
    void layersLieOnlyWhereTheShapesPaint();
    void layersFollowTheStrokesAsTheyChange();
    void ignoresPressesOutsideTheVideoAndWithoutDrawingMode();
    void dragsAfterPlacingAText_data();
    void dragsAfterPlacingAText();
    void paintsEveryAuthorOnItsOwnLayer();
    void paintsEveryShapeKindOverTheVideo();

private:
    // Returns a complete tool state with drawing switched on; a test that wants it off changes the
    // copy before handing it to the room.
    DrawingsToolState Tools(DrawingsShapeType shape);
    // Every shape kind, from the host, as the demo room's script sends them.
    void ReceiveHostDrawings();
    // Renders the window after pending events have run, so the picture shows the current shapes.
    QImage Grab();
    // The host sends one shape record.
    void ReceiveHostShape(const std::string &record);
    // Collects from the window's content item, thus over the whole scene. Without strokes the
    // region is empty: neither the window's colour nor the bare canvas counts as drawn.
    QRegion Drawn() const { return SceneDrawnAreas::Collect(window->contentItem(), 1).GetRegion(); }
    // The canvas as a layer over the whole of it would paint every author's shapes, in the layers'
    // order, over the window's colour.
    QImage PaintedOverTheWholeCanvas() const;
    // The window shows every pixel of that painting, and the scene draws wherever one is painted.
    void VerifyNothingIsCut();

    std::unique_ptr<DrawingsRoomFixture> fixture;
    std::shared_ptr<StreamItem> stream;
    // Declared before the window and kept across the tests, so the engine outlives the canvas that
    // is created from it.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    // Owned by the test, not by the window, and deleted in cleanup.
    DrawingsCanvasController *canvas = nullptr;
};

void tst_DrawingsCanvas::init()
{
    // Comes first, so that no setting left by an earlier test is in place when the room and the
    // tool state are built.
    Corvanta::Configuration::ResetForTesting();
    fixture = std::make_unique<DrawingsRoomFixture>();
    stream = fixture->AddStream(Corvanta::StreamType::Participant, "host", "cam");
    fixture->room->GetDrawings().SetToolState(Tools(DrawingsShapeType::Square), false);

    engine.addImportPath(QStringLiteral("qrc:/corvanta"));
    window = std::make_unique<QQuickWindow>();
    window->resize(640, 480);
    window->setColor(QColor(40, 40, 40));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/corvanta/gui/components/DrawingsCanvas/DrawingsCanvas.qml")));
    canvas = qobject_cast<DrawingsCanvasController *>(component.create());
    QVERIFY2(canvas, qPrintable(component.errorString()));
    // Sets only the visual parent. The window shows the canvas but does not own it.
    canvas->setParentItem(window->contentItem());
    canvas->setSize(QSizeF(640, 480));
    canvas->SetVideoScaleMode(0);
    canvas->SetStream(stream);
    window->show();
    // Grabs and active focus need a window that is really on show, so the tests start only once it
    // is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void tst_DrawingsCanvas::cleanup()
{
    // Goes first, while the window that shows the canvas and the stream it was given still exist.
    // Resetting the window would not delete the canvas, as a visual parent does not own its
    // children.
    delete canvas;
    window.reset();
    stream.reset();
    fixture.reset();
}

DrawingsToolState tst_DrawingsCanvas::Tools(DrawingsShapeType shape)
{
    DrawingsToolState tools;
    // Load fills the whole state; the assignments after it pin the values the tests rely on,
    // whatever Load found. Red is the outline and green the fill in the pixel checks.
    DrawingsToolState::Load(tools);
    tools.enabled = true;
    tools.selectedShape = shape;
    tools.primaryColor = QColor(Qt::red);
    tools.secondaryColor = QColor(Qt::green);
    tools.eraserStrokeWidth = 40;
    return tools;
}

void tst_DrawingsCanvas::ReceiveHostDrawings()
{
    QFile file(QStringLiteral(DRAWINGS_SCRIPT));
    // A failing check leaves only this helper. The test is marked as failed, but its caller goes
    // on with the next statement.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto script = nlohmann::json::parse(file.readAll().toStdString());
    // Steps are delivered in the script's order, which matters because later strokes, such as an
    // eraser's, act on what was painted before.
    for (const auto &step : script["draw"])
        fixture->Receive("host", step["message"].dump());
}

QImage tst_DrawingsCanvas::Grab()
{
    // Lets queued updates reach the layers before the frame is rendered.
    QCoreApplication::processEvents();
    QImage image = window->grabWindow();
    // Each grab writes to the same file name, so the picture that remains is the last one grabbed
    // in the run.
    if (qEnvironmentVariableIsSet("DRAWINGS_SCREENSHOT"))
        image.save(qEnvironmentVariable("DRAWINGS_SCREENSHOT"));
    return image;
}

void tst_DrawingsCanvas::ReceiveHostShape(const std::string &record)
{
    // The stream id carries the user and stream names given to AddStream in init. Both clear flags
    // stay false, so repeated calls add shapes instead of replacing them; the record must be valid
    // JSON, as parse throws otherwise.
    nlohmann::json message = {{"type", "draw-canvas-broadcast"},
                              {"streamId", "0:host:cam"},
                              {"streamType", "basic"},
                              {"message",
                               {{"clearAllCanvas", false},
                                {"clearCanvas", false},
                                {"shapes", nlohmann::json::array({nlohmann::json::parse(record)})}}}};
    fixture->Receive("host", message.dump());
}

QImage tst_DrawingsCanvas::PaintedOverTheWholeCanvas() const
{
    // Follows the canvas's present size, so after a resize to 320 × 240 only that part of the
    // window is compared. The canvas sits at the window's origin, hence image and window
    // coordinates agree.
    const QRectF bounds(0, 0, canvas->width(), canvas->height());
    QImage image(bounds.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(window->color());
    QList<QQuickItem *> layers = canvas->childItems();
    // Qt Quick paints siblings by rising z and, for equal z, in child order. The stable sort keeps
    // that second rule.
    std::stable_sort(layers.begin(), layers.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    const auto placement = DrawingsPlacement::Compute(*stream, bounds, canvas->GetVideoScaleMode());
    for (QQuickItem *layer : layers) {
        // The layers do not tell their author here, so z stands in for it: above 0 is the local
        // user, anything else the host. A test with another peer would need a different mapping.
        const std::string author = layer->z() > 0 ? "local" : "host";
        // A copy, so the shape in progress can be appended below without changing the stream's
        // list. That shape joins the stream only when it is finished, yet its layer already shows
        // it.
        auto shapes = stream->GetShapesOf(author);
        if (author == "local" && canvas->GetCurrentShape())
            shapes.push_back(canvas->GetCurrentShape());
        // Each author gets a transparent image of their own. Painted straight onto the common
        // image, an eraser stroke would also wipe the background and the other author's shapes.
        QImage own(image.size(), QImage::Format_ARGB32_Premultiplied);
        own.fill(Qt::transparent);
        QPainter painter(&own);
        placement.SetUpPainter(&painter);
        for (const auto &shape : shapes)
            shape->Paint(&painter);
        // The painter has to let go of the image before it is drawn onto the common one.
        painter.end();
        QPainter(&image).drawImage(0, 0, own);
    }
    return image;
}

void tst_DrawingsCanvas::VerifyNothingIsCut()
{
    // The order matters: the expected picture comes from the shapes, the grab then runs pending
    // events, and the region is read last, so it belongs to the same scene state as the grabbed
    // frame.
    const QImage expected = PaintedOverTheWholeCanvas();
    const QImage shown = Grab().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRegion drawn = Drawn();
    const QRgb background = window->color().rgba();
    int painted = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const QRgb got = shown.pixel(x, y);
            // The largest difference of the three colour channels. Up to 3 is accepted for
            // rounding in blending: 43 instead of 40 passes, 44 fails.
            const int off = std::max({std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                                      std::abs(qBlue(want) - qBlue(got))});
            if (off > 3)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) shows %3 instead of %4")
                                     .arg(x).arg(y).arg(QColor(got).name(), QColor(want).name())));
            // Exact comparison works because the expected image was filled with this very colour.
            // A pixel the shapes left alone needs no layer over it.
            if (want == background)
                continue;
            ++painted;
            // Catches a region that is too small even where the colours happen to match, since the
            // scene's drawn area is used apart from the picture itself.
            if (!drawn.contains(QPoint(x, y)))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is painted where the scene draws nothing").arg(x).arg(y)));
        }
    }
    // Without this, an empty painting would pass every comparison above.
    QVERIFY(painted > 0);
}

void tst_DrawingsCanvas::drawsARectangleThroughTheReferenceSpace()
{
    QVERIFY(canvas->isVisible());
    // The press at (100, 110) becomes x = 100 * 2 = 200 and y = (110 - 60) * 2 = 100 in the
    // reference space. The release at (300, 210) becomes (600, 300), which gives the width of 400
    // and height of 200 expected below.
    canvas->mousePressed(100, 110, Qt::LeftButton);
    QVERIFY(canvas->GetCurrentShape());
    canvas->mouseMove(300, 210, Qt::LeftButton);
    canvas->mouseReleased(300, 210, Qt::LeftButton);
    QVERIFY(!canvas->GetCurrentShape());

    const auto sent = DrawingsRoomFixture::Sent();
    // One message for the whole drag: press and move keep the shape local until the release sends
    // it.
    QCOMPARE(sent.size(), size_t(1));
    const auto record = sent[0]["message"]["shapes"][0];
    QCOMPARE(record["controlId"].get<std::string>().size(), size_t(36));
    QCOMPARE(record["data"]["x"].get<double>(), 200.0);
    QCOMPARE(record["data"]["y"].get<double>(), 100.0);
    QCOMPARE(record["data"]["width"].get<double>(), 400.0);
    QCOMPARE(record["data"]["height"].get<double>(), 200.0);
    QCOMPARE(stream->GetShapesOf("local").size(), size_t(1));
    QTRY_VERIFY(canvas->CanUndo());

    const QImage image = Grab();
    // In the window the rectangle spans x 100 to 300 and y 110 to 210. This is its centre, in the
    // fill colour; the next point lies on the left edge, in the outline colour, and the last one
    // lies outside.
    QCOMPARE(image.pixelColor(200, 160), QColor(Qt::green));
    QCOMPARE(image.pixelColor(100, 160), QColor(Qt::red));
    QCOMPARE(image.pixelColor(50, 300), QColor(40, 40, 40));
}

// One shape from the host on the fitted 640 x 480 canvas (the video at y 60 to 420, half the
// reference scale): its layer covers what it paints, cut only by the canvas, and leaves `beside`
// (a point in the window) to the video.
void tst_DrawingsCanvas::layersLieOnlyWhereTheShapesPaint_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QPoint>("beside");

    // Window bounds are x 200 to 350 and y 160 to 260, plus the outline, so the layer must not
    // reach the point (500, 380).
    QTest::newRow("a rectangle in the middle")
        << QByteArray(R"({"className": "Rectangle", "controlId": "r", "data": {"x": 400, "y": 200, "width": 300,
            "height": 200, "fillColor": "#00FF0080", "strokeColor": "#FF0000FF", "strokeWidth": 6}})")
        << QPoint(500, 380);
    // The points run close to reference y 0, which is window y 60, so half of the pen's width
    // falls on the far side of the video's edge.
    QTest::newRow("a thick pen along the video's top edge")
        << QByteArray(R"({"className": "LinePath", "controlId": "p", "data": {"pointCoordinatePairs":
            [[0, 0], [400, 10], [900, -5], [1280, 0]], "pointSize": 70, "pointColor": "#0000FFFF"}})")
        << QPoint(320, 240);
    // The tip at x2 = 1270 lands at 635, five pixels from the canvas's right edge. Bounds taken
    // from the end points alone would miss both the stroke's width and the head.
    QTest::newRow("an arrow's head beside its shaft")
        << QByteArray(R"({"className": "Line", "controlId": "a", "data": {"x1": 700, "y1": 600, "x2": 1270,
            "y2": 600, "strokeWidth": 40, "color": "#FF0000FF", "dash": null, "endCapShapes": [null, "arrow"]}})")
        << QPoint(100, 400);
    QTest::newRow("a dashed line across the bottom")
        << QByteArray(R"({"className": "Line", "controlId": "d", "data": {"x1": 0, "y1": 720, "x2": 1280,
            "y2": 700, "strokeWidth": 30, "color": "#FF0000FF", "dash": [60, 120], "endCapShapes": [null, null]}})")
        << QPoint(320, 100);
    // A negative width puts the other side to the left of x: from 100 / 2 = 50 to (100 - 300) / 2
    // = -100. Bounds have to be normalised first and then cut at the canvas's edge.
    QTest::newRow("an ellipse past the left edge")
        << QByteArray(R"({"className": "Ellipse", "controlId": "e", "data": {"x": 100, "y": 300, "width": -300,
            "height": 200, "fillColor": "#00FF0080", "strokeColor": "#FF0000FF", "strokeWidth": 20}})")
        << QPoint(600, 100);
    // Starts at x 500 in the window and runs off its right side. Slanted glyphs and descenders may
    // paint outside the plain line box, which is where a layer sized by text metrics would cut.
    QTest::newRow("a leaning text over the right edge")
        << QByteArray(R"({"className": "Text", "controlId": "t", "data": {"x": 1000, "y": 300, "text":
            "Wide text\nand a jig", "color": "#E85C41FF", "font": "italic bold 60px DejaVu Sans"}})")
        << QPoint(100, 100);
}

void tst_DrawingsCanvas::layersLieOnlyWhereTheShapesPaint()
{
    QFETCH(QByteArray, record);
    QFETCH(QPoint, beside);
    QCOMPARE(Drawn(), QRegion());
    ReceiveHostShape(record.toStdString());
    QTRY_COMPARE(canvas->childItems().size(), 1);
    VerifyNothingIsCut();
    // The counterpart of the check before: a layer over the whole canvas would cut nothing either,
    // but would fail here.
    QVERIFY(!Drawn().contains(beside));
    // Maps the layer's first unit square to the canvas. A layer that followed the ellipse past the
    // left edge would start at a negative x and fail.
    QVERIFY(QRectF(0, 0, 640, 480).contains(canvas->childItems().first()->mapRectToItem(canvas, {0, 0, 1, 1})));
}

// The local user's shape in progress grows its layer, a resize moves every layer with the video, and
// removing strokes shrinks a layer or takes it away.
void tst_DrawingsCanvas::layersFollowTheStrokesAsTheyChange()
{
    ReceiveHostShape(R"({"className": "Rectangle", "controlId": "far", "data": {"x": 1000, "y": 500, "width": 200,
        "height": 150, "fillColor": "#00FF0080", "strokeColor": "#FF0000FF", "strokeWidth": 6}})");
    ReceiveHostShape(R"({"className": "Rectangle", "controlId": "near", "data": {"x": 1000, "y": 100, "width": 100,
        "height": 100, "fillColor": "#00FF0080", "strokeColor": "#FF0000FF", "strokeWidth": 6}})");
    // Two rectangles but one layer, as shapes share the layer of their author.
    QTRY_COMPARE(canvas->childItems().size(), 1);

    canvas->mousePressed(100, 110, Qt::LeftButton);
    canvas->mouseMove(200, 160, Qt::LeftButton);
    // Compared without polling: the layer for the shape in progress has to exist as soon as the
    // move returns.
    QCOMPARE(canvas->childItems().size(), 2);
    VerifyNothingIsCut();
    // The rectangle ends at (200, 160) so far. The same point must be covered once the next move
    // takes the corner to (300, 210).
    QVERIFY(!Drawn().contains(QPoint(280, 200)));
    canvas->mouseMove(300, 210, Qt::LeftButton);
    VerifyNothingIsCut();
    QVERIFY(Drawn().contains(QPoint(280, 200)));

    // Halved mid-stroke: the video, and every shape on it, at a quarter of the reference scale.
    canvas->setSize(QSizeF(320, 240));
    VerifyNothingIsCut();
    // The video is now 320 × 180 with its top at y 30, so the rectangle spans x 50 to 150 and y 55
    // to 105. The point was its centre before the resize and would still be covered by a layer
    // that had not moved.
    QVERIFY(!Drawn().contains(QPoint(200, 160)));
    // The same corner as before the resize: 150 * 4 = 600 and (105 - 30) * 4 = 300, so the
    // finished rectangle keeps its reference size.
    canvas->mouseReleased(150, 105, Qt::LeftButton);
    QTRY_VERIFY(!canvas->GetCurrentShape());
    canvas->setSize(QSizeF(640, 480));
    VerifyNothingIsCut();

    // The host takes the far rectangle back; then the local rectangle goes.
    nlohmann::json near = nlohmann::json::array({stream->GetShapesOf("host").back()->ToJson()});
    stream->ApplyShapeRecords("host", near, true);
    // Inside the far rectangle, which spans x 500 to 600 and y 310 to 385 in the window; the near
    // one ends at y 160.
    QTRY_VERIFY(!Drawn().contains(QPoint(550, 350)));
    VerifyNothingIsCut();
    QVERIFY(stream->RemoveShapesOf("local"));
    QTRY_COMPARE(canvas->childItems().size(), 1);
    VerifyNothingIsCut();
    QVERIFY(!Drawn().contains(QPoint(200, 160)));

    stream->ClearShapes();
    // The layer goes with its author's last shape instead of staying behind empty.
    QTRY_VERIFY(canvas->childItems().isEmpty());
    QCOMPARE(Drawn(), QRegion());
}

void tst_DrawingsCanvas::ignoresPressesOutsideTheVideoAndWithoutDrawingMode()
{
    canvas->mousePressed(320, 30, Qt::LeftButton); // the bar above the video
    QVERIFY(!canvas->GetCurrentShape());
    // The centre of the video, where a left press would start a shape, so here only the button can
    // be the reason for none.
    canvas->mousePressed(320, 240, Qt::RightButton);
    QVERIFY(!canvas->GetCurrentShape());
    auto tools = Tools(DrawingsShapeType::Square);
    tools.enabled = false;
    fixture->room->GetDrawings().SetToolState(tools, false);
    canvas->mousePressed(320, 240, Qt::LeftButton);
    QVERIFY(!canvas->GetCurrentShape());
    // Leaving drawing mode also switches off the canvas's actions, not just the presses.
    QVERIFY(!canvas->GetActionsEnabled());
}

// A text placed at (100, 110), that is (200, 100) in the reference space, then drags (item
// coordinates, a zero-length one is a click) with the tool chosen afterwards.
void tst_DrawingsCanvas::dragsAfterPlacingAText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<DrawingsShapeType>("tool");
    QTest::addColumn<QList<QLineF>>("drags");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QPointF>("textAt"); // where the text ends up, sent or still in progress

    const QLineF beside(300, 300, 400, 350);
    const QLineF onTheText(105, 115, 205, 165);
    // Adding a drag to a row means one more entry in the sent list if it draws. The text's record
    // comes first, because the press that starts the new shape commits the text.
    QTest::newRow("a square beside the text")
        << "Hi" << DrawingsShapeType::Square << QList{beside} << QStringList{"Text", "Rectangle"} << QPointF(200, 100);
    QTest::newRow("every later drag draws")
        << "Hi" << DrawingsShapeType::Square << QList{beside, beside.translated(-100, -40)}
        << QStringList{"Text", "Rectangle", "Rectangle"} << QPointF(200, 100);
    // Nothing is sent and nothing remains in progress, so the expected position is the default
    // point that the test also starts from.
    QTest::newRow("an empty text gives way unsent")
        << "" << DrawingsShapeType::Circle << QList{beside} << QStringList{"Ellipse"} << QPointF();
    // The expected corner is the drag's end in the reference space, 205 * 2 = 410 and (165 - 60) *
    // 2 = 210. The corner lands on the pointer itself; the five pixels between the old corner and
    // the press are not kept.
    QTest::newRow("a drag from the text moves it")
        << "Hi" << DrawingsShapeType::Square << QList{onTheText} << QStringList{} << QPointF(410, 210);
    QTest::newRow("the text tool leaves the text where it is")
        << "Hi" << DrawingsShapeType::Text << QList{beside} << QStringList{} << QPointF(200, 100);
    // The click at (300, 300) only commits. Had it also opened a new box, the text in progress
    // would be there and not at (200, 100).
    QTest::newRow("the text tool's second click beside it commits it")
        << "Hi" << DrawingsShapeType::Text << QList{beside, QLineF(300, 300, 300, 300)} << QStringList{"Text"}
        << QPointF(200, 100);
}

void tst_DrawingsCanvas::dragsAfterPlacingAText()
{
    QFETCH(QString, typed);
    QFETCH(DrawingsShapeType, tool);
    QFETCH(QList<QLineF>, drags);
    QFETCH(QStringList, sent);
    QFETCH(QPointF, textAt);

    fixture->room->GetDrawings().SetToolState(Tools(DrawingsShapeType::Text), false);
    canvas->mousePressed(100, 110, Qt::LeftButton);
    canvas->mouseReleased(100, 110, Qt::LeftButton);
    // Placing the text must give the canvas the keyboard, otherwise a user's typing would go
    // elsewhere. The events below are sent to it directly and would not reveal that.
    QVERIFY(canvas->hasActiveFocus());
    for (const QChar key : typed) {
        // The key code is left unknown, so the typed character can come only from the event's
        // text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(canvas, &press);
    }
    Grab(); // the box closes around its text

    // Changing the tool neither sends nor drops the text; what happens to it is decided by the
    // drags that follow.
    fixture->room->GetDrawings().SetToolState(Tools(tool), false);
    for (const QLineF &drag : drags) {
        canvas->mousePressed(drag.x1(), drag.y1(), Qt::LeftButton);
        // A halfway move makes the shape change more than once before the release. For a
        // zero-length line all four events fall on one point, which is a click.
        canvas->mouseMove((drag.x1() + drag.x2()) / 2, (drag.y1() + drag.y2()) / 2, Qt::LeftButton);
        canvas->mouseMove(drag.x2(), drag.y2(), Qt::LeftButton);
        canvas->mouseReleased(drag.x2(), drag.y2(), Qt::LeftButton);
    }

    QStringList classes;
    QPointF sentText;
    for (const auto &message : DrawingsRoomFixture::Sent()) {
        const auto &record = message["message"]["shapes"][0];
        classes << QString::fromStdString(record["className"].get<std::string>());
        if (record["className"] == "Text")
            sentText = QPointF(record["data"]["x"].get<double>(), record["data"]["y"].get<double>());
        if (record["className"] == "Rectangle" || record["className"] == "Ellipse") {
            // The newest class name is already in the list, so its count less one is the index of
            // its drag: the second Rectangle gives 2 - 1 = 1. This holds while a row draws one
            // kind of shape and every drag yields one.
            const QLineF drag = drags[classes.count(classes.last()) - 1];
            // Doubling is enough for x, as the bars lie only above and below the video; y would
            // also need the 60 pixels taken off.
            QCOMPARE(record["data"]["x"].get<double>(), drag.x1() * 2);
            QCOMPARE(record["data"]["width"].get<double>(), drag.dx() * 2);
        }
    }
    QCOMPARE(classes, sent);
    const auto inProgress = std::dynamic_pointer_cast<DrawingsTextBox>(canvas->GetCurrentShape());
    // The cast gives null when nothing, or something other than a text, is in progress; then the
    // position from the sent record counts.
    QCOMPARE(inProgress ? inProgress->GetRect().topLeft() : sentText, textAt);
    // A text still in progress is not among the stream's shapes, so the number matches the
    // messages sent.
    QCOMPARE(stream->GetShapesOf("local").size(), size_t(sent.size()));
}

void tst_DrawingsCanvas::paintsEveryAuthorOnItsOwnLayer()
{
    ReceiveHostDrawings();
    QTRY_COMPARE(canvas->childItems().size(), 1);

    // The local eraser clicks onto the host's rectangle: it clears nothing of the host's layer.
    fixture->room->GetDrawings().SetToolState(Tools(DrawingsShapeType::DrawingsErasedLinePath), false);
    canvas->mousePressed(60, 120, Qt::LeftButton);
    canvas->mouseReleased(60, 120, Qt::LeftButton);
    // The eraser stroke is a shape of the local user and therefore gets a second layer, although
    // it has nothing of its own to erase.
    QTRY_COMPARE(canvas->childItems().size(), 2);
    const QImage image = Grab();
    const QColor hostFill = image.pixelColor(60, 120);
    // Compares the clicked pixel with one ten pixels further right and down: an eraser reaching
    // the host's layer would make them differ.
    QVERIFY2(hostFill.red() > 120 && hostFill == image.pixelColor(70, 130), qPrintable(hostFill.name())); // half-white fill, not the background
    QCOMPARE(image.pixelColor(125, 265).red(), 232); // the line, in the host's colour
}

// Every kind of shape a peer can send, over a picture of the stand-in core's test pattern placed as the
// stream tile places its video (fitted). Set DRAWINGS_SCREENSHOT to a file name to keep the picture.
void tst_DrawingsCanvas::paintsEveryShapeKindOverTheVideo()
{
    Corvanta::TestPatternSettings settings;
    settings.width = 1920;
    settings.height = 1080;
    settings.pixelFormat = Corvanta::PixelFormat::RGB8;
    const auto frame = std::dynamic_pointer_cast<Corvanta::RGBFrameBuffer>(
        Corvanta::TestPatternSource(settings).MakeFrame(42));
    QVERIFY(frame);
    QTemporaryDir folder;
    const QString framePath = folder.filePath(QStringLiteral("frame.png"));
    // The image only wraps the frame's memory, so the frame has to stay alive until the file is
    // written.
    QVERIFY(QImage(frame->GetData(), frame->GetWidth(), frame->GetHeight(), frame->GetStride(), QImage::Format_RGBA8888)
                .save(framePath));
    QQmlComponent video(&engine);
    // Fitting with the aspect ratio kept puts the 1920 × 1080 picture at y 60 to 420, exactly
    // under the canvas's reference space.
    video.setData("import QtQuick\nImage { fillMode: Image.PreserveAspectFit; smooth: true }", QUrl());
    auto *picture = qobject_cast<QQuickItem *>(video.create());
    QVERIFY2(picture, qPrintable(video.errorString()));
    picture->setProperty("source", QUrl::fromLocalFile(framePath));
    picture->setSize(QSizeF(640, 480));
    picture->setParentItem(window->contentItem());
    // Below the canvas, so the layers blend over the picture.
    picture->setZ(-1);

    // The picture without any drawing is the yardstick for the pixels that must show the video
    // again.
    canvas->setVisible(false);
    const QImage videoOnly = Grab();
    canvas->setVisible(true);
    ReceiveHostDrawings();
    QTRY_COMPARE(canvas->childItems().size(), 1);
    const QImage image = Grab();
    // Has no owner but this test, and is no longer needed once both grabs are taken.
    delete picture;

    // Reference space 1280 × 720 at half scale, 60 px down: the pen stroke in blue where the eraser
    // did not pass, the video again where it crossed the pen, the text in the host's colour.
    int penPixels = 0;
    // Counts pure blue pixels within a box around the stroke. Smoothed edges are blends and do not
    // count, so the limit is far below the box's 110 * 70 = 7700 pixels.
    for (int x = 390; x < 500; ++x)
        for (int y = 95; y < 165; ++y)
            penPixels += image.pixelColor(x, y) == QColor(Qt::blue) ? 1 : 0;
    QVERIFY2(penPixels > 100, qPrintable(QString::number(penPixels)));
    // Must equal the video exactly: erasing makes the layer transparent there, it does not paint a
    // colour over the pen.
    QCOMPARE(image.pixelColor(431, 128), videoOnly.pixelColor(431, 128));
    QVERIFY(image.pixelColor(200, 150) != videoOnly.pixelColor(200, 150)); // the rectangle's veil
    // Counted in a box instead of tested at fixed points, since the place of single glyph pixels
    // depends on the font.
    int textPixels = 0;
    for (int x = 350; x < 460; ++x)
        for (int y = 260; y < 290; ++y)
            textPixels += image.pixelColor(x, y) == QColor(232, 92, 65) ? 1 : 0;
    QVERIFY2(textPixels > 50, qPrintable(QString::number(textPixels)));
}

// Supplies main and calls initMain first. The moc include after it is needed because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_MAIN(tst_DrawingsCanvas)
#include "tst_drawingscanvas.moc"
