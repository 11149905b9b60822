/*
 * Checks that CreateQmlObject shows a new object to its callback before finishing it, and that the
 * callback's answer decides whether it is completed and returned or destroyed. A small QML
 * document is written to a temporary folder, and a QPointer follows the object through both
 * outcomes.
 */
#include "modules/Renderer/QmlScene.h"

#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

class TestQmlScene : public QObject {
    Q_OBJECT

private slots:
    void createdOrRefused_data();
    void createdOrRefused();
};

void TestQmlScene::createdOrRefused_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

// A refused object goes at once, and its begun creation leaves nothing behind for the component to finish.
void TestQmlScene::createdOrRefused()
{
    QFETCH(bool, accept);
    QTemporaryDir folder;
    const QString path = folder.filePath("Document.qml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // done turns true only when the component completes, which tells a finished object from one
    // merely begun.
    file.write("import QtQuick\nItem { property bool done: false; Component.onCompleted: done = true }\n");
    // Closing flushes the text, so the engine reads the whole document.
    file.close();

    QQmlEngine engine;
    QPointer<QObject> seen;
    QObject *made = CreateQmlObject(engine, QUrl::fromLocalFile(path), [&](QObject *object) {
        seen = object;
        return accept;
    });
    // Checked before events run: a refused object must already be gone, not just scheduled for
    // deletion.
    QCOMPARE(seen.isNull(), !accept);
    QCOMPARE(made != nullptr, accept);
    if (accept) {
        QVERIFY(made->property("done").toBool());
        // The caller owns what it was given.
        delete made;
    }
    // Gives anything still queued from the refused creation its chance to run.
    QCoreApplication::processEvents();
    QVERIFY(seen.isNull());
}

QTEST_MAIN(TestQmlScene)
#include "tst_qmlscene.moc"
