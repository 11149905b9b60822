/*
 * Tests the controller alone, without the form: its defaults, option lists, signals and the
 * request it builds. Most tests make a controller on the stack, change it through its setters or
 * by property name, and read it back; SignalRecorder notes which signals came and in which order.
 * One test creates the controller through a QML component, since the signals it looks for come
 * only when QML completes the object.
 */
#include "components/Recordings/StartRecordingModalController.h"
#include "utils/OptionItem.h"

#include <Corvanta/RecordingSettingsEntity.h>

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// "name=value" per entry, with "!" after the disabled ones.
QStringList Entries(const QList<OptionItem *> &items)
{
    // One string per entry lets a whole list be compared at once: the disabled 4K entry with code
    // 2 reads "4K (coming soon)=2!".
    QStringList entries;
    for (const OptionItem *item : items)
        entries << QStringLiteral("%1=%2%3").arg(item->GetName()).arg(item->GetValue()).arg(item->IsEnabled() ? "" : "!");
    return entries;
}

// The controller's signals by name, in the order they came.
class SignalRecorder {
public:
    // Signals sent before this constructor are not seen, so the place where a test makes the
    // recorder decides what it records.
    explicit SignalRecorder(StartRecordingModalController *controller)
    {
        using C = StartRecordingModalController;
        Follow(controller, &C::StartRecordingEnabledChanged, "StartRecordingEnabledChanged");
        Follow(controller, &C::RecordingNameChanged, "RecordingNameChanged");
        Follow(controller, &C::ResolutionChanged, "ResolutionChanged");
        Follow(controller, &C::FrameRateChanged, "FrameRateChanged");
        Follow(controller, &C::ColorFormatChanged, "ColorFormatChanged");
        Follow(controller, &C::AudioChannelLayoutChanged, "AudioChannelLayoutChanged");
        Follow(controller, &C::RecordingLayoutChanged, "RecordingLayoutChanged");
        Follow(controller, &C::MaxThumbnailCountChanged, "MaxThumbnailCountChanged");
    }
    QStringList seen;

private:
    void Follow(StartRecordingModalController *controller, void (StartRecordingModalController::*signal)(),
                const char *name)
    {
        // The lambda runs within the emit, as all is in one thread, so "seen" keeps the true
        // order. It holds "this", and the connection ends with "context".
        QObject::connect(controller, signal, &context, [this, name] { seen << QString::fromLatin1(name); });
    }
    // Declared after "seen" and so destroyed before it: the connections are cut while the list
    // still exists. As a QObject it also keeps the recorder from being copied, which would leave
    // the lambdas with the wrong "this".
    QObject context;
};

} // namespace

class TestStartRecordingModalController : public QObject {
    Q_OBJECT

private slots:
    void defaults();
    void optionLists();
    void startEnabledFollowsTheSimplifiedName_data();
    void startEnabledFollowsTheSimplifiedName();
    void settersSignalOnlyChanges();
    void nameSignalsNameThenEnabled();
    void completionRereadsTheFiveChoices();
    void requestCarriesEveryChoiceUnchanged();
};

void TestStartRecordingModalController::defaults()
{
    const QDateTime before = QDateTime::currentDateTime();
    StartRecordingModalController controller;
    const QDateTime after = QDateTime::currentDateTime();
    // Codes, not list texts: resolution 1 is 1080p and frame rate 1 is 30, while 0 is the first
    // entry of the other lists.
    QCOMPARE(controller.GetRecordingLayout(), 0);
    QCOMPARE(controller.GetResolution(), 1);
    QCOMPARE(controller.GetFrameRate(), 1);
    QCOMPARE(controller.GetColorFormat(), 0);
    QCOMPARE(controller.GetAudioChannelLayout(), 0);
    QCOMPARE(controller.GetMaxThumbnailCount(), 25);
    QVERIFY(controller.IsStartRecordingEnabled());

    // The minute may turn while the controller is made.
    const QString name = controller.GetRecordingName();
    QCOMPARE(name.size(), 19);
    const QString format = QStringLiteral("MM-dd-yy | hh:mm AP");
    QVERIFY2(name == before.toString(format) || name == after.toString(format), qPrintable(name));
    QVERIFY2(name.endsWith(" AM") || name.endsWith(" PM"), qPrintable(name));
}

void TestStartRecordingModalController::optionLists()
{
    StartRecordingModalController controller;
    // Reads the lists by property name, the way QML does, so this also fails if a property is
    // missing or has another type.
    const auto list = [&](const char *name) {
        return Entries(controller.property(name).value<QList<OptionItem *>>());
    };
    QCOMPARE(list("recordingLayoutList"), QStringList({"Active speaker view=0", "Grid view=1", "Stream only=2"}));
    QCOMPARE(list("resolutionList"), QStringList({"720p=0", "1080p=1", "4K (coming soon)=2!"}));
    QCOMPARE(list("frameRateList"), QStringList({"24=0", "30=1", "60=2"}));
    QCOMPARE(list("colorFormatList"), QStringList({"SDR=0", "HDR (coming soon)=1!"}));
    QCOMPARE(list("audioChannelLayoutList"), QStringList({"Stereo=0", "5.1=1", "7.1=2"}));
    // The lists never change, so QML may hold the entries as long as the controller lives.
    QCOMPARE(controller.property("resolutionList").value<QList<OptionItem *>>(),
             controller.property("resolutionList").value<QList<OptionItem *>>());
}

