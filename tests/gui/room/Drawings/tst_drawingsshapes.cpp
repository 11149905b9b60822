/*
 * Checks drawing shapes from three sides: the JSON records they write and accept, their reaction
 * to mouse and key events, and the pixels they paint. Small builders make shapes with fixed
 * geometry, colours and ids, so the expected records can be spelled out as text. One table of
 * builders feeds both the writing test and the read-back test, which turns each record into a new
 * shape and compares the two. The painting tests draw on a transparent image and then sample or
 * count pixels. Each test makes its own shapes, so none relies on another having run first.
 */
#include "room/Drawings/DrawingsEllipse.h"
#include "room/Drawings/DrawingsErasedLinePath.h"
#include "room/Drawings/DrawingsLine.h"
#include "room/Drawings/DrawingsRectangle.h"
#include "room/Drawings/DrawingsTextBox.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>

using ShapeFactory = std::function<std::shared_ptr<DrawingsShape>()>;
// Lets a QtTest table hold a ShapeFactory: addColumn and QFETCH pass values through Qt's meta-type
// system. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(ShapeFactory)

namespace {

// Takes the id from the caller because a shape does not give itself one; mouseProtocol shows that
// the id is still empty after a commit.
std::shared_ptr<DrawingsShape> Identified(std::shared_ptr<DrawingsShape> shape, const char *id)
{
    shape->SetControlId(id);
    return shape;
}

// Drags up and to the right, so the record must keep a negative height: from (10, 20) to (110.5,
// -30) gives width 100.5 and height -50. The fractional x shows that coordinates are not rounded.
template<typename BoxType>
std::shared_ptr<DrawingsShape> Box(const char *id)
{
    auto box = std::make_shared<BoxType>();
    box->StartAt(10, 20);
    box->ExtendTo(110.5, -30);
    box->SetFillColor(QColor(Qt::white));
    box->SetStrokeColor(QColor(92, 65, 255));
    box->SetStrokeWidth(10);
    return Identified(box, id);
}

// A dash of 0 means a solid line and is written as null, while 20 is written as the pair [20,40].
// The arrow flag fills only the second entry of endCapShapes, the one for the end point.
std::shared_ptr<DrawingsShape> Line(bool arrow, std::uint32_t dash)
{
    auto line = std::make_shared<DrawingsLine>();
    line->StartAt(1, 2);
    line->ExtendTo(3, 4);
    line->SetColor(QColor(Qt::red));
    line->SetStrokeWidth(4);
    line->SetArrow(arrow);
    line->SetDash(dash);
    return Identified(line, "l1");
}

// Three points are the input for the four pairs in the expected record. The curve starts at (0,
// 0), bends around (30, 0) and ends at (30, 30), the midpoint of the last two points. As a cubic,
// its control points lie two thirds of the way from each end towards (30, 0): (20, 0) and (30,
// 10). AddPoint takes the points back to back, without the waiting time that ExtendTo needs.
std::shared_ptr<DrawingsLinePath> Path()
{
    auto path = std::make_shared<DrawingsLinePath>();
    path->AddPoint({0, 0});
    path->AddPoint({30, 0});
    path->AddPoint({30, 60});
    path->SetPointColor(QColor(Qt::blue));
    path->SetStrokeWidth(6);
    path->SetControlId("p1");
    return path;
}

// The bytes after "Hi " are the UTF-8 form of a check mark, so the record also covers text outside
// ASCII. Italic and bold are both set to pin their order in the font string, "italic bold 32px
// Arial".
std::shared_ptr<DrawingsShape> Text()
{
    auto text = std::make_shared<DrawingsTextBox>();
    text->SetText("Hi \xE2\x9C\x93");
    text->SetColor(QColor(Qt::red));
    text->SetFontFamily("Arial");
    text->SetFontPixelSize(32);
    text->SetBold(true);
    text->SetItalic(true);
    text->StartAt(5, 6);
    return Identified(text, "t1");
}

// Starts from a fully transparent surface with an alpha channel, so a pixel with nonzero alpha can
// only come from the shape. Anything outside 200 by 200 is clipped, so tests must place what they
// sample within that area.
QImage Render(DrawingsShape &shape)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    shape.Paint(&painter);
    return image;
}

