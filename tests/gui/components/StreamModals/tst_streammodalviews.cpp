/*
 * Drives the stream dialog's frame, its bit-rate box and its import and export controls through
 * real key and mouse events against a controller written in QML. The stub counts each call it gets
 * and logs the bit rate whenever it changes, and the tests read those properties back. Every test
 * gets a new fixture from init, so counters start at 0 and the bit rate at 3000. Open has to
 * succeed before Type or a click, because it loads the scene and waits until the frame is open.
 * The last test loads a scene of its own, with two combo boxes in a row and no dialog.
 */
#include "QmlViewFixture.h"

#include <QQmlProperty>
#include <QTest>

namespace {

// A stream dialog as the dialogs write one, around a stand-in controller that records what the frame
// and the bit-rate box ask of it. `writes` lists every bit rate written to it.
const QByteArray DialogHost = R"(
import QtQuick
import gui

Item {
    id: host

    width: 900
    height: 500

    QtObject {
        id: stub

        objectName: "controller"
        property bool startStreamEnabled: false
        property int bitRate: 3000
        property int minBitRate: 1000
        property int maxBitRate: 36000
        property var writes: []
        property int closes: 0
        property int executes: 0
        property int resets: 0
        property int startedWith: 0
        property int imports: 0
        property int exports: 0

        function closeModal() { closes++; }
        function execute() { executes++; startedWith = bitRate; }
        function resetSettings() { resets++; bitRate = 5000; }
        function importSettings() { imports++; }
        function exportSettings() { exports++; }
    }

    // The setter's side of the stand-in: every write is recorded, then held as the controller would.
    Connections {
        target: stub
        function onBitRateChanged() { stub.writes = stub.writes.concat([stub.bitRate]); }
    }

    StreamModal {
        objectName: "frame"
        modalContainer: host
        controller: stub
        title: "Stream Test"
        modalBody: Item {
            implicitWidth: 500
            implicitHeight: 200

            Column {
            CVBitrate {
                sliderWidth: 220
                textBoxWidth: 220
                minBitRate: stub.minBitRate
                maxBitRate: stub.maxBitRate
                controller: stub
            }

            CVLoadSettings {
                width: 300
                onImportSettings: stub.importSettings()
                onExportSettings: stub.exportSettings()
            }
            }
        }
    }
}
)";

// Depth first, returning the first visible item whose buttonText is the given text, or null.
// isVisible also covers the ancestors, so a button inside a hidden parent does not match.
QQuickItem *FindButton(QQuickItem *from, const QString &text)
{
    if (!from)
        return nullptr;
    if (from->property("buttonText").toString() == text && from->isVisible())
        return from;
    for (QQuickItem *child : from->childItems())
        if (QQuickItem *found = FindButton(child, text))
            return found;
    return nullptr;
}

} // namespace

class TestStreamModalViews : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedBitRateIsReadAsAnInteger_data();
    void typedBitRateIsReadAsAnInteger();
    void draggingWritesWholeSteps();
    void startCommitsTheTypedBitRateFirst();
    void closeAndResetCallTheController();
    void importAndExportEmitOnce();
    void halfWidthComboBoxesShareTheRow();

private:
    // Returns null when the scene does not load or the frame does not open within the wait, so
    // callers wrap it in QVERIFY.
    QQuickItem *Open();
    // Looked up by object name on each call; valid only after Open has loaded the scene.
    QObject *Controller() const { return fixture->Find<QObject>("controller"); }
    QQuickItem *Input() const { return fixture->Find("bitRateTextInput"); }
    // With confirm false the text stays in the box without a Return, which is the state a user
    // leaves when going straight to a button.
    void Type(const QString &text, bool confirm);

    std::unique_ptr<QmlViewFixture> fixture;
};

void TestStreamModalViews::init()
{
    fixture = std::make_unique<QmlViewFixture>();
}

void TestStreamModalViews::cleanup()
{
    fixture.reset();
}

QQuickItem *TestStreamModalViews::Open()
{
    QQuickItem *root = fixture->Load(DialogHost);
    if (!root)
        return nullptr;
    QObject *frame = fixture->Find<QObject>("frame");
    // open is a method of the QML object, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(frame, "open");
    if (!QTest::qWaitFor([&] { return frame->property("opened").toBool(); }))
        return nullptr;
    return root;
}

void TestStreamModalViews::Type(const QString &text, bool confirm)
{
    QQuickItem *input = Input();
    // Key events are sent to the window, which hands them to the item with active focus; without
    // this line the text would go elsewhere.
    input->forceActiveFocus();
    // Select all and delete, so that the new text replaces the old value instead of being added to
    // it. For an empty text nothing else is typed and the box stays empty.
    QTest::keyClick(fixture->window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(fixture->window.get(), Qt::Key_Backspace);
    for (const QChar character : text)
        QTest::keyClick(fixture->window.get(), character.toLatin1());
    if (confirm)
        QTest::keyClick(fixture->window.get(), Qt::Key_Return);
}

// The expected value is the whole number at the front of the text, held within the stub's 1000 to
// 36000; text without a number ends at the minimum.
void TestStreamModalViews::typedBitRateIsReadAsAnInteger_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("written");
    QTest::newRow("above the top") << "50000" << 36000;
    QTest::newRow("letters") << "abc" << 1000;
    QTest::newRow("empty") << "" << 1000;
    // Typing is free of the slider's steps of 500: 7250 is kept as it is.
    QTest::newRow("not snapped") << "7250" << 7250;
    QTest::newRow("fraction dropped") << "2500.9" << 2500;
    QTest::newRow("unit dropped") << "3000kbps" << 3000;
    QTest::newRow("leading spaces") << "  4000" << 4000;
    // 0x1F40 is 4096 + 3840 + 64 = 8000, so the prefix is understood and reading does not stop at
    // the "x".
    QTest::newRow("hexadecimal") << "0x1F40" << 8000;
    QTest::newRow("negative") << "-500" << 1000;
}

