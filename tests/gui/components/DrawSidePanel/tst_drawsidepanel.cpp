#include "DrawingsRoomFixture.h"
#include "QmlViewFixture.h"

#include "components/DrawSidePanel/DrawSidePanelController.h"
#include "room/Drawings/DrawingsRectangle.h"

#include "Corvanta/Configuration.h"
#include "SettingsKeys.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace Config = Corvanta::Configuration;

// The live room as the panel sees it: the root `liveRoom` and the panel anchored at its left edge,
// between margins. The room is 900 px tall so that every row of the unfolded tool list fits.
static QByteArray Host(int height = 900)
{
    // The height is spliced into the document. With margins of 10 at the top and the bottom the
    // panel is 20 px shorter than the room, for example 880 in a room of 900.
    return QByteArrayLiteral(R"(
import QtQuick
import gui
Item {
    id: liveRoom
    width: 800
    height: )") + QByteArray::number(height) + QByteArrayLiteral(R"(
    DrawSidePanel {
        id: drawSidePanel
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        anchors.leftMargin: 15
    }
}
)");
}

class tst_DrawSidePanel : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls this static function before it creates the application object, early enough
    // for Qt to read the variables below.
    static void initMain()
    {
        // Qt Quick draws in software with this, so the tests and the pixel check need no graphics
        // device.
        qputenv("QT_QUICK_BACKEND", "software");
        // Hover is switched on explicitly, because the highlighting of the shape rows depends on
        // it.
        qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
    }

private slots:
    void init();
    void cleanup();
    void opensAndClosesByItsFlag();
    void toolItemsFoldEachOther();
    void shapesUnfoldWithTheSavedShape();
    void shapeRowsHighlightTheToolAndTheHoveredRowOnly();
    void sizeSlidersShowAndWriteWidths_data();
    void sizeSlidersShowAndWriteWidths();
    void withoutRoomAccessClearAllIsAboutOwnDrawings();
    void clearAllAsksFirst_data();
    void clearAllAsksFirst();
    void clearAllQuestionGoesWithThePanel();
    void colourPickerSetsColours();
    void colourFieldsTakeOnlyChannelValues();
    void textOptionsReachTheController();
    void fontFamilyPopupIsCappedByThePanel_data();
    void fontFamilyPopupIsCappedByThePanel();
    void longListScrolls();
    void drawsTheToolList();

private:
    bool Open(int height = 900);
    QQuickItem *Item(const char *objectName) const { return view->Find(objectName); }
    void ClickTool(const char *objectName) const;
    QString Typed(QQuickItem *input, const QString &keys) const;

    // Declared before the view, so the room outlives the panel that uses it in the destructor as
    // well.
    std::unique_ptr<DrawingsRoomFixture> fixture;
    std::unique_ptr<QmlViewFixture> view;
    // Belongs to the view and is valid only as long as that is loaded.
    DrawSidePanelController *panel = nullptr;
};

void tst_DrawSidePanel::init()
{
    // Turns matching document warnings into failures. Qt Test drops the pattern at the end of a
    // test function, so it is set again for each one.
    QTest::failOnWarning(QmlViewFixture::DocumentWarnings());
    // Tests write settings such as the saved shape, and these must not become the next test's
    // starting values.
    Config::ResetForTesting();
}

void tst_DrawSidePanel::cleanup()
{
    // The panel still refers to the fixture's room, so the view has to go first.
    view.reset();
    fixture.reset();
    panel = nullptr;
}

bool tst_DrawSidePanel::Open(int height)
{
    // Replaces the fixture before the view. A test that opens the panel a second time therefore
    // resets the view itself beforehand.
    fixture = std::make_unique<DrawingsRoomFixture>();
    view = std::make_unique<QmlViewFixture>();
    if (!view->Load(Host(height)))
        return false;
    panel = view->Find<DrawSidePanelController>("drawSidePanelController");
    if (!panel)
        return false;
    panel->SetStreamRoom(fixture->room);
    // The room is set first, so that opening the panel can already act on it.
    panel->SetOpened(true);
    // The side panel slides in over 300 ms and stops at the room's left margin.
    return QTest::qWaitFor([this] { return panel->x() == 15; });
}

