/*
 * Exercises a drawing tool panel against a room and the saved configuration, comparing all three
 * after each step. SetStreamRoom() binds the panel and loads the saved tools; from then on an edit
 * on the panel goes to the room's tool state and into the configuration. The configuration is
 * state shared by the tests, so saved values are placed before the bind and wiped again between
 * tests. Signal spies created before the bind count what loading announces, while those created
 * after it count only later changes.
 */
#include "DrawingsRoomFixture.h"

#include "components/DrawSidePanel/DrawSidePanelController.h"
#include "room/Drawings/DrawingsShape.h"
#include "room/Drawings/DrawingsRectangle.h"

#include "Corvanta/Configuration.h"
#include "SettingsKeys.h"

#include <QSignalSpy>
#include <QTest>

namespace Config = Corvanta::Configuration;

class tst_DrawSidePanelController : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row, so a value saved
    // by one row can't satisfy the HasProperty() or GetProperty checks of the next.
    void init() { Config::ResetForTesting(); }
    void doesNothingUntilBound();
    void bindingShowsTheSavedTools();
    void changesAreHandedToTheRoomAndSaved_data();
    void changesAreHandedToTheRoomAndSaved();
    void openedTurnsDrawingOnOnce();
    void clickShapeKeepsTheLastComplexShape_data();
    void clickShapeKeepsTheLastComplexShape();
    void remoteControlClosesAnOpenPanel();
    void followsTheRoomsAccess();
    void clearAllReachesTheRoom();
    void outlivesItsRoom();
};

// Without a room, tool edits are dropped rather than queued: the width of 5 reads back as 0 and no
// key is written. The opened flag is the exception, as it is stored but not announced. The font
// list doesn't depend on a room.
void tst_DrawSidePanelController::doesNothingUntilBound()
{
    DrawSidePanelController panel;
    QSignalSpy opened(&panel, &DrawSidePanelController::OpenedChanged);
    panel.setDrawWidth(5);
    QCOMPARE(panel.GetPencilWidth(), 0);
    panel.SetOpened(true);
    QVERIFY(panel.IsOpened());
    QCOMPARE(opened.count(), 0);
    panel.clearAll();
    QVERIFY(!panel.GetRoomAccess());
    QCOMPARE(panel.GetFonts().size(), 17);
    QCOMPARE(panel.GetFonts().first(), QStringLiteral("Arial"));
    QCOMPARE(panel.GetFonts().last(), QStringLiteral("Verdana"));
    QVERIFY(!Config::HasProperty(Corvanta::Settings::DrawingsPencilStrokeWidth));
}

void tst_DrawSidePanelController::bindingShowsTheSavedTools()
{
    // Both values must be saved before SetStreamRoom(), because the bind is the moment the panel
    // is expected to pick them up.
    Config::SetPropertyInt(Corvanta::Settings::DrawingsComplexSelectedShape, int(DrawingsShapeType::Circle));
    // The fraction separates truncating from rounding: 14.9 must read back as 14, where rounding
    // would give 15.
    Config::SetPropertyDouble(Corvanta::Settings::DrawingsPencilStrokeWidth, 14.9);
    DrawingsRoomFixture fixture(true);
    DrawSidePanelController panel;
    QSignalSpy complexShape(&panel, &DrawSidePanelController::ComplexShapeChanged);
    QSignalSpy roomAccess(&panel, &DrawSidePanelController::RoomAccessChanged);
    panel.SetStreamRoom(fixture.room);

    QCOMPARE(panel.GetComplexShapeSelected(), DrawingsShapeType::Circle);
    QCOMPARE(panel.GetPencilWidth(), 14); // truncated toward zero
    // Nothing was saved for the tools from here down to the secondary colour, so these are the
    // defaults that a bind supplies.
    QCOMPARE(panel.GetShapeWidth(), 10);
    QCOMPARE(panel.GetFontName(), QStringLiteral("Arial"));
    QCOMPARE(panel.GetFontSize(), 32.0f);
    QCOMPARE(panel.GetPrimaryColor(), QColor(0x5C, 0x41, 0xFF));
    QCOMPARE(panel.GetSecondaryColor(), QColor(Qt::white));
    // The spies were attached before the bind, so each count of one is the announcement made by
    // the bind itself.
    QCOMPARE(complexShape.count(), 1);
    QCOMPARE(roomAccess.count(), 1);
    // This compares pointers: the panel must return the very object the room holds, not an equal
    // copy.
    QCOMPARE(panel.GetRoomAccess(), fixture.room->GetDetails().GetRoomAccess().get());
    // Loading is not a change: the room's copy stays as it was until the user edits something.
    QVERIFY(!Config::HasProperty(Corvanta::Settings::DrawingsFontSize));
}

