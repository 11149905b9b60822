/*
 * Checks how DrawingsSource keeps shapes per author: which additions it accepts, how it applies
 * JSON records, what it signals and logs, and what can be undone. Shape and Rectangle supply input
 * in two forms, an object for AddShape and a JSON record for ApplyShapeRecords. LogRecorder
 * catches log lines while records are applied, which tells a bad record from a duplicate skipped
 * in silence.
 */
#include "room/Drawings/DrawingsActionEngine.h"
#include "room/Drawings/DrawingsRectangle.h"
#include "room/Drawings/DrawingsSource.h"

#include "Corvanta/Logger.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

std::shared_ptr<DrawingsShape> Shape(const char *id)
{
    auto shape = std::make_shared<DrawingsRectangle>();
    shape->SetControlId(id);
    return shape;
}

nlohmann::json Rectangle(const char *id)
{
    // The tail uses the raw-string delimiter j because its colour text has a closing bracket
    // followed by a quote, which would end a plain raw string early. The id is pasted in
    // unescaped, so it must hold no quotes or backslashes.
    return nlohmann::json::parse(std::string(R"({"className":"Rectangle","controlId":")") + id
                                 + R"j(","id":"x","data":{"x":1,"y":2,"width":3,"height":4,"fillColor":"rgba(1, 2, 3, 1)","strokeColor":"#FF0000FF","strokeWidth":2}})j");
}

struct LogRecorder {
    LogRecorder()
    {
        // The observer captures this, so the recorder must stay where it was built, and the
        // destructor has to remove the observer before the lines go.
        id = Corvanta::Logger::AddObserver([this](int level, const std::string &category, const std::string &message) {
            if (category == "DrawingsSource")
                lines << QStringLiteral("%1 %2").arg(level).arg(QString::fromStdString(message));
        });
    }
    ~LogRecorder() { Corvanta::Logger::RemoveObserver(id); }
    int id;
    QStringList lines;
};

} // namespace

class tst_DrawingsSource : public QObject {
    Q_OBJECT
private slots:
    void duplicatesAreIgnored();
    void appliesRecordsOneByOne_data();
    void appliesRecordsOneByOne();
    void emptyListReplacesAuthor();
    void removalAndAuthors();
    void receivedShapesNeverUndoable();
    void concurrentWriters();
};