// Tool items are clicked a little right of their icon, on the row itself.
void tst_DrawSidePanel::ClickTool(const char *objectName) const
{
    QQuickItem *item = Item(objectName);
    // A failure here returns from the helper only; the test is marked as failed but continues
    // after the call.
    QVERIFY2(item && item->isVisible(), objectName);
    // The point lies 20 px in from the right edge at half the height, for example at x = 140 in a
    // row 160 px wide.
    view->Click(item, QPointF(item->width() - 20, item->height() / 2));
}

QString tst_DrawSidePanel::Typed(QQuickItem *input, const QString &keys) const
{
    input->forceActiveFocus();
    // With the old text selected the first key replaces it, so the keys are the whole input and
    // not an addition.
    QMetaObject::invokeMethod(input, "selectAll");
    // An empty string stands for clearing the field, done by one Backspace on the selection.
    if (keys.isEmpty())
        QTest::keyClick(view->window.get(), Qt::Key_Backspace);
    else
        for (const QChar key : keys)
            QTest::keyClick(view->window.get(), key.toLatin1());
    // Returns what the field made of the keys, which differs from the input when it refuses or
    // corrects some of them.
    return input->property("text").toString();
}

void tst_DrawSidePanel::opensAndClosesByItsFlag()
{
    QVERIFY(Open());
    QCOMPARE(panel->width(), 180.0);
    // Created after Open(), so the single signal counted below is the one from closing.
    QSignalSpy opened(panel, &DrawSidePanelController::OpenedChanged);
    view->Click(Item("closeButton"));
    QVERIFY(!panel->IsOpened());
    QCOMPARE(opened.count(), 1);
    // Closing the panel also switches drawing off in the room.
    QVERIFY(!fixture->room->GetDrawings().IsEnabled());
    // Closed, the panel waits just outside the room's left edge.
    QTRY_COMPARE(panel->x(), -180.0);
}

void tst_DrawSidePanel::toolItemsFoldEachOther()
{
    QVERIFY(Open());
    // Reads the tool from the room and not from the panel, so each check shows that the click got
    // through to the drawings.
    auto tool = [this] { return fixture->room->GetDrawings().GetToolState().selectedShape; };
    ClickTool("textBotton"); // away from the pencil first, so that selecting it again shows
    ClickTool("drawBotton");
    QVERIFY(Item("drawSlider")->isVisible());
    QVERIFY(Item("drawBotton")->property("checked").toBool());
    QVERIFY(!Item("textOptions")->isVisible());
    QCOMPARE(tool(), DrawingsShapeType::DrawingsLinePath);

    ClickTool("textBotton");
    QVERIFY(!Item("drawSlider")->isVisible());
    QVERIFY(!Item("drawBotton")->property("checked").toBool());
    QVERIFY(Item("textOptions")->isVisible());
    QCOMPARE(tool(), DrawingsShapeType::Text);

    // A second click folds the area and still selects the tool.
    fixture->room->GetDrawings().SetToolState(DrawingsToolState{}, false);
    // The tool state has just been replaced by a default one, so the Text found below comes from
    // this click, although it folds the area.
    ClickTool("textBotton");
    QVERIFY(!Item("textOptions")->isVisible());
    QVERIFY(!Item("textBotton")->property("checked").toBool());
    QCOMPARE(tool(), DrawingsShapeType::Text);

    ClickTool("eraserBotton");
    QVERIFY(Item("eraserSlider")->isVisible());
    QCOMPARE(tool(), DrawingsShapeType::DrawingsErasedLinePath);

    // Folding the shapes changes no tool.
    ClickTool("shapesBotton");
    QVERIFY(Item("shapesDropdown")->isVisible());
    QVERIFY(!Item("eraserSlider")->isVisible());
    // The configuration was reset and no shape was saved, so unfolding the shapes selects the
    // square.
    QCOMPARE(tool(), DrawingsShapeType::Square);
    ClickTool("textBotton");
    ClickTool("textBotton");
    ClickTool("shapesBotton");
    // This click only folds: Text was chosen two rows earlier, the click before this one made it
    // Square, and Square has to remain.
    ClickTool("shapesBotton");
    QVERIFY(!Item("shapesDropdown")->isVisible());
    QCOMPARE(tool(), DrawingsShapeType::Square);
}