void TestStreamModalViews::typedBitRateIsReadAsAnInteger()
{
    QFETCH(QString, typed);
    QFETCH(int, written);
    QVERIFY(Open());
    Type(typed, true);
    QCOMPARE(Controller()->property("bitRate").toInt(), written);
    // The box has to show the value that was accepted, not the text that was typed: after "50000"
    // it reads "36000".
    QCOMPARE(Input()->property("text").toString(), QString::number(written));
}

void TestStreamModalViews::draggingWritesWholeSteps()
{
    QVERIFY(Open());
    QQuickItem *slider = fixture->Find("bitRateSlider");
    QVERIFY(slider);
    // The slider has its final size and place only after the layout has been polished; the press
    // position below is computed from them.
    QQuickTest::qWaitForPolish(fixture->window.get());
    // Starts a tenth of the way in, then moves right in 17 steps of 9 pixels, 153 in total.
    const QPoint start = slider->mapToScene(QPointF(slider->width() * 0.1, slider->height() / 2)).toPoint();
    QTest::mousePress(fixture->window.get(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 17; ++step)
        QTest::mouseMove(fixture->window.get(), start + QPoint(step * 9, 0), 5);
    QTest::mouseRelease(fixture->window.get(), Qt::LeftButton, {}, start + QPoint(17 * 9, 0));
    const QVariantList writes = Controller()->property("writes").toList();
    // The stub logs a write only when the value changes, so more than one entry shows that the bit
    // rate passed through several values during the drag.
    QVERIFY(writes.size() > 1);
    for (const QVariant &value : writes) {
        // The range starts at 1000, itself a multiple of 500, so steps counted from the minimum
        // are multiples of 500 as well.
        QVERIFY2(value.toInt() % 500 == 0, qPrintable(value.toString()));
        QVERIFY(value.toInt() >= 1000 && value.toInt() <= 36000);
    }
}

void TestStreamModalViews::startCommitsTheTypedBitRateFirst()
{
    QVERIFY(Open());
    QObject *controller = Controller();
    QQuickItem *start = FindButton(fixture->window->contentItem(), "START");
    QVERIFY(start);
    // The button follows the controller's startStreamEnabled, which is false in a new scene.
    QVERIFY(!start->isEnabled());
    controller->setProperty("startStreamEnabled", true);
    QVERIFY(start->isEnabled());

    Type("9000", false);
    // Typing alone writes nothing: the controller still has its first value.
    QCOMPARE(controller->property("bitRate").toInt(), 3000);
    fixture->Click(start);
    QCOMPARE(controller->property("closes").toInt(), 1);
    QCOMPARE(controller->property("executes").toInt(), 1);
    // execute stores the bit rate it finds at that moment. 9000 proves that the typed text was
    // written before the call; the other order would leave 3000 here.
    QCOMPARE(controller->property("startedWith").toInt(), 9000);
}

void TestStreamModalViews::closeAndResetCallTheController()
{
    QVERIFY(Open());
    QObject *controller = Controller();
    fixture->Click(FindButton(fixture->window->contentItem(), "RESET"));
    QCOMPARE(controller->property("resets").toInt(), 1);
    // The controller's own change reaches the box and the slider, also after a typed entry.
    QCOMPARE(Input()->property("text").toString(), QString("5000"));
    // A typed entry could cut the box off from the controller's value. Resetting once more after
    // it shows that the box still follows.
    Type("7000", true);
    // Called on the controller directly, so the change comes from its side and not from a click in
    // the dialog.
    QMetaObject::invokeMethod(controller, "resetSettings");
    QCOMPARE(Input()->property("text").toString(), QString("5000"));
    QVERIFY(fixture->Find<QObject>("frame")->property("opened").toBool());

    // Cancel closes without starting; the reset before it left the frame open.
    fixture->Click(FindButton(fixture->window->contentItem(), "CANCEL"));
    QCOMPARE(controller->property("closes").toInt(), 1);
    QCOMPARE(controller->property("executes").toInt(), 0);
}

void TestStreamModalViews::importAndExportEmitOnce()
{
    QVERIFY(Open());
    // Import is clicked on its label and export on its icon, so both parts of such a control are
    // covered. Exact counts catch a click that is handled twice.
    fixture->Click(fixture->Find("importSettingsText"));
    QCOMPARE(Controller()->property("imports").toInt(), 1);
    QCOMPARE(Controller()->property("exports").toInt(), 0);
    fixture->Click(fixture->Find("exportSettingsIcon"));
    QCOMPARE(Controller()->property("exports").toInt(), 1);
}

void TestStreamModalViews::halfWidthComboBoxesShareTheRow()
{
    QQuickItem *root = fixture->Load(R"(
import QtQuick
import QtQuick.Layouts
import gui

Item {
    width: 400
    height: 100

    RowLayout {
        width: 400
        spacing: 10

        CVStreamComboBox { objectName: "left"; fillHalfWidth: true; model: ["a"] }
        CVStreamComboBox { objectName: "right"; fillHalfWidth: true; model: ["b"] }
    }
}
)");
    QVERIFY(root);
    QQuickTest::qWaitForPolish(fixture->window.get());
    // 400 wide less the spacing of 10 leaves 390, so each half is 195.
    QCOMPARE(fixture->Find("left")->width(), 195.0);
    QCOMPARE(fixture->Find("right")->width(), 195.0);
}

QTEST_MAIN(TestStreamModalViews)
#include "tst_streammodalviews.moc"