// Counts faint edge pixels too, since any nonzero alpha qualifies. The callers therefore compare
// only with zero and never with an exact area.
int PaintedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0;
    return count;
}

} // namespace

// QtTest runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name, which then runs once for each row.
class tst_DrawingsShapes : public QObject {
    Q_OBJECT
private slots:
    void writesRecordsByteForByte_data();
    void writesRecordsByteForByte();
    void readsWhatItWrites_data();
    void readsWhatItWrites();
    void mouseProtocol();
    void boxPaintsNormalised();
    void boxPaintPreconditions();
    void lineReadsDashAndCaps_data();
    void lineReadsDashAndCaps();
    void linePathFiltersAndDots();
    void linePathReadsPairs();
    void eraserClearsOwnSurface();
    void fontForm_data();
    void fontForm();
    void textBoxLifecycle();
    void backspaceRemovesWholeCharacters();
};

// Holds factories instead of finished shapes, so every row builds a fresh shape when it runs, in
// both tests that use this table. Keys appear in alphabetical order because nlohmann::json sorts
// them.
void tst_DrawingsShapes::writesRecordsByteForByte_data()
{
    QTest::addColumn<ShapeFactory>("make");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rectangle") << ShapeFactory([] { return Box<DrawingsRectangle>("r1"); })
                               << R"j({"className":"Rectangle","controlId":"r1","data":{"fillColor":"rgba(255, 255, 255, 1.000000)","height":-50.0,"strokeColor":"rgba(92, 65, 255, 1.000000)","strokeWidth":10.0,"width":100.5,"x":10.0,"y":20.0},"id":"r1"})j";
    QTest::newRow("ellipse") << ShapeFactory([] { return Box<DrawingsEllipse>("e1"); })
                             << R"j({"className":"Ellipse","controlId":"e1","data":{"fillColor":"rgba(255, 255, 255, 1.000000)","height":-50.0,"strokeColor":"rgba(92, 65, 255, 1.000000)","strokeWidth":10.0,"width":100.5,"x":10.0,"y":20.0},"id":"e1"})j";
    QTest::newRow("line") << ShapeFactory([] { return Line(false, 0); })
                          << R"j({"className":"Line","controlId":"l1","data":{"capStyle":"round","color":"rgba(255, 0, 0, 1.000000)","dash":null,"endCapShapes":[null,null],"strokeWidth":4.0,"x1":1.0,"x2":3.0,"y1":2.0,"y2":4.0},"id":"l1"})j";
    QTest::newRow("arrow") << ShapeFactory([] { return Line(true, 0); })
                           << R"j({"className":"Line","controlId":"l1","data":{"capStyle":"round","color":"rgba(255, 0, 0, 1.000000)","dash":null,"endCapShapes":[null,"arrow"],"strokeWidth":4.0,"x1":1.0,"x2":3.0,"y1":2.0,"y2":4.0},"id":"l1"})j";
    QTest::newRow("dash") << ShapeFactory([] { return Line(false, 20); })
                          << R"j({"className":"Line","controlId":"l1","data":{"capStyle":"round","color":"rgba(255, 0, 0, 1.000000)","dash":[20,40],"endCapShapes":[null,null],"strokeWidth":4.0,"x1":1.0,"x2":3.0,"y1":2.0,"y2":4.0},"id":"l1"})j";
    // The path is converted to the base pointer explicitly so that the lambda returns exactly what
    // ShapeFactory declares.
    QTest::newRow("freehand") << ShapeFactory([] { return std::shared_ptr<DrawingsShape>(Path()); })
                              << R"j({"className":"LinePath","controlId":"p1","data":{"order":3,"pointColor":"rgba(0, 0, 255, 1.000000)","pointCoordinatePairs":[[0.0,0.0],[20.0,0.0],[30.0,10.0],[30.0,30.0]],"pointSize":6.0,"smooth":true,"tailSize":3},"id":"p1"})j";
    // Built from the same blue path as the row above, so the points must match, but the colour is
    // written as the fixed text "#000".
    QTest::newRow("eraser") << ShapeFactory([] { return std::shared_ptr<DrawingsShape>(std::make_shared<DrawingsErasedLinePath>(*Path())); })
                            << R"({"className":"ErasedLinePath","controlId":"p1","data":{"order":3,"pointColor":"#000","pointCoordinatePairs":[[0.0,0.0],[20.0,0.0],[30.0,10.0],[30.0,30.0]],"pointSize":6.0,"smooth":true,"tailSize":3},"id":"p1"})";
    // forcedHeight, forcedWidth and v are written as integers, while strokeWidth and the position
    // are written as floating point. The comparison is textual, so 0 and 0.0 are not
    // interchangeable.
    QTest::newRow("text") << ShapeFactory(Text)
                          << QString::fromUtf8(R"j({"className":"Text","controlId":"t1","data":{"color":"rgba(255, 0, 0, 1.000000)","font":"italic bold 32px Arial","forcedHeight":0,"forcedWidth":0,"strokeWidth":0.0,"text":"Hi ✓","v":1,"x":5.0,"y":6.0},"id":"t1"})j");
}