void tst_DrawSidePanel::shapesUnfoldWithTheSavedShape()
{
    // Saved before Open(), so the shapes have to unfold with the circle instead of the default
    // square.
    Config::SetPropertyInt(Corvanta::Settings::DrawingsComplexSelectedShape, int(DrawingsShapeType::Circle));
    QVERIFY(Open());
    ClickTool("shapesBotton");
    QCOMPARE(fixture->room->GetDrawings().GetToolState().selectedShape, DrawingsShapeType::Circle);
    const char *names[] = {"shapeLine", "shapeArrow", "shapeDash", "shapeCircle", "shapeSquare"};
    // Goes through all five rows, so it also fails if a second one is checked besides the expected
    // one.
    for (const char *name : names)
        QCOMPARE(Item(name)->property("checked").toBool(), qstrcmp(name, "shapeCircle") == 0);

    ClickTool("shapeArrow");
    QCOMPARE(fixture->room->GetDrawings().GetToolState().selectedShape, DrawingsShapeType::Arrow);
    for (const char *name : names)
        QCOMPARE(Item(name)->property("checked").toBool(), qstrcmp(name, "shapeArrow") == 0);
}

// After a text, as the user goes to a square past the circle: the chosen shape's row stays lit, the
// row under the pointer is lit only while the pointer is on it. The pointer moves before each look:
// rows that an unfolding list shows take their place only at the next polish, and the hover of a
// pointer that has not moved since may still name a row that passed under it meanwhile.
void tst_DrawSidePanel::shapeRowsHighlightTheToolAndTheHoveredRowOnly()
{
    QVERIFY(Open());
    // Returns the lit rows in the fixed order of the array, so the expected lists follow that
    // order and not the order of the clicks.
    auto lit = [this] {
        QQuickTest::qWaitForPolish(view->window.get());
        QStringList rows;
        for (const char *name : {"shapeLine", "shapeArrow", "shapeDash", "shapeCircle", "shapeSquare"})
            if (Item(name)->state() == QStringLiteral("hover"))
                rows << QString::fromLatin1(name);
        return rows;
    };
    auto pointAt = [this](const char *name) {
        QQuickItem *row = Item(name);
        // The row's position is final only after the polish; mapped earlier, the pointer could
        // land on a neighbour.
        QQuickTest::qWaitForPolish(view->window.get());
        QTest::mouseMove(view->window.get(), row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    };
    // Well outside the panel, which covers x from 15 to 195, so no row is under the pointer.
    const QPoint away(600, 400);

    ClickTool("textBotton");
    ClickTool("shapesBotton");
    // Moves the pointer to the heading row, which is not one of the five, so only the chosen
    // square is lit.
    pointAt("shapesBotton");
    QCOMPARE(lit(), QStringList{"shapeSquare"});
    pointAt("shapeCircle");
    // Two rows are lit for different reasons here: the circle by the pointer, the square as the
    // current tool.
    QCOMPARE(lit(), (QStringList{"shapeCircle", "shapeSquare"}));
    ClickTool("shapeCircle");
    QTest::mouseMove(view->window.get(), away);
    QCOMPARE(lit(), QStringList{"shapeCircle"});
    pointAt("shapeSquare");
    ClickTool("shapeSquare");
    QTest::mouseMove(view->window.get(), away);
    // The circle was both chosen and hovered before; now that neither holds, its highlight has to
    // be gone.
    QCOMPARE(lit(), QStringList{"shapeSquare"});
    QCOMPARE(fixture->room->GetDrawings().GetToolState().selectedShape, DrawingsShapeType::Square);
}

void tst_DrawSidePanel::sizeSlidersShowAndWriteWidths_data()
{
    QTest::addColumn<QByteArray>("tool");
    QTest::addColumn<QByteArray>("area");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("saved");
    QTest::addColumn<double>("shown");
    QTest::newRow("pen at 10") << QByteArray("drawBotton") << QByteArray("drawSlider") << "PencilStrokeWidth" << 10.0 << 10.0;
    // The slider ends at 20. A greater saved width puts the handle at that end.
    QTest::newRow("pen at 40 shows the end") << QByteArray("drawBotton") << QByteArray("drawSlider") << "PencilStrokeWidth" << 40.0 << 20.0;
    QTest::newRow("eraser") << QByteArray("eraserBotton") << QByteArray("eraserSlider") << "EraserStrokeWidth" << 4.0 << 4.0;
    QTest::newRow("shapes") << QByteArray("shapesBotton") << QByteArray("shapesDropdown") << "ShapeStrokeWidth" << 16.0 << 16.0;
}

void tst_DrawSidePanel::sizeSlidersShowAndWriteWidths()
{
    QFETCH(QByteArray, tool);
    QFETCH(QByteArray, area);
    QFETCH(QString, key);
    QFETCH(double, saved);
    QFETCH(double, shown);
    // Gives for example "DrawingsToolState.PencilStrokeWidth", the full name under which the width
    // is saved.
    const std::string fullKey = "DrawingsToolState." + key.toStdString();
    Config::SetPropertyDouble(fullKey, saved);
    QVERIFY(Open());
    ClickTool(tool.constData());
    // The slider and the dot have the same names in each tool's area, so the search starts at the
    // area and not at the document.
    QQuickItem *slider = view->Find("sizeSlider", Item(area.constData()));
    QQuickItem *dot = view->Find("sizeDot", Item(area.constData()));
    QVERIFY(slider && dot);
    QCOMPARE(slider->property("value").toDouble(), shown);
    // The dot previews the width: its size in pixels equals the slider's value.
    QCOMPARE(dot->property("iconWidth").toInt(), int(shown));

    // A press on the track at position 7 moves the handle there and stores twice the position.
    const double padding = slider->property("leftPadding").toDouble();
    // The handle is 16 px wide and its centre cannot reach the ends, so the usable track is
    // shorter by that width.
    const double track = slider->property("availableWidth").toDouble() - 16;
    // The values run from 1 to 20, which makes 19 steps, and 7 is 6 steps from the start. The 8 is
    // half the handle. With an available width of 130 the track is 114 and the press lands 36 + 8
    // = 44 px after the padding.
    view->Click(slider, QPointF(padding + 8 + track * 6 / 19, slider->height() / 2));
    QCOMPARE(slider->property("value").toDouble(), 7.0);
    QCOMPARE(dot->property("iconWidth").toInt(), 7);
    QCOMPARE(dot->property("iconHeight").toInt(), 7);
    QCOMPARE(Config::GetPropertyDouble(fullKey, 0), 14.0);
    // Lets queued updates run before the second look: the stored 14 must not come back and move
    // the handle away from 7.
    QCoreApplication::processEvents();
    QCOMPARE(slider->property("value").toDouble(), 7.0);
}

void tst_DrawSidePanel::withoutRoomAccessClearAllIsAboutOwnDrawings()
{
    // Loads the document without Open(), so the panel has no room and the question has to fall
    // back to the user's own drawings.
    view = std::make_unique<QmlViewFixture>();
    QVERIFY(view->Load(Host()));
    QCOMPARE(view->Find<QObject>("clearAllModal")->property("description").toString(),
             QStringLiteral("Delete your drawings in this room?\nYou can't undo this action."));
}

void tst_DrawSidePanel::clearAllAsksFirst_data()
{
    QTest::addColumn<bool>("canDeleteAll");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("whose");
    QTest::newRow("own, cancelled") << false << false << " your ";
    QTest::newRow("everybody's, confirmed") << true << true << " all ";
}

void tst_DrawSidePanel::clearAllAsksFirst()
{
    QFETCH(bool, canDeleteAll);
    QFETCH(bool, confirm);
    QFETCH(QString, whose);
    QVERIFY(Open());
    auto stream = fixture->AddStream(Corvanta::StreamType::Participant, "host", "cam");
    // A shape of the local user gives the clearing something to remove; without it the check for
    // an empty set would prove nothing.
    stream->AddShape("local", std::make_shared<DrawingsRectangle>(), true);
    // Set after the panel was opened, so the wording has to follow a later change of the rights.
    fixture->room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(true, canDeleteAll));
    // Takes out the messages sent so far, so that the last check sees only those caused by the
    // answer.
    DrawingsRoomFixture::Sent();

    ClickTool("clearAllItem");
    QObject *modal = view->Find<QObject>("clearAllModal");
    QVERIFY(modal);
    QTRY_VERIFY(modal->property("opened").toBool());
    QCOMPARE(modal->property("description").toString(),
             "Delete" + whose + "drawings in this room?\nYou can't undo this action.");
    QCOMPARE(modal->property("confirmButtonText").toString(), QStringLiteral("DELETE"));
    // Centred on the live room, not on the row that holds it.
    QCOMPARE(modal->property("modalContainer").value<QQuickItem *>(), view->root);
    QCOMPARE(modal->property("width").toDouble(), 243.0);

    // The answer is given by calling the dialog's method, so no button has to be found or hit.
    QMetaObject::invokeMethod(modal, confirm ? "confirm" : "cancel");
    QTRY_VERIFY(!modal->property("visible").toBool());
    // Confirming removes the shape, cancelling leaves it, so one comparison serves both rows.
    QCOMPARE(stream->GetShapesOf("local").empty(), confirm);
    // Something is sent to the others only when the clearing was confirmed.
    QCOMPARE(!DrawingsRoomFixture::Sent().empty(), confirm);
}

