#include "QmlViewFixture.h"

#include <QTest>

namespace {

// The NDI dialog's body around a stand-in controller that records what the view writes to it.
const QByteArray ContentHost = R"(
import QtQuick
import gui

Item {
    width: 800
    height: 620

    QtObject {
        id: stub

        objectName: "controller"
        property var sourcesAvailable: []
        property string sourceSelected: ""
        property var bandwidthList: []
        property int bandwidthSelected: 1
        property var resolutionList: []
        property int resolutionSelected: 1080
        property var frameRateList: []
        property double frameRateSelected: 25
        readonly property string frameRateSelectedString: String(Math.round(frameRateSelected * 100) / 100)
        property var pixelFormatList: []
        property int pixelFormatSelected: 1
        property var videoRangeList: []
        property int videoRangeSelected: 1
        property bool enableThreadloomScaling: true
        property var audioChannelLayoutList: []
        property int audioChannelLayout: 2
        property int bitRate: 5000
        property int minBitRate: 1000
        property int maxBitRate: 36000
        property bool enhanceQuality: false
        property string colorFidelityArticleLink: ""
        property int defaultChoices: 0

        function selectDefaultFrameRateOption(isDefault) { defaultChoices++; }
        function importSettings() {}
        function exportSettings() {}
    }

    NDIModalContent {
        controller: stub
    }
}
)";

} // namespace

// Each test calls Load itself, because the items and the controller come into being with that QML
// text.
class TestNDIModalContent : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row too, so a layout or rate set on one stub
    // can't reach the next row.
    void init() { fixture = std::make_unique<QmlViewFixture>(); }
    void cleanup() { fixture.reset(); }
    void settingsRowsNeedASource();
    void channelOrderNoteForSurroundOnly_data();
    void channelOrderNoteForSurroundOnly();
    void typedFrameRateIsReadAsANumber_data();
    void typedFrameRateIsReadAsANumber();

private:
    // Looks the stub up by its objectName, as a QML id is not visible from C++. The pointer is
    // good until cleanup drops the fixture.
    QObject *Controller() const { return fixture->Find<QObject>("controller"); }

    std::unique_ptr<QmlViewFixture> fixture;
};

void TestNDIModalContent::settingsRowsNeedASource()
{
    QVERIFY(fixture->Load(ContentHost));
    QQuickItem *title = fixture->Find("settingsTitle");
    QQuickItem *load = fixture->Find("loadSettings");
    QVERIFY(title && load);
    QVERIFY(!title->isVisible());
    QVERIFY(!load->isVisible());
    // Bindings are evaluated again inside setProperty, so the new visibility can be read at once
    // without waiting.
    Controller()->setProperty("sourceSelected", "STAGE-CAM (Camera 2)");
    QVERIFY(title->isVisible());
    QVERIFY(load->isVisible());
    // The source box shows the chosen name although no entry is current.
    QQuickItem *sources = fixture->Find("sourceComboBox");
    QCOMPARE(sources->property("displayText").toString(), QString("STAGE-CAM (Camera 2)"));
    // sourcesAvailable is still empty, so no index can match; the displayed name has to come from
    // sourceSelected.
    QCOMPARE(sources->property("currentIndex").toInt(), -1);
}

void TestNDIModalContent::channelOrderNoteForSurroundOnly_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("shown");
    QTest::newRow("mono") << 1 << false;
    // Stereo is the stub's starting layout, so this row changes nothing and checks the note as
    // first loaded.
    QTest::newRow("stereo") << 2 << false;
    QTest::newRow("5.1") << 6 << true;
    QTest::newRow("7.1") << 8 << true;
}

void TestNDIModalContent::channelOrderNoteForSurroundOnly()
{
    QFETCH(int, layout);
    QFETCH(bool, shown);
    QVERIFY(fixture->Load(ContentHost));
    Controller()->setProperty("audioChannelLayout", layout);
    // No source is chosen here, so the 5.1 and 7.1 rows also show that the note appears without
    // one.
    QCOMPARE(fixture->Find("channelOrderNote")->isVisible(), shown);
}

// The number at the front counts: "30fps" gives 30. With no number to read, as in "abc", the view
// writes 60.
void TestNDIModalContent::typedFrameRateIsReadAsANumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("written");
    QTest::newRow("decimals") << "29.97" << 29.97;
    QTest::newRow("trailing letters") << "30fps" << 30.0;
    QTest::newRow("letters only") << "abc" << 60.0;
}

void TestNDIModalContent::typedFrameRateIsReadAsANumber()
{
    QFETCH(QString, typed);
    QFETCH(double, written);
    QVERIFY(fixture->Load(ContentHost));
    QQuickItem *input = fixture->Find("frameRateTextInput");
    QVERIFY(input);
    input->forceActiveFocus();
    // Select all and delete first, or the typed characters would join the rate already in the
    // field.
    QTest::keyClick(fixture->window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(fixture->window.get(), Qt::Key_Backspace);
    for (const QChar character : typed)
        QTest::keyClick(fixture->window.get(), character.toLatin1());
    // Return commits the entry; the controller is read after it.
    QTest::keyClick(fixture->window.get(), Qt::Key_Return);
    QCOMPARE(Controller()->property("frameRateSelected").toDouble(), written);
    // Typing is no choice of the list: the default-rate flag is left alone.
    QCOMPARE(Controller()->property("defaultChoices").toInt(), 0);
    // The field must end on the controller's text, so after "30fps" it shows "30" and not what was
    // typed.
    QCOMPARE(input->property("text").toString(), Controller()->property("frameRateSelectedString").toString());
}

QTEST_MAIN(TestNDIModalContent)
#include "tst_ndimodalcontent.moc"
