/*
 * Checks how DrawingsToolState reads from and writes to the configuration store: defaults from an
 * empty store, replacement of out-of-range shapes, a full save and load, and colours.
 * Configuration is shared by the whole process, so init resets it before every test function and
 * data row, and the tests then write what they want to load.
 */
#include "room/Drawings/DrawingsToolState.h"

#include "Corvanta/Configuration.h"
#include "SettingsKeys.h"

#include <QTest>

class tst_DrawingsToolState : public QObject {
    Q_OBJECT
private slots:
    void init() { Corvanta::Configuration::ResetForTesting(); }
    void loadsDefaults();
    void loadsComplexShape_data();
    void loadsComplexShape();
    void roundTripsThroughStore();
    void loadsColoursOpaque();
};

void tst_DrawingsToolState::loadsDefaults()
{
    // Two fields start off their defaults to show what Load touches: selectedShape is reset, while
    // enabled is left as the caller had it.
    DrawingsToolState state;
    state.enabled = true;
    state.selectedShape = DrawingsShapeType::Text;
    QVERIFY(DrawingsToolState::Load(state));
    QVERIFY(state.enabled);
    QCOMPARE(state.selectedShape, DrawingsShapeType::DrawingsLinePath);
    QCOMPARE(state.complexSelectedShape, DrawingsShapeType::Square);
    QCOMPARE(state.pencilStrokeWidth, 10.0);
    QCOMPARE(state.shapeStrokeWidth, 10.0);
    QCOMPARE(state.eraserStrokeWidth, 10.0);
    QCOMPARE(state.fontFamilyName, std::string("Arial"));
    QCOMPARE(state.fontSize, 32.0);
    QVERIFY(!state.useBoldFont);
    QVERIFY(!state.useItalicizedFont);
    QCOMPARE(state.primaryColor, QColor(0x5C, 0x41, 0xFF));
    QCOMPARE(state.secondaryColor, QColor(Qt::white));
}

void tst_DrawingsToolState::loadsComplexShape_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("loaded");
    // Of the numbers tried, only 2 to 5 are kept; 1 and 6 test the edges just outside, and each
    // refused number turns into Square.
    for (int value : {-1, 0, 1, 6, 7, 42})
        QTest::addRow("%d becomes square", value) << value << int(DrawingsShapeType::Square);
    for (int value : {2, 3, 4, 5})
        QTest::addRow("%d kept", value) << value << value;
}

void tst_DrawingsToolState::loadsComplexShape()
{
    QFETCH(int, stored);
    QFETCH(int, loaded);
    Corvanta::Configuration::SetPropertyInt(Corvanta::Settings::DrawingsComplexSelectedShape, stored);
    DrawingsToolState state;
    DrawingsToolState::Load(state);
    QCOMPARE(int(state.complexSelectedShape), loaded);
}

void tst_DrawingsToolState::roundTripsThroughStore()
{
    // Every field differs from its default, so one that is not carried over shows up below.
    // selectedShape is such a field: Circle is saved, yet the fresh state comes back with
    // DrawingsLinePath.
    DrawingsToolState saved;
    saved.enabled = true;
    saved.selectedShape = DrawingsShapeType::Circle;
    saved.complexSelectedShape = DrawingsShapeType::Arrow;
    saved.pencilStrokeWidth = 14;
    saved.shapeStrokeWidth = 7.5;
    saved.fontFamilyName = "Georgia";
    saved.fontSize = 48;
    saved.useBoldFont = true;
    saved.useItalicizedFont = true;
    saved.primaryColor = QColor(218, 112, 214);
    saved.secondaryColor = QColor(1, 2, 3);
    saved.eraserStrokeWidth = 40;
    QVERIFY(DrawingsToolState::Save(saved));
    // Whether drawing is on belongs to the session: no key for it may appear.
    const std::string enabledKey = "DrawingsToolState.Enabled";
    QVERIFY(!Corvanta::Configuration::HasProperty(enabledKey));

    DrawingsToolState loaded;
    DrawingsToolState::Load(loaded);
    QVERIFY(!loaded.enabled);
    QCOMPARE(loaded.selectedShape, DrawingsShapeType::DrawingsLinePath);
    QCOMPARE(loaded.complexSelectedShape, DrawingsShapeType::Arrow);
    QCOMPARE(loaded.pencilStrokeWidth, 14.0);
    QCOMPARE(loaded.shapeStrokeWidth, 7.5);
    QCOMPARE(loaded.fontFamilyName, std::string("Georgia"));
    QCOMPARE(loaded.fontSize, 48.0);
    QVERIFY(loaded.useBoldFont && loaded.useItalicizedFont);
    QCOMPARE(loaded.primaryColor, saved.primaryColor);
    QCOMPARE(loaded.secondaryColor, saved.secondaryColor);
    QCOMPARE(loaded.eraserStrokeWidth, 40.0);
}

void tst_DrawingsToolState::loadsColoursOpaque()
{
    DrawingsToolState saved;
    DrawingsToolState::Load(saved);
    saved.primaryColor = QColor(10, 20, 30, 128);
    saved.fontFamilyName.clear();
    DrawingsToolState::Save(saved);
    // The colour is stored as alpha, red, green, blue: 128, 10, 20, 30 give 80, 0A, 14, 1E. Load
    // drops the alpha, so the half-transparent colour comes back opaque, and the empty font name
    // comes back as Arial.
    QCOMPARE(Corvanta::Configuration::GetPropertyUint32(Corvanta::Settings::DrawingsPrimaryColor, 0), 0x800A141Eu);

    DrawingsToolState loaded;
    DrawingsToolState::Load(loaded);
    QCOMPARE(loaded.primaryColor, QColor(10, 20, 30));
    QCOMPARE(loaded.fontFamilyName, std::string("Arial"));
}

QTEST_GUILESS_MAIN(tst_DrawingsToolState)
#include "tst_drawingstoolstate.moc"