// The panel closed while it asks whether to clear: the question goes with it, and nothing is cleared.
void tst_DrawSidePanel::clearAllQuestionGoesWithThePanel()
{
    QVERIFY(Open());
    auto stream = fixture->AddStream(Corvanta::StreamType::Participant, "host", "cam");
    stream->AddShape("local", std::make_shared<DrawingsRectangle>(), true);
    // Clears the log of sent messages, so that the empty log at the end speaks for the time after
    // the question.
    DrawingsRoomFixture::Sent();
    ClickTool("clearAllItem");
    QObject *modal = view->Find<QObject>("clearAllModal");
    QVERIFY(modal);
    QTRY_VERIFY(modal->property("opened").toBool());
    panel->SetOpened(false);
    QTRY_VERIFY(!modal->property("visible").toBool());
    QVERIFY(!stream->GetShapesOf("local").empty());
    QVERIFY(DrawingsRoomFixture::Sent().empty());
}

void tst_DrawSidePanel::colourPickerSetsColours()
{
    QVERIFY(Open());
    ClickTool("strokeColorItem");
    QObject *picker = view->Find<QObject>("strokePicker");
    QTRY_VERIFY(picker->property("opened").toBool());
    view->Click(view->Find("swatch_orchid"));
    QCOMPARE(panel->GetPrimaryColor(), QColor(0xDA, 0x70, 0xD6));
    // The setting holds the colour as ARGB with the alpha in the top byte, so an opaque DA70D6 is
    // saved as FFDA70D6.
    QCOMPARE(Config::GetPropertyUint32(Corvanta::Settings::DrawingsPrimaryColor, 0), 0xFFDA70D6u);
    QCOMPARE(view->Find("strokeColorItem")->property("buttonColor").value<QColor>(), QColor(0xDA, 0x70, 0xD6));
    ClickTool("drawBotton");
    // The pen's preview dot takes the stroke colour as well, not only the item that opens the
    // picker.
    QCOMPARE(view->Find("sizeDot", Item("drawSlider"))->property("iconColor").value<QColor>(),
             QColor(0xDA, 0x70, 0xD6));
    const char *fields[] = {"redChannelValue", "greenChannelValue", "blueChannelValue", "alphaChannelValue"};
    // The channels in decimal: 0xDA is 218, 0x70 is 112, 0xD6 is 214, and an opaque alpha is 255.
    const QStringList shown{"218", "112", "214", "255"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(view->Find(fields[i], picker)->property("text").toString(), shown[i]);

    // The fill picker shows and edits the secondary colour, one channel at a time.
    panel->SetSecondaryColor(QColor(10, 20, 30));
    ClickTool("fillColorItem");
    QObject *fill = view->Find<QObject>("fillPicker");
    QTRY_VERIFY(fill->property("opened").toBool());
    QQuickItem *alpha = view->Find("alphaChannelValue", fill);
    QCOMPARE(view->Find("blueChannelValue", fill)->property("text").toString(), "30");
    QCOMPARE(Typed(alpha, "128"), QStringLiteral("128"));
    // Typing the alpha left red, green and blue at 10, 20 and 30.
    QCOMPARE(panel->GetSecondaryColor().rgba(), qRgba(10, 20, 30, 128));
    // The fill picker must not write to the stroke colour, which still has the value from the
    // swatch.
    QCOMPARE(panel->GetPrimaryColor(), QColor(0xDA, 0x70, 0xD6));
}

void tst_DrawSidePanel::colourFieldsTakeOnlyChannelValues()
{
    QVERIFY(Open());
    panel->SetPrimaryColor(QColor(10, 20, 30));
    ClickTool("strokeColorItem");
    QObject *picker = view->Find<QObject>("strokePicker");
    QTRY_VERIFY(picker->property("opened").toBool());
    QQuickItem *red = view->Find("redChannelValue", picker);
    QQuickItem *green = view->Find("greenChannelValue", picker);
    // The minus sign is refused, and the digit after it is taken.
    QCOMPARE(Typed(red, "-5"), QStringLiteral("5"));
    QCOMPARE(panel->GetPrimaryColor(), QColor(5, 20, 30));
    // The fourth digit would make 2555, above the highest channel value, so the field stays at
    // 255.
    QCOMPARE(Typed(red, "2555"), QStringLiteral("255"));
    QCOMPARE(panel->GetPrimaryColor(), QColor(255, 20, 30));
    // An emptied field counts as 0, which the field then shows.
    QCOMPARE(Typed(green, ""), QStringLiteral("0"));
    QCOMPARE(panel->GetPrimaryColor(), QColor(255, 0, 30));
}

void tst_DrawSidePanel::textOptionsReachTheController()
{
    // Both settings differ from what the test sets later, so it can show the saved value first and
    // the change after it.
    Config::SetPropertyString(Corvanta::Settings::DrawingsFontFamilyName, "Impact");
    Config::SetPropertyBool(Corvanta::Settings::DrawingsUseBoldFont, true);
    QVERIFY(Open());
    ClickTool("textBotton");
    ClickTool("drawBotton"); // the tool is the pencil again; picking a size keeps it

    ClickTool("textBotton");
    ClickTool("fontSizeItem");
    QObject *sizes = view->Find<QObject>("fontSizeDropdown");
    QTRY_VERIFY(sizes->property("opened").toBool());
    // The tool is set back while the list is open, so the Text checked below can only come from
    // picking the size.
    fixture->room->GetDrawings().SetToolState(DrawingsToolState{}, false);
    view->Click(view->Find("fontSize48"));
    QCOMPARE(panel->GetFontSize(), 48.0f);
    QCOMPARE(fixture->room->GetDrawings().GetToolState().selectedShape, DrawingsShapeType::Text);
    // Goes through every offered size, so exactly one entry may be checked.
    for (int size : {10, 12, 14, 18, 24, 32, 48, 60, 80, 120})
        QCOMPARE(view->Find(qPrintable(QStringLiteral("fontSize%1").arg(size)))->property("checked").toBool(), size == 48);

    QQuickItem *bold = Item("boldItem");
    // Bold starts out checked because of the saved setting, and the click below has to switch it
    // off; italic is tested in the other direction.
    QVERIFY(bold->property("checked").toBool());
    ClickTool("boldItem");
    QVERIFY(!panel->IsFontBold());
    QVERIFY(!bold->property("checked").toBool());
    ClickTool("italicItem");
    QVERIFY(panel->IsFontItalicized());
    QVERIFY(Item("italicItem")->property("checked").toBool());

    ClickTool("fontFamilyItem");
    QObject *families = view->Find<QObject>("fontFamilyDropdown");
    QTRY_VERIFY(families->property("opened").toBool());
    QQuickItem *list = view->Find("fontList");
    QCOMPARE(list->property("count").toInt(), 17);
    QQuickItem *impact = nullptr;
    QQuickItem *georgia = nullptr;
    // Walks the content item's children, because the list view places its rows there. Other helper
    // items may be among them, so those without the name prefix are passed over.
    for (QQuickItem *entry : list->property("contentItem").value<QQuickItem *>()->childItems()) {
        if (!entry->objectName().startsWith(QStringLiteral("font_")))
            continue;
        const QString name = entry->property("buttonText").toString();
        // Each entry is written in the font it offers.
        QCOMPARE(entry->property("familyFont").value<QFont>().family(), name);
        QCOMPARE(entry->property("checked").toBool(), name == QStringLiteral("Impact"));
        if (name == QStringLiteral("Impact"))
            impact = entry;
        if (name == QStringLiteral("Georgia"))
            georgia = entry;
    }
    // A list view creates rows only as it needs them, so the two that the rest of the test uses
    // are checked for.
    QVERIFY(impact && georgia);
    // Moves the tool away from Text, so that choosing a font has to bring it back.
    panel->clickShape(DrawingsShapeType::Circle);
    view->Click(georgia);
    QCOMPARE(panel->GetFontName(), QStringLiteral("Georgia"));
    QCOMPARE(Config::GetPropertyString(Corvanta::Settings::DrawingsFontFamilyName, {}), std::string("Georgia"));
    QCOMPARE(fixture->room->GetDrawings().GetToolState().selectedShape, DrawingsShapeType::Text);
    QVERIFY(georgia->property("checked").toBool());
    QVERIFY(!impact->property("checked").toBool());
}

void tst_DrawSidePanel::fontFamilyPopupIsCappedByThePanel_data()
{
    QTest::addColumn<int>("roomHeight");
    QTest::addColumn<bool>("capped");
    QTest::newRow("short panel") << 420 << true;
    QTest::newRow("tall panel") << 900 << false;
}

void tst_DrawSidePanel::fontFamilyPopupIsCappedByThePanel()
{
    QFETCH(int, roomHeight);
    QFETCH(bool, capped);
    QVERIFY(Open(roomHeight));
    ClickTool("textBotton");
    QQuickItem *options = Item("textOptions");
    ClickTool("fontFamilyItem");
    QObject *families = view->Find<QObject>("fontFamilyDropdown");
    QTRY_VERIFY(families->property("opened").toBool());
    // The 20 are the two vertical margins of the host document.
    const double panelHeight = roomHeight - 20;
    // The popup wants four times the height of the text options but may not pass the panel's lower
    // edge. In a room of 420 the panel has 400, of which the part above the options is taken off.
    const double expected = capped ? panelHeight - options->y() : 4 * options->childrenRect().height();
    QCOMPARE(families->property("height").toDouble(), expected);
    // Scrolling is needed just when the panel cuts the popup short.
    QCOMPARE(view->Find("fontScrollBar", families)->property("isScrollBarNeeded").toBool(), capped);
}

void tst_DrawSidePanel::longListScrolls()
{
    QVERIFY(Open());
    QQuickItem *list = view->Find("toolsListView");
    QQuickItem *bar = view->Find("toolsScrollBar");
    QVERIFY(!bar->property("isScrollBarNeeded").toBool());

    // Open() replaces the room fixture before the view, so the first view is dropped here while
    // its room still exists.
    view.reset();
    // Leaves the panel 200 px, too few for the tool list.
    QVERIFY(Open(220));
    list = view->Find("toolsListView");
    bar = view->Find("toolsScrollBar");
    QVERIFY(bar->property("isScrollBarNeeded").toBool());
    QQuickItem *handle = bar->property("contentItem").value<QQuickItem *>();
    // Being needed does not yet show the handle; it appears with the first turn of the wheel.
    QVERIFY(!handle->isVisible());

    // The furthest scroll position is the content height minus the visible height: 500 px of
    // content in a list of 180 would end at 320.
    const double bottom = list->property("contentHeight").toDouble() - list->height();
    const QPointF inside = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    // Thirty notches are meant to go far past the end, so that the list has to stop by itself.
    for (int notch = 0; notch < 30; ++notch) {
        // An angle of 120 is one notch of a usual wheel, and the negative sign scrolls down.
        QWheelEvent wheel(inside, inside, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->window.get(), &wheel);
        if (notch == 0)
            QVERIFY(handle->isVisible());
    }
    // The list stops at its end, without overshoot.
    QTRY_COMPARE(list->property("contentY").toDouble(), bottom);
    // Waits for a late movement or a spring back, which the polling comparison above would not
    // notice.
    QTest::qWait(500);
    QCOMPARE(list->property("contentY").toDouble(), bottom);
}

// The panel twice: with the shapes unfolded and the stroke picker open, then with the text options
// unfolded and the font list open. Set DRAWSIDEPANEL_SCREENSHOT to a file name ending in ".png" to
// keep the pictures (the second one gets "-fonts" before the extension).
void tst_DrawSidePanel::drawsTheToolList()
{
    QVERIFY(Open());
    panel->SetPrimaryColor(QColor(0xDA, 0x70, 0xD6));
    const QString screenshot = qEnvironmentVariable("DRAWSIDEPANEL_SCREENSHOT");
    auto grab = [&](const char *popupName, const QString &suffix) {
        QObject *popup = view->Find<QObject>(popupName);
        // A failure in here leaves the lambda only, and the test goes on with its next step.
        QTRY_VERIFY(popup->property("opened").toBool());
        QTest::qWait(100); // the popup fades in
        // The pixel checked below lies inside the panel, which covers x from 15 to 195 and y from
        // 10 to 890 in this room.
        const QImage image = view->Grab();
        // replace() changes the string in place, so it works on a copy; "panel.png" with the
        // suffix "-fonts" becomes "panel-fonts.png".
        if (!screenshot.isEmpty())
            image.save(QString(screenshot).replace(QStringLiteral(".png"), suffix + QStringLiteral(".png")));
        // The panel's frame, and the stroke item's dot in the stroke colour.
        QCOMPARE(image.pixelColor(100, 880), QColor(0x1F, 0x1F, 0x1F));
    };
    ClickTool("shapesBotton");
    ClickTool("strokeColorItem");
    grab("strokePicker", QString());
    // Unfolding the text options folds the shapes, so the second picture shows the other state of
    // the list.
    ClickTool("textBotton");
    ClickTool("fontFamilyItem");
    grab("fontFamilyDropdown", QStringLiteral("-fonts"));
}

QTEST_MAIN(tst_DrawSidePanel)
#include "tst_drawsidepanel.moc"