// Compares the dumped text because comparing json values would treat 0 and 0.0 as equal and miss a
// change in number format.
void tst_DrawingsShapes::writesRecordsByteForByte()
{
    QFETCH(ShapeFactory, make);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(make()->ToJson().dump()), expected);
}

// Reuses the writing table, so a row added there is also read back here. A new class name needs
// its own branch in the test, or it falls through to DrawingsLinePath.
void tst_DrawingsShapes::readsWhatItWrites_data()
{
    writesRecordsByteForByte_data();
}

// Writes a shape, rebuilds it from the data part alone and writes it again; both data texts must
// agree. Freehand paths are compared by type only, and the eraser returns before any comparison.
void tst_DrawingsShapes::readsWhatItWrites()
{
    QFETCH(ShapeFactory, make);
    const auto shape = make();
    const auto record = shape->ToJson();
    std::shared_ptr<DrawingsShape> read;
    const std::string className = record["className"];
    if (className == "Rectangle")
        read = DrawingsRectangle::FromJson(record["data"]);
    else if (className == "Ellipse")
        read = DrawingsEllipse::FromJson(record["data"]);
    else if (className == "Line")
        read = DrawingsLine::FromJson(record["data"]);
    else if (className == "ErasedLinePath")
        return; // the eraser's colour is not carried; its own test covers it
    else if (className == "Text")
        read = DrawingsTextBox::FromJson(record["data"]);
    else
        read = DrawingsLinePath::FromJson(record["data"]);
    // FromJson receives only the data object, which holds no id, so the id has to be set on the
    // new shape separately.
    read->SetControlId(shape->GetControlId());
    QCOMPARE(read->GetType(), shape->GetType());
    if (className == "LinePath")
        return; // a received path is re-smoothed from the sender's control points
    QCOMPARE(QString::fromStdString(read->ToJson()["data"].dump()), QString::fromStdString(record["data"].dump()));
}

// Follows one box through refused presses, a drag, its commit and a later drag that must have no
// effect. The last argument of each mouse call decides whether a press or move counts, but a
// release ends a running drag either way.
void tst_DrawingsShapes::mouseProtocol()
{
    DrawingsRectangle box;
    QSignalSpy committed(&box, &DrawingsShape::ShapeCommitted);
    // A press with the flag false starts nothing, so the release that follows has nothing to
    // commit.
    box.OnMousePress({5, 5}, Qt::LeftButton, false);
    box.OnMouseRelease({5, 5}, Qt::LeftButton, false);
    QCOMPARE(committed.count(), 0);

    // The right button does not start a shape even when the flag is true.
    box.OnMousePress({5, 5}, Qt::RightButton, true);
    box.OnMouseRelease({5, 5}, Qt::RightButton, true);
    QCOMPARE(committed.count(), 0);

    box.OnMousePress({10, 10}, Qt::LeftButton, true);
    box.OnMouseMove({20, 30}, Qt::LeftButton, true);
    // Neither this move, with a second button held, nor the next one, with the flag false, may
    // change the size. The box keeps the corner from (20, 30), which gives width 20 - 10 = 10 and
    // height 30 - 10 = 20.
    box.OnMouseMove({90, 90}, Qt::LeftButton | Qt::RightButton, true);
    box.OnMouseMove({500, 500}, Qt::LeftButton, false);
    // Still commits although the flag is false, and does not stretch the box to (500, 500).
    box.OnMouseRelease({500, 500}, Qt::LeftButton, false);
    QCOMPARE(committed.count(), 1);
    QVERIFY(box.IsCommitted());
    const auto data = box.ToJson()["data"];
    QCOMPARE(data["width"].get<double>(), 10.0);
    QCOMPARE(data["height"].get<double>(), 20.0);

    // A committed box ignores further dragging: no second signal is sent, and x stays at 10
    // instead of moving to 0.
    box.OnMousePress({0, 0}, Qt::LeftButton, true);
    box.OnMouseMove({1, 1}, Qt::LeftButton, true);
    box.OnMouseRelease({1, 1}, Qt::LeftButton, true);
    QCOMPARE(committed.count(), 1);
    QCOMPARE(box.ToJson()["data"]["x"].get<double>(), 10.0);
    QVERIFY(box.GetControlId().empty());
}

