/*
 * Drives an undo/redo engine through sequences of recording, undoing, redoing and clearing, then
 * checks which shapes are still applied and which calls are refused. Each test starts with its own
 * empty engine, so no history passes between them. Shapes are told apart by control id alone,
 * which lets a fresh object stand in for an earlier one with the same id. The last test counts the
 * signals that report whether undo and redo are available.
 */
#include "room/Drawings/DrawingsAction.h"
#include "room/Drawings/DrawingsActionEngine.h"
#include "room/Drawings/DrawingsRectangle.h"

#include <QSignalSpy>
#include <QTest>

namespace {

std::shared_ptr<DrawingsShape> Shape(const char *id)
{
    auto shape = std::make_shared<DrawingsRectangle>();
    shape->SetControlId(id);
    return shape;
}

QStringList Ids(const DrawingsActionEngine &engine)
{
    QStringList ids;
    for (const auto &shape : engine.GetShapes())
        ids << QString::fromStdString(shape->GetControlId());
    return ids;
}

} // namespace

class tst_DrawingsActionEngine : public QObject {
    Q_OBJECT
private slots:
    void newRecordDropsRedo();
    void undoAndRedoClearing();
    void refusals();
    void signalsOnlyOnChange();
};

void tst_DrawingsActionEngine::newRecordDropsRedo()
{
    DrawingsActionEngine engine;
    engine.RecordCreateShape(Shape("A"));
    engine.RecordCreateShape(Shape("B"));
    QVERIFY(engine.Undo());
    QCOMPARE(Ids(engine), QStringList{"A"});
    QVERIFY(engine.CanRedo());
    // B was undone and waits for redo; recording C discards it, so the list becomes A, C and B
    // cannot come back.
    engine.RecordCreateShape(Shape("C"));
    QVERIFY(!engine.CanRedo());
    QCOMPARE(Ids(engine), (QStringList{"A", "C"}));
    QVERIFY(engine.RecordDeleteShape("A"));
    QCOMPARE(Ids(engine), QStringList{"C"});
}

void tst_DrawingsActionEngine::undoAndRedoClearing()
{
    DrawingsActionEngine engine;
    engine.RecordCreateShape(Shape("A"));
    QVERIFY(engine.RecordClearAll());
    QVERIFY(Ids(engine).isEmpty());
    QVERIFY(engine.RecordCreateShape(Shape("A"))); // a new epoch may hold the same id again
    // The first undo takes back the second A and leaves the list empty; the next takes back the
    // clear and so restores the first A.
    QVERIFY(engine.Undo());
    QVERIFY(engine.Undo());
    QCOMPARE(Ids(engine), QStringList{"A"});
    int kind = -1;
    QVERIFY(engine.Redo(kind));
    QCOMPARE(kind, int(DrawingsAction::ClearAllType));
    QVERIFY(Ids(engine).isEmpty());
    QVERIFY(engine.Redo(kind));
    QCOMPARE(kind, int(DrawingsAction::CreateShapeType));
    QCOMPARE(Ids(engine), QStringList{"A"});
}

void tst_DrawingsActionEngine::refusals()
{
    DrawingsActionEngine engine;
    int kind = -1;
    QVERIFY(!engine.Undo());
    QVERIFY(!engine.Redo(kind));
    QVERIFY(!engine.Clear());
    QVERIFY(!engine.RecordCreateShape(nullptr));
    QVERIFY(!engine.RecordDeleteShape("A"));
    QVERIFY(engine.RecordClearAll()); // also with nothing applied
    QVERIFY(!engine.RecordClearAll());
    engine.RecordCreateShape(Shape("A"));
    // This is a different object, but its id is already applied, which is enough for a refusal.
    QVERIFY(!engine.RecordCreateShape(Shape("A")));
    QVERIFY(engine.RecordDeleteShape("A"));
    QVERIFY(!engine.RecordDeleteShape("A"));
    QVERIFY(engine.Clear());
    QVERIFY(!engine.CanUndo() && !engine.CanRedo());
}

void tst_DrawingsActionEngine::signalsOnlyOnChange()
{
    DrawingsActionEngine engine;
    QSignalSpy undoChanged(&engine, &DrawingsActionEngine::CanUndoChanged);
    QSignalSpy redoChanged(&engine, &DrawingsActionEngine::CanRedoChanged);
    engine.RecordCreateShape(Shape("A"));
    engine.RecordCreateShape(Shape("B"));
    // The first record turns undo on; the second leaves it on and so adds no signal.
    QCOMPARE(undoChanged.count(), 1);
    QCOMPARE(redoChanged.count(), 0);
    engine.Undo();
    QCOMPARE(redoChanged.count(), 1);
    QCOMPARE(undoChanged.count(), 1);
    engine.Undo();
    QCOMPARE(undoChanged.count(), 2);
    QVERIFY(!engine.RecordCreateShape(nullptr));
    QCOMPARE(undoChanged.count(), 2);
    // Both undos had already turned undo off, yet Clear raises its signal again, while redo goes
    // from on to off.
    engine.Clear();
    QCOMPARE(undoChanged.count(), 3);
    QCOMPARE(redoChanged.count(), 2);
}

QTEST_GUILESS_MAIN(tst_DrawingsActionEngine)
#include "tst_drawingsactionengine.moc"