void tst_DrawingsSource::duplicatesAreIgnored()
{
    // Ids are unique across authors: the second A from "me" and the one from "other" are both
    // dropped, so three calls give one signal and one shape.
    DrawingsSource canvas;
    QSignalSpy changed(&canvas, &DrawingsSource::DrawingsChanged);
    canvas.AddShape("me", Shape("A"));
    canvas.AddShape("me", Shape("A"));
    canvas.AddShape("other", Shape("A"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(canvas.GetShapesOf("me").size(), size_t(1));
    QVERIFY(canvas.GetShapesOf("other").empty());
    QVERIFY(canvas.GetActionEngine()->CanUndo());
}

void tst_DrawingsSource::appliesRecordsOneByOne_data()
{
    QTest::addColumn<QString>("records");
    QTest::addColumn<int>("shapes");
    QTest::addColumn<QStringList>("logged");
    const QString good = QString::fromStdString(Rectangle("R").dump());
    // The unknown class logs at level 2, the rectangle without a controlId at level 1, and the
    // good record after them is still added.
    QTest::newRow("unsupported, no id, good")
        << QStringLiteral(R"([{"className":"Circle","data":{}},{"className":"Rectangle","data":{"x":1,"y":2,"width":3,"height":4,"fillColor":"","strokeColor":"","strokeWidth":1}},%1])").arg(good)
        << 1 << QStringList{"2 Attempting to draw unsupported type Circle", "1 JSON error parsing"};
    QTest::newRow("same id twice") << QStringLiteral("[%1,%1]").arg(good) << 1 << QStringList{};
    QTest::newRow("not an object") << QStringLiteral("[5,\"x\",null,%1]").arg(good) << 1
                                   << QStringList{"1 JSON error parsing", "1 JSON error parsing", "1 JSON error parsing"};
    QTest::newRow("missing stroke colour")
        << QStringLiteral(R"([{"className":"Ellipse","controlId":"E","data":{"x":1,"y":2,"width":3,"height":4,"fillColor":"red","strokeWidth":1}}])")
        << 0 << QStringList{"1 JSON error parsing"};
    QTest::newRow("class name case") << QStringLiteral(R"([{"className":"rectangle","data":{}}])") << 0
                                     << QStringList{"2 Attempting to draw unsupported type rectangle"};
    QTest::newRow("bad font size")
        << QStringLiteral(R"([{"className":"Text","controlId":"T","data":{"x":1,"y":2,"text":"a","color":"red","font":"99999999999px Arial"}}])")
        << 0 << QStringList{"1 JSON error parsing"};
}

void tst_DrawingsSource::appliesRecordsOneByOne()
{
    QFETCH(QString, records);
    QFETCH(int, shapes);
    QFETCH(QStringList, logged);
    DrawingsSource canvas;
    LogRecorder log;
    canvas.ApplyShapeRecords("peer", nlohmann::json::parse(records.toStdString()), false);
    QCOMPARE(int(canvas.GetShapesOf("peer").size()), shapes);
    // A failed QCOMPARE leaves the function, so equal sizes keep the loop inside both lists. Only
    // the start is matched, as the logged text may go on after it.
    QCOMPARE(log.lines.size(), logged.size());
    for (int i = 0; i < logged.size(); ++i)
        QVERIFY2(log.lines[i].startsWith(logged[i]), qPrintable(log.lines[i]));
}

void tst_DrawingsSource::emptyListReplacesAuthor()
{
    DrawingsSource canvas;
    canvas.AddShape("peer", Shape("A"), false);
    canvas.AddShape("me", Shape("B"), false);
    QSignalSpy changed(&canvas, &DrawingsSource::DrawingsChanged);
    // With false a list adds to the author's shapes, as concurrentWriters relies on, but an empty
    // list clears them. Clearing an author who has nothing left sends no second signal.
    canvas.ApplyShapeRecords("peer", nlohmann::json::array(), false);
    QCOMPARE(changed.count(), 1);
    QVERIFY(canvas.GetShapesOf("peer").empty());
    canvas.ApplyShapeRecords("peer", nlohmann::json::array(), false);
    QCOMPARE(changed.count(), 1);

    canvas.AddShape("peer", Shape("A"), false);
    // With true the list takes the place of the author's shapes: A goes and C stays.
    canvas.ApplyShapeRecords("peer", nlohmann::json::array({Rectangle("C")}), true);
    const auto shapes = canvas.GetShapesOf("peer");
    QCOMPARE(shapes.size(), size_t(1));
    QCOMPARE(shapes[0]->GetControlId(), std::string("C"));
    QCOMPARE(canvas.GetShapesOf("me").size(), size_t(1));
}

void tst_DrawingsSource::removalAndAuthors()
{
    DrawingsSource canvas;
    QVERIFY(canvas.GetAuthors().empty());
    QSignalSpy changed(&canvas, &DrawingsSource::DrawingsChanged);
    QVERIFY(!canvas.RemoveShapesOf("nobody"));
    QCOMPARE(changed.count(), 0);
    // Clearing signals even on an empty canvas, unlike the removal of an unknown author above.
    canvas.ClearShapes();
    QCOMPARE(changed.count(), 1);
    canvas.AddShape("a", Shape("1"));
    canvas.AddShape("b", Shape("2"));
    canvas.AddShape("a", Shape("3"));
    QCOMPARE(canvas.GetAuthors(), (std::unordered_set<std::string>{"a", "b"}));
    QVERIFY(canvas.RemoveShapesOf("a"));
    QCOMPARE(canvas.GetAuthors(), std::unordered_set<std::string>{"b"});
}

void tst_DrawingsSource::receivedShapesNeverUndoable()
{
    DrawingsSource canvas;
    canvas.ApplyShapeRecords("peer", nlohmann::json::array({Rectangle("A"), Rectangle("B")}), false);
    // Seeing both shapes first proves that the undo check does not pass on an empty canvas.
    QCOMPARE(canvas.GetShapesOf("peer").size(), size_t(2));
    QVERIFY(!canvas.GetActionEngine()->CanUndo());
}

void tst_DrawingsSource::concurrentWriters()
{
    DrawingsSource canvas;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&canvas, t] {
            for (int i = 0; i < 200; ++i) {
                // Ids such as "2-17" are unique across threads, so no shape is lost as a duplicate
                // and each author must end with exactly 200. GetAuthors mixes reads into the
                // writes.
                const std::string id = std::to_string(t) + "-" + std::to_string(i);
                canvas.ApplyShapeRecords("peer" + std::to_string(t), nlohmann::json::array({Rectangle(id.c_str())}), false);
                canvas.GetAuthors();
            }
        });
    for (auto &writer : writers)
        writer.join();
    for (int t = 0; t < 4; ++t)
        QCOMPARE(canvas.GetShapesOf("peer" + std::to_string(t)).size(), size_t(200));
}

QTEST_GUILESS_MAIN(tst_DrawingsSource)
#include "tst_drawingssource.moc"