// Each row names a change, the last part of its configuration key, the number expected there and
// the one signal it may raise. An empty signal means the change must stay silent. The font row's
// 0.0 is a filler, since that row is compared as a string.
void tst_DrawSidePanelController::changesAreHandedToTheRoomAndSaved_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("saved");
    QTest::addColumn<QByteArray>("signal");
    // The widths change silently: the sliders bind to them and write twice their position.
    QTest::newRow("shape width") << "shapeWidth" << "ShapeStrokeWidth" << 7.0 << QByteArray();
    QTest::newRow("pen width") << "pencilWidth" << "PencilStrokeWidth" << 14.0 << QByteArray();
    QTest::newRow("eraser width") << "eraserWidth" << "EraserStrokeWidth" << 40.0 << QByteArray();
    QTest::newRow("font size") << "fontSize" << "FontSize" << 24.0 << QByteArray("FontSizeChanged()");
    QTest::newRow("bold") << "bold" << "UseBoldFont" << 1.0 << QByteArray("IsFontBoldChanged()");
    QTest::newRow("italic") << "italic" << "UseItalicizedFont" << 1.0 << QByteArray("IsFontItalicizedChanged()");
    QTest::newRow("font") << "font" << "FontFamilyName" << 0.0 << QByteArray("FontNameChanged()");
    // Colours are saved as 32-bit ARGB, so an opaque (0xDA, 0x70, 0xD6) becomes 0xFFDA70D6. A
    // double holds every 32-bit integer exactly, so the column type loses nothing.
    QTest::newRow("primary") << "primary" << "PrimaryColor" << double(0xFFDA70D6u)
                             << QByteArray("PrimaryColorChanged()");
    // The same colour again is still a change: it is saved and announced.
    QTest::newRow("same secondary") << "secondary" << "SecondaryColor" << double(0xFFFFFFFFu)
                                    << QByteArray("SecondaryColorChanged()");
}

void tst_DrawSidePanelController::changesAreHandedToTheRoomAndSaved()
{
    QFETCH(QString, change);
    QFETCH(QString, key);
    QFETCH(double, saved);
    QFETCH(QByteArray, signal);
    DrawingsRoomFixture fixture;
    DrawSidePanelController panel;
    panel.SetStreamRoom(fixture.room);
    // The spies are created after the bind, otherwise the signals raised by loading would be
    // counted as part of the change.
    QList<QSignalSpy *> spies;
    const QMetaObject *meta = panel.metaObject();
    int announced = 0;
    // Starting at methodOffset() skips the methods inherited from the base classes and spies on
    // each signal the controller itself declares, so a signal added later is covered without
    // touching this test.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // QSignalSpy's string constructor expects what SIGNAL() produces, a signature with a
        // leading code digit, so the digit is put in front by hand. The spy's signal() returns the
        // signature without it, which is why the rows are written without a digit.
        if (method.methodType() == QMetaMethod::Signal)
            spies.append(new QSignalSpy(&panel, QByteArray(QByteArray::number(QSIGNAL_CODE) + method.methodSignature()).constData()));
    }

    const std::string fullKey = "DrawingsToolState." + key.toStdString();
    if (change == "shapeWidth")
        panel.setShapeWidth(7);
    else if (change == "pencilWidth")
        panel.setDrawWidth(14);
    else if (change == "eraserWidth")
        panel.setEraserWidth(40);
    else if (change == "fontSize")
        panel.setFontSize(24);
    else if (change == "bold")
        panel.useBoldFont(true);
    else if (change == "italic")
        panel.useItalicizedFont(true);
    else if (change == "font")
        panel.setFontFamily(QStringLiteral("Georgia"));
    else if (change == "primary")
        panel.SetPrimaryColor(QColor(0xDA, 0x70, 0xD6));
    else if (change == "secondary")
        panel.SetSecondaryColor(QColor(Qt::white));

    // Each value is read back with the getter of its own type. The fallbacks differ from the
    // expected values, so a key that was never written fails: the shape width row would read 0
    // instead of 7.
    if (change == "font")
        QCOMPARE(Config::GetPropertyString(fullKey, {}), std::string("Georgia"));
    else if (change == "bold" || change == "italic")
        QCOMPARE(Config::GetPropertyBool(fullKey, false), saved != 0);
    else if (change == "primary" || change == "secondary")
        QCOMPARE(double(Config::GetPropertyUint32(fullKey, 0)), saved);
    else
        QCOMPARE(Config::GetPropertyDouble(fullKey, 0), saved);
    // Every change rewrites the whole state, and the room's copy is the panel's.
    QVERIFY(Config::HasProperty(Corvanta::Settings::DrawingsEraserStrokeWidth));
    const DrawingsToolState roomTools = fixture.room->GetDrawings().GetToolState();
    // These two fields are checked in every row, which also shows that a change leaves its
    // neighbours alone: the bold row must still find 32 and 10.
    QCOMPARE(roomTools.fontSize, change == "fontSize" ? 24.0 : 32.0);
    QCOMPARE(roomTools.shapeStrokeWidth, change == "shapeWidth" ? 7.0 : 10.0);

    for (QSignalSpy *spy : spies) {
        const bool expected = spy->signal() == signal;
        QVERIFY2(spy->count() == (expected ? 1 : 0), spy->signal().constData());
        announced += spy->count();
    }
    // The loop alone would pass if a row named a signal that doesn't exist, because no spy would
    // match and all counts would be 0. The total catches that, as it would be 0 where 1 is
    // expected.
    QCOMPARE(announced, signal.isEmpty() ? 0 : 1);
    qDeleteAll(spies);
}