// Dragging direction must not matter for painting. Starting at (120, 110) with size -80 by -60
// covers the same area as starting at (40, 50) with size 80 by 60, so the two images must be
// equal.
void tst_DrawingsShapes::boxPaintsNormalised()
{
    auto paint = [](double x, double y, double w, double h) {
        DrawingsRectangle box;
        box.StartAt(x, y);
        box.ExtendTo(x + w, y + h);
        box.SetFillColor(QColor(Qt::green));
        box.SetStrokeColor(QColor(Qt::red));
        box.SetStrokeWidth(4);
        return Render(box);
    };
    const QImage downRight = paint(40, 50, 80, 60);
    QVERIFY(PaintedPixels(downRight) > 0);
    QCOMPARE(paint(120, 110, -80, -60), downRight);
    // The point (80, 80) lies well inside the fill, while (40, 80) lies on the left edge, where
    // the 4 wide stroke covers x from 38 to 42.
    QCOMPARE(downRight.pixelColor(80, 80), QColor(Qt::green));
    QCOMPARE(downRight.pixelColor(40, 80), QColor(Qt::red));
    // A side shorter than one unit suppresses the whole box, including the stroke along its 60
    // long side.
    QCOMPARE(PaintedPixels(paint(40, 50, 0.9, 60)), 0);
}

// Pins what must be set before a box paints. A stroke width of 0 hides even the fill of both
// shapes. With a width but no stroke colour, the rectangle still paints, but the ellipse waits for
// the colour.
void tst_DrawingsShapes::boxPaintPreconditions()
{
    DrawingsRectangle rectangle;
    DrawingsEllipse ellipse;
    for (DrawingsBoxShape *box : {static_cast<DrawingsBoxShape *>(&rectangle), static_cast<DrawingsBoxShape *>(&ellipse)}) {
        box->StartAt(20, 20);
        box->ExtendTo(120, 120);
        box->SetFillColor(QColor(Qt::green));
        box->SetStrokeWidth(0);
        QCOMPARE(PaintedPixels(Render(*box)), 0);
        box->SetStrokeWidth(2);
    }
    QVERIFY(PaintedPixels(Render(rectangle)) > 0);
    QCOMPARE(PaintedPixels(Render(ellipse)), 0);
    ellipse.SetStrokeColor(QColor(Qt::red));
    QVERIFY(PaintedPixels(Render(ellipse)) > 0);
}