void TestStartRecordingModalController::startEnabledFollowsTheSimplifiedName_data()
{
    // "Simplified" as in QString::simplified: white space at the ends goes and runs inside shrink
    // to one blank. "\t\n \r" leaves nothing, so starting is disabled; "  a  " leaves "a", so it
    // is enabled.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("tabs and line breaks") << "\t\n \r" << false;
    QTest::newRow("one letter") << "x" << true;
    QTest::newRow("letter between blanks") << "  a  " << true;
}

void TestStartRecordingModalController::startEnabledFollowsTheSimplifiedName()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    StartRecordingModalController controller;
    // The request further down is built even for a blank name, so the enabled flag does not hold
    // MakeRequest back; a caller has to ask for it first.
    controller.SetRecordingName(name);
    QCOMPARE(controller.IsStartRecordingEnabled(), enabled);
    QCOMPARE(controller.property("startRecordingEnabled").toBool(), enabled);
    // Sent exactly as typed, blanks included.
    QCOMPARE(QString::fromStdString(controller.MakeRequest().name), name);
}

void TestStartRecordingModalController::settersSignalOnlyChanges()
{
    StartRecordingModalController controller;
    SignalRecorder recorder(&controller);
    const char *choices[] = {"recordingLayout", "resolution", "frameRate", "colorFormat", "audioChannelLayout",
                             "maxThumbnailCount"};
    // Writes each value back over itself, which must stay silent. A signal here could send a
    // two-way QML binding round once more.
    for (const char *choice : choices)
        controller.setProperty(choice, controller.property(choice));
    controller.SetRecordingName(controller.GetRecordingName());
    QCOMPARE(recorder.seen, QStringList());

    // 7 differs from all six defaults (0, 1, 1, 0, 0 and 25), so each setter must signal exactly
    // once. It is also outside the option lists, so the setters do not check the range.
    for (const char *choice : choices)
        controller.setProperty(choice, 7);
    QCOMPARE(recorder.seen, QStringList({"RecordingLayoutChanged", "ResolutionChanged", "FrameRateChanged",
                                         "ColorFormatChanged", "AudioChannelLayoutChanged",
                                         "MaxThumbnailCountChanged"}));
}

void TestStartRecordingModalController::nameSignalsNameThenEnabled()
{
    StartRecordingModalController controller;
    SignalRecorder recorder(&controller);
    // Enabled before and after: the enabled signal still follows.
    controller.SetRecordingName("Take 2");
    QCOMPARE(recorder.seen, QStringList({"RecordingNameChanged", "StartRecordingEnabledChanged"}));
    // Two more signals make four: the pair comes with each change of name, whether or not the
    // enabled state differs.
    controller.SetRecordingName(" ");
    QCOMPARE(recorder.seen.size(), 4);
    QVERIFY(!controller.IsStartRecordingEnabled());
}

void TestStartRecordingModalController::completionRereadsTheFiveChoices()
{
    QQmlEngine engine;
    // Lets "import gui" find the module in the program's resources.
    engine.addImportPath(QStringLiteral("qrc:/corvanta"));
    QQmlComponent component(&engine);
    component.setData("import gui\nStartRecordingModalController {}", QUrl());
    // beginCreate makes the object but holds back its completion, which leaves room to attach the
    // recorder. With plain create() the signals would be over before anyone listened. The object
    // is declared after the engine and so destroyed before it.
    std::unique_ptr<QObject> object(component.beginCreate(engine.rootContext()));
    auto *controller = qobject_cast<StartRecordingModalController *>(object.get());
    QVERIFY2(controller, qPrintable(component.errorString()));
    SignalRecorder recorder(controller);
    component.completeCreate();
    // No value was changed, yet the five choices are announced once each. The name, the enabled
    // flag and the thumbnail count stay silent.
    QCOMPARE(recorder.seen, QStringList({"RecordingLayoutChanged", "ResolutionChanged", "FrameRateChanged",
                                         "ColorFormatChanged", "AudioChannelLayoutChanged"}));
}

void TestStartRecordingModalController::requestCarriesEveryChoiceUnchanged()
{
    // All values set here differ from the defaults, so a field the request failed to fill from the
    // controller would show. Resolution 2 and color format 1 are the disabled list entries: the
    // request takes them as they are, so only the form keeps users from picking them.
    StartRecordingModalController controller;
    controller.SetRecordingName(" Final cut ");
    controller.SetRecordingLayout(1);
    controller.SetMaxThumbnailCount(9);
    controller.SetResolution(2);
    controller.SetFrameRate(0);
    controller.SetColorFormat(1);
    controller.SetAudioChannelLayout(2);
    const Corvanta::RecordingSettingsEntity request = controller.MakeRequest();
    QCOMPARE(request.name, std::string(" Final cut "));
    QCOMPARE(request.recordingLayout, 1);
    QCOMPARE(request.maxThumbnailCount, 9);
    QCOMPARE(request.resolution, 2);
    QCOMPARE(request.frameRate, 0);
    QCOMPARE(request.colorFormat, 1);
    QCOMPARE(request.audioChannelLayout, 2);
}

QTEST_MAIN(TestStartRecordingModalController)
#include "tst_startrecordingmodalcontroller.moc"