void tst_DrawSidePanelController::openedTurnsDrawingOnOnce()
{
    DrawingsRoomFixture fixture;
    DrawSidePanelController panel;
    panel.SetStreamRoom(fixture.room);
    QSignalSpy opened(&panel, &DrawSidePanelController::OpenedChanged);
    QSignalSpy enabled(fixture.room.get(), &StreamRoom::DrawingsEnabledChanged);

    // Opening does three things at once: it announces the panel, enables drawing in the room and
    // saves the tool state.
    panel.SetOpened(true);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(enabled.count(), 1);
    QVERIFY(fixture.room->GetDrawings().IsEnabled());
    QVERIFY(Config::HasProperty(Corvanta::Settings::DrawingsPencilStrokeWidth));

    // Wiping the configuration makes a second save visible. Opening an already open panel must do
    // nothing, so the key has to stay absent.
    Config::ResetForTesting();
    panel.SetOpened(true);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(enabled.count(), 1);
    QVERIFY(!Config::HasProperty(Corvanta::Settings::DrawingsPencilStrokeWidth));

    panel.SetOpened(false);
    QCOMPARE(opened.count(), 2);
    QVERIFY(!fixture.room->GetDrawings().IsEnabled());
}

// The second column tells whether the shape also becomes the remembered complex shape. Arrow has
// no row because the test preloads it, and a click on it would look the same whether the old value
// was kept or replaced.
void tst_DrawSidePanelController::clickShapeKeepsTheLastComplexShape_data()
{
    QTest::addColumn<DrawingsShapeType>("shape");
    QTest::addColumn<bool>("complex");
    QTest::newRow("pencil") << DrawingsShapeType::DrawingsLinePath << false;
    QTest::newRow("line") << DrawingsShapeType::DrawingsLine << true;
    QTest::newRow("circle") << DrawingsShapeType::Circle << true;
    QTest::newRow("square") << DrawingsShapeType::Square << true;
    QTest::newRow("text") << DrawingsShapeType::Text << false;
    QTest::newRow("eraser") << DrawingsShapeType::DrawingsErasedLinePath << false;
}

void tst_DrawSidePanelController::clickShapeKeepsTheLastComplexShape()
{
    QFETCH(DrawingsShapeType, shape);
    QFETCH(bool, complex);
    Config::SetPropertyInt(Corvanta::Settings::DrawingsComplexSelectedShape, int(DrawingsShapeType::Arrow));
    DrawingsRoomFixture fixture;
    DrawSidePanelController panel;
    panel.SetStreamRoom(fixture.room);
    QSignalSpy complexShape(&panel, &DrawSidePanelController::ComplexShapeChanged);
    // The preloaded Arrow has already been taken in by the bind. Removing it from the
    // configuration means the final check can only find a value that clickShape() wrote itself;
    // the fallback of -1 marks a missing key.
    Config::ResetForTesting();

    panel.clickShape(shape);
    // For the text row the selected shape becomes Text while the complex one stays Arrow, without
    // a signal. For the circle row both become Circle and one signal is raised.
    const DrawingsShapeType expectedComplex = complex ? shape : DrawingsShapeType::Arrow;
    QCOMPARE(complexShape.count(), complex ? 1 : 0);
    QCOMPARE(panel.GetComplexShapeSelected(), expectedComplex);
    QCOMPARE(fixture.room->GetDrawings().GetToolState().selectedShape, shape);
    QCOMPARE(fixture.room->GetDrawings().GetToolState().complexSelectedShape, expectedComplex);
    QCOMPARE(Config::GetPropertyInt(Corvanta::Settings::DrawingsComplexSelectedShape, -1), int(expectedComplex));
}