// The type follows from the record's content: the first dash entry decides whether the line is
// dashed, and a second cap that is not null makes an arrow, whatever its text. Refused rows carry
// type 0, which the test never fetches.
void tst_DrawingsShapes::lineReadsDashAndCaps_data()
{
    QTest::addColumn<QString>("dash");
    QTest::addColumn<QString>("caps");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("type");
    QTest::newRow("first dash counts") << "[5, 999]" << "[null, null]" << true << int(DrawingsShapeType::Dash);
    QTest::newRow("empty dash") << "[]" << "[null, null]" << true << int(DrawingsShapeType::DrawingsLine);
    QTest::newRow("null dash, arrow at end") << "null" << "[null, \"circle\"]" << true << int(DrawingsShapeType::Arrow);
    // A cap at the start alone leaves a plain line, since only the second entry is considered.
    QTest::newRow("arrow at start only") << "null" << "[\"arrow\", null]" << true << int(DrawingsShapeType::DrawingsLine);
    QTest::newRow("boolean dash") << "[true]" << "[]" << true << int(DrawingsShapeType::Dash);
    // 0.9 is cut to 0, which means no dash. The caps value 7 is not a list of two, and it is
    // ignored instead of refused.
    QTest::newRow("float dash truncated") << "[0.9]" << "7" << true << int(DrawingsShapeType::DrawingsLine);
    QTest::newRow("huge float dash") << "[1e300]" << "null" << true << int(DrawingsShapeType::DrawingsLine);
    QTest::newRow("dash as number") << "5" << "[null, null]" << false << 0;
    QTest::newRow("dash of text") << "[\"5\"]" << "[null, null]" << false << 0;
    // An object with two members is refused, unlike the number, null and empty list in the rows
    // above, which are accepted as having no caps.
    QTest::newRow("caps object of two") << "null" << R"({"a": 1, "b": 2})" << false << 0;
}

void tst_DrawingsShapes::lineReadsDashAndCaps()
{
    QFETCH(QString, dash);
    QFETCH(QString, caps);
    QFETCH(bool, valid);
    // Pastes the dash and caps as raw JSON, so a row can supply a value of any kind, including the
    // wrong one.
    const auto data = nlohmann::json::parse(
        QStringLiteral(R"j({"x1":0,"y1":0,"x2":10,"y2":10,"color":"rgba(1, 2, 3, 1.000000)","strokeWidth":2,"dash":%1,"endCapShapes":%2})j")
            .arg(dash, caps)
            .toStdString());
    if (!valid) {
        QVERIFY_THROWS_EXCEPTION(std::exception, DrawingsLine::FromJson(data));
        return;
    }
    QFETCH(int, type);
    QCOMPARE(int(DrawingsLine::FromJson(data)->GetType()), type);
}

// Covers two filters on incoming points, one by time and one by distance, and the dot that
// replaces a stroke when no move was accepted.
void tst_DrawingsShapes::linePathFiltersAndDots()
{
    DrawingsLinePath path;
    path.SetStrokeWidth(10);
    path.SetPointColor(QColor(Qt::red));
    path.OnMousePress({50, 50}, Qt::LeftButton, true);
    path.OnMouseMove({80, 50}, Qt::LeftButton, true); // within 21 ms of the press: dropped
    path.OnMouseRelease({60, 60}, Qt::LeftButton, true);
    const auto pairs = path.ToJson()["data"]["pointCoordinatePairs"];
    // Only the press was accepted, so the release turns the path into a round dot. The 13 pairs
    // fit one starting point followed by four curves of three points each.
    QCOMPARE(pairs.size(), size_t(13));
    const QImage dot = Render(path);
    // The dot is centred on the release at (60, 60), not on the press. With a width of 10 it
    // cannot reach (50, 50), about 14 units away.
    QCOMPARE(dot.pixelColor(60, 60), QColor(Qt::red));
    QCOMPARE(qAlpha(dot.pixel(50, 50)), 0);

    DrawingsLinePath stroke;
    stroke.SetStrokeWidth(4);
    stroke.StartAt(0, 0);
    // Each wait of 25 ms exceeds the 21 ms limit, so from here on only distance can cause a point
    // to be dropped.
    QTest::qWait(25);
    stroke.ExtendTo(1, 0); // closer than 1.5 units
    QTest::qWait(25);
    stroke.ExtendTo(40, 0);
    QTest::qWait(25);
    stroke.ExtendTo(40, 40);
    // With (1, 0) dropped, three points remain, and as in Path() they give one curve of four
    // pairs. Had that point been kept, the list would be longer.
    QCOMPARE(stroke.ToJson()["data"]["pointCoordinatePairs"].size(), size_t(4));
}

// A single pair is read as a dot, and a pointSize of 7.5 is cut to 7. With no pairs, a missing
// pointSize is accepted and the width is 0; with at least one pair the same omission throws. A
// short pair, an entry that is not a list or a numeric colour also throws.
void tst_DrawingsShapes::linePathReadsPairs()
{
    auto read = [](const char *json) { return DrawingsLinePath::FromJson(nlohmann::json::parse(json)); };
    const auto dot = read(R"j({"pointColor":"rgba(255, 0, 0, 1)","pointSize":7.5,"pointCoordinatePairs":[[50,50]]})j");
    QCOMPARE(dot->GetStrokeWidth(), 7.0);
    QCOMPARE(Render(*dot).pixelColor(50, 50), QColor(Qt::red));
    const auto empty = read(R"j({"pointColor":"rgba(255, 0, 0, 1)","pointCoordinatePairs":[]})j");
    QCOMPARE(empty->GetStrokeWidth(), 0.0);
    QCOMPARE(PaintedPixels(Render(*empty)), 0);
    QVERIFY_THROWS_EXCEPTION(std::exception, read(R"({"pointColor":"red","pointSize":2,"pointCoordinatePairs":[[1,2],[3]]})"));
    QVERIFY_THROWS_EXCEPTION(std::exception, read(R"({"pointColor":"red","pointSize":2,"pointCoordinatePairs":[[1,2],5]})"));
    QVERIFY_THROWS_EXCEPTION(std::exception, read(R"({"pointColor":"red","pointCoordinatePairs":[[1,2]]})"));
    QVERIFY_THROWS_EXCEPTION(std::exception, read(R"({"pointColor":3,"pointSize":2,"pointCoordinatePairs":[[1,2]]})"));
}

// Erasing has to make pixels transparent again, not paint them black, so the test needs a surface
// with alpha and draws both shapes with the same painter.
void tst_DrawingsShapes::eraserClearsOwnSurface()
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    auto box = Box<DrawingsRectangle>("r");
    box->Paint(&painter);
    QCOMPARE(qAlpha(image.pixel(60, 0)), 255);

    // The four pairs run straight along y = 0. A size of 10 reaches 5 units to each side, so (60,
    // 0) is cleared while (60, 12) keeps the box's opaque pixels.
    const auto eraser = DrawingsErasedLinePath::FromJson(nlohmann::json::parse(
        R"({"pointColor":"#000","pointSize":10,"pointCoordinatePairs":[[0,0],[60,0],[120,0],[180,0]]})"));
    QCOMPARE(eraser->GetType(), DrawingsShapeType::DrawingsErasedLinePath);
    eraser->Paint(&painter);
    QCOMPARE(qAlpha(image.pixel(60, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(60, 12)), 255);
}

// Style words count only before the size; whatever follows the single space after "px" is the
// family, including a further space or the word "bold".
void tst_DrawingsShapes::fontForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("style before size") << "bold 24px DejaVu Sans" << true << "DejaVu Sans" << 24 << true << false;
    QTest::newRow("style after size is family") << "24px bold DejaVu Sans" << true << "bold DejaVu Sans" << 24 << false << false;
    // A zero size is accepted, but the family stays empty and pixelSize() gives -1, Qt's value for
    // a font without a pixel size. The italic read before it is kept.
    QTest::newRow("zero size") << "italic 0px Arial" << true << "" << -1 << false << true;
    QTest::newRow("two spaces") << "32px  Arial" << true << " Arial" << 32 << false << false;
    QTest::newRow("written form") << "italic bold 32px Arial" << true << "Arial" << 32 << true << true;
    QTest::newRow("px alone") << "px Arial" << false << "" << 0 << false << false;
    // Fails although it begins with a valid size, because the family contains another "px" that
    // has no number in front of it.
    QTest::newRow("letter before px in family") << "12px Mpx" << false << "" << 0 << false << false;
    QTest::newRow("beyond 32 bits") << "99999999999px Arial" << false << "" << 0 << false << false;
}

void tst_DrawingsShapes::fontForm()
{
    QFETCH(QString, form);
    QFETCH(bool, valid);
    if (!valid) {
        QVERIFY_THROWS_EXCEPTION(std::exception, DrawingsTextBox::FontFromText(form.toStdString()));
        return;
    }
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const QFont font = DrawingsTextBox::FontFromText(form.toStdString());
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixels);
    // The comparison is with exactly QFont::Bold, so a reader that produced another heavy weight
    // would fail here.
    QCOMPARE(font.weight() == QFont::Bold, bold);
    QCOMPARE(font.italic(), italic);

    // Writing is coarser than reading: DemiBold also becomes "bold". Only the first 10 characters
    // are compared, because the family after them depends on the system's default font.
    QFont semibold;
    semibold.setWeight(QFont::DemiBold);
    semibold.setPixelSize(20);
    QCOMPARE(DrawingsTextBox::FontToText(semibold).substr(0, 10), std::string("bold 20px "));
}