void tst_DrawSidePanelController::remoteControlClosesAnOpenPanel()
{
    DrawingsRoomFixture fixture;
    DrawSidePanelController panel;
    panel.SetStreamRoom(fixture.room);
    QSignalSpy opened(&panel, &DrawSidePanelController::OpenedChanged);
    QSignalSpy enabled(fixture.room.get(), &StreamRoom::DrawingsEnabledChanged);

    // With the panel closed, the start of remote control must be a no-op, with neither a second
    // close nor a change to the drawing state announced.
    emit fixture.room->RemoteAppControlStarted();
    QCOMPARE(opened.count(), 0);
    QCOMPARE(enabled.count(), 0);

    panel.SetOpened(true);
    emit fixture.room->RemoteAppControlStarted();
    QVERIFY(!panel.IsOpened());
    // Both counts are 2 because opening and the forced closing each announce once.
    QCOMPARE(opened.count(), 2);
    QCOMPARE(enabled.count(), 2);
    QVERIFY(!fixture.room->GetDrawings().GetToolState().enabled);
}

void tst_DrawSidePanelController::followsTheRoomsAccess()
{
    DrawingsRoomFixture fixture;
    DrawSidePanelController panel;
    panel.SetStreamRoom(fixture.room);
    QSignalSpy roomAccess(&panel, &DrawSidePanelController::RoomAccessChanged);

    fixture.room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(true, false)); // equal: the room ignores it
    QCOMPARE(roomAccess.count(), 0);
    // Only the second argument differs from the access set above, which is enough to count as a
    // change. The local shared pointer keeps the object alive for the pointer comparison below.
    auto withRight = std::make_shared<RoomAccess>(true, true);
    fixture.room->GetDetails().SetRoomAccess(withRight);
    QCOMPARE(roomAccess.count(), 1);
    QCOMPARE(panel.GetRoomAccess(), withRight.get());
    QVERIFY(panel.GetRoomAccess()->UserCanDeleteAllDrawings());
}

void tst_DrawSidePanelController::clearAllReachesTheRoom()
{
    DrawingsRoomFixture fixture;
    auto stream = fixture.AddStream(Corvanta::StreamType::Participant, "host", "cam");
    stream->AddShape("local", std::make_shared<DrawingsRectangle>(), true);
    DrawSidePanelController panel;
    panel.SetStreamRoom(fixture.room);

    panel.clearAll();
    QVERIFY(stream->GetShapesOf("local").empty());
    const auto sent = DrawingsRoomFixture::Sent();
    // Sent() is first read here, so the single message it returns must be the clear request:
    // adding the shape and binding the panel may not contribute another.
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent[0]["message"]["clearCanvas"].get<bool>(), true);
}

void tst_DrawSidePanelController::outlivesItsRoom()
{
    // The panel is declared outside the inner scope so that it survives the fixture, and it is
    // left open when the room goes away.
    DrawSidePanelController panel;
    QSignalSpy primary(&panel, &DrawSidePanelController::PrimaryColorChanged);
    {
        DrawingsRoomFixture fixture;
        panel.SetStreamRoom(fixture.room);
        panel.SetOpened(true);
    }
    // Binding may already have announced the colour, so the count is taken as a baseline instead
    // of assuming zero.
    const int announced = primary.count();
    // After the room is gone, edits are dropped as they are before a bind: red is neither stored
    // nor announced, and the other two calls must simply return.
    panel.SetPrimaryColor(Qt::red);
    panel.clickShape(DrawingsShapeType::Circle);
    panel.clearAll();
    QCOMPARE(primary.count(), announced);
    QCOMPARE(panel.GetPrimaryColor(), QColor(0x5C, 0x41, 0xFF)); // the last loaded value stays readable
    QVERIFY(!panel.GetRoomAccess());
}

// The test class is declared in a .cpp file, so the moc output has to be included after it for the
// Q_OBJECT code to be compiled in.
QTEST_MAIN(tst_DrawSidePanelController)
#include "tst_drawsidepanelcontroller.moc"