// Follows a text box from placing through typing to its commit. Unlike a rectangle, it is not
// committed by the release that places it, but by later clicks away from the text.
void tst_DrawingsShapes::textBoxLifecycle()
{
    DrawingsTextBox box;
    box.SetColor(QColor(Qt::black));
    box.SetFontPixelSize(20);
    QSignalSpy committed(&box, &DrawingsShape::ShapeCommitted);
    // A press at x = -5 is moved to 0, so the box does not start left of the surface.
    box.OnMousePress({-5, 40}, Qt::LeftButton, true);
    QCOMPARE(box.GetRect().topLeft(), QPointF(0, 40));
    QVERIFY(PaintedPixels(Render(box)) > 0); // the frame around the placeholder
    box.OnMouseRelease({0, 40}, Qt::LeftButton, true);

    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    // Return adds a line break, stored as \n although the key event carries \r. Escape adds
    // nothing and does not end editing, so the next letter is still accepted.
    box.OnKeyPress(&a);
    box.OnKeyPress(&enter);
    box.OnKeyPress(&escape);
    box.OnKeyPress(&a);
    QCOMPARE(box.GetText(), QStringLiteral("a\na"));
    Render(box);
    const QRectF grown = box.GetRect();

    // The first click away from the text does not commit yet; the second one does. Neither moves
    // the box, as the later check of x against the earlier left edge confirms.
    box.OnMousePress({190, 190}, Qt::LeftButton, true);
    box.OnMouseRelease({190, 190}, Qt::LeftButton, true);
    QCOMPARE(committed.count(), 0);
    box.OnMousePress({190, 190}, Qt::LeftButton, true);
    box.OnMouseRelease({190, 190}, Qt::LeftButton, true);
    QCOMPARE(committed.count(), 1);
    // After the commit, typing no longer changes the text.
    box.OnKeyPress(&a);
    QCOMPARE(box.GetText(), QStringLiteral("a\na"));
    QCOMPARE(box.ToJson()["data"]["x"].get<double>(), grown.left());

    // A received box is already committed, so with empty text it paints nothing, not even the
    // frame seen above. Its x of -20 is moved to 0, as with a press.
    const auto received = DrawingsTextBox::FromJson(nlohmann::json::parse(
        R"j({"x":-20,"y":5,"text":"","color":"rgba(0, 0, 0, 1)","font":"20px Arial"})j"));
    QVERIFY(received->IsCommitted());
    QCOMPARE(received->ToJson()["data"]["x"].get<double>(), 0.0);
    QCOMPARE(PaintedPixels(Render(*received)), 0);
}

// Each backspace removes one visible character, however many UTF-16 units it takes: first the
// accented e (two units), then the emoji (two units), then the plain a. One more on the empty text
// has no effect.
void tst_DrawingsShapes::backspaceRemovesWholeCharacters()
{
    DrawingsTextBox box;
    box.OnMousePress({10, 10}, Qt::LeftButton, true);
    // The literal is split on purpose: directly after \x80, the letter e would be read as another
    // hexadecimal digit of the escape.
    box.SetText("a\xF0\x9F\x98\x80"           // U+1F600, a surrogate pair
                "e\xCC\x81");                   // e + combining acute: one grapheme
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    box.OnKeyPress(&backspace);
    QCOMPARE(box.GetText(), QString::fromUtf8("a\xF0\x9F\x98\x80"));
    box.OnKeyPress(&backspace);
    QCOMPARE(box.GetText(), QStringLiteral("a"));
    box.OnKeyPress(&backspace);
    box.OnKeyPress(&backspace);
    QCOMPARE(box.GetText(), QString());
}

// Supplies main() with an application object. The .moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(tst_DrawingsShapes)
#include "tst_drawingsshapes.moc"
