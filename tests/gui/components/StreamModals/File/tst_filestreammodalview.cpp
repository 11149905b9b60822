/*
 * Opens the stream dialog from its QML file, in file or URL form, and checks that its boxes and
 * its FileStreamModalController agree. A test calls Open, which builds the dialog on a host item
 * in the fixture's window, then acts through typed keys, properties or the controller's setters
 * and reads the result from items looked up by name. Reads of a source answer later, so those
 * tests wait for StartStreamEnabledChanged through a signal spy. The clip is written once and
 * shared, while settings, window, engine and dialog are set up anew for each test.
 */
#include "components/StreamModals/File/FileStreamModalController.h"
#include "room/LiveRoom.h"

#include "EngineContext.h"
#include "ProbeTestMedia.h"
#include "QmlViewFixture.h"
#include "TypeText.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/FileSettingsEntity.h>
#include <Corvanta/VideoRoom.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray DialogHost = R"(
import QtQuick

Item {
    width: 1000
    height: 760
}
)";

} // namespace

class TestFileStreamModalView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachKindShowsItsOwnSource_data();
    void eachKindShowsItsOwnSource();
    void typingAURLReadsItOncePerSecond();
    void aPastedURLIsCutTo400Characters();
    void theControllersOwnURLStartsNoRead();
    void theFileBoxFollowsTheLocation();
    void theFileBoxIsDrawnWhole_data();
    void theFileBoxIsDrawnWhole();
    void aTypedFrameRateIsReadAsANumber_data();
    void aTypedFrameRateIsReadAsANumber();
    void theBoxesShowTheSourceAfterAProbe();
    void theChannelNoticeAndPrivilegesFollowTheController();

private:
    // Returns nullptr if the document fails to load, yields another type or does not open in time,
    // so tests wrap the call in QVERIFY before they touch dialog.
    FileStreamModalController *Open(bool isURL, const std::shared_ptr<LiveRoom> &room = nullptr);
    // For objects that are used as plain QObjects, such as the timer and the modal itself; visual
    // items are looked up through fixture->Find(name) directly.
    QObject *Find(const char *name) const { return fixture->Find<QObject>(name); }
    void TypeInto(const char *name, const QString &text, bool confirm);

    QTemporaryDir folder;
    QString clip;
    std::unique_ptr<QmlViewFixture> fixture;
    std::unique_ptr<QQmlComponent> component;
    // A QPointer, because the host item owns the dialog too: it turns null if the dialog goes
    // first, so cleanup cannot delete it twice.
    QPointer<FileStreamModalController> dialog;
};

void TestFileStreamModalView::initTestCase()
{
    QVERIFY(folder.isValid());
    clip = folder.filePath("Launch teaser.mkv");
    // The frame rate is the fraction 30000/1001, about 29.97. Size, rate, 48000 Hz and two
    // channels come back as text in theBoxesShowTheSourceAfterAProbe, so a change here needs a
    // change there.
    QVERIFY(WriteProbeTestMedia(clip, {1920, 1080, 30000, 1001, true, 48000, 2}));
}

void TestFileStreamModalView::init()
{
    // Settings live on disk and outlast a test. Without these defaults, the URL saved by
    // theControllersOwnURLStartsNoRead would still fill the box in a later test.
    Corvanta::Configuration::WriteToDisk(Corvanta::Configuration::FileSettingsEntity{}, {});
    Corvanta::Configuration::WriteToDisk(Corvanta::Configuration::URLSettingsEntity{}, {});
    fixture = std::make_unique<QmlViewFixture>();
}

void TestFileStreamModalView::cleanup()
{
    // The order matters: the dialog goes before the component that made it, and both before the
    // fixture, which holds their engine. If Open failed early, dialog is null and the delete does
    // nothing.
    delete dialog;
    component.reset();
    fixture.reset();
}

// Made as the opener makes it: the mode and the room are set before the document completes.
FileStreamModalController *TestFileStreamModalView::Open(bool isURL, const std::shared_ptr<LiveRoom> &room)
{
    QQuickItem *host = fixture->Load(DialogHost);
    if (!host)
        return nullptr;
    component = std::make_unique<QQmlComponent>(
        &fixture->engine, QUrl("qrc:/corvanta/gui/components/StreamModals/File/FileStreamModal.qml"));
    // beginCreate leaves the object unfinished until completeCreate, which gives room for the
    // parents and Bind in between. A document with errors gives null here, and the warning then
    // prints the reason.
    dialog = qobject_cast<FileStreamModalController *>(component->beginCreate(fixture->engine.rootContext()));
    if (!dialog) {
        qWarning("%s", qPrintable(component->errorString()));
        return nullptr;
    }
    // Two separate links: the QObject parent decides ownership, the parent item decides where the
    // dialog is drawn.
    dialog->setParent(host);
    dialog->setParentItem(host);
    dialog->Bind(EngineContext(), room, isURL, false, {}, {});
    component->completeCreate();
    QMetaObject::invokeMethod(dialog, "open");
    QObject *frame = Find("fileStreamModal");
    // qWaitFor keeps the event loop running while it polls, so opening can finish; it gives up
    // after Qt's default of five seconds.
    if (!frame || !QTest::qWaitFor([&] { return frame->property("opened").toBool(); }))
        return nullptr;
    return dialog;
}

void TestFileStreamModalView::TypeInto(const char *name, const QString &text, bool confirm)
{
    auto *input = fixture->Find(name);
    // A failed QVERIFY returns from this helper only, not from the test that called it.
    QVERIFY(input);
    // Key events are sent to the window, which passes them to the item with focus, so focus has to
    // come first. Select-all and Backspace then make the new text replace the old.
    input->forceActiveFocus();
    QTest::keyClick(fixture->window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(fixture->window.get(), Qt::Key_Backspace);
    TypeText(fixture->window.get(), text);
    if (confirm)
        QTest::keyClick(fixture->window.get(), Qt::Key_Return);
}

void TestFileStreamModalView::eachKindShowsItsOwnSource_data()
{
    QTest::addColumn<bool>("isURL");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("bodyHeight");
    QTest::newRow("file") << false << "Stream File" << 550;
    QTest::newRow("URL") << true << "Stream URL" << 450;
}

void TestFileStreamModalView::eachKindShowsItsOwnSource()
{
    QFETCH(bool, isURL);
    QVERIFY(Open(isURL));
    QTEST(Find("fileStreamModal")->property("title").toString(), "title");
    auto *body = fixture->Find("fileStreamModalBody");
    QVERIFY(body);
    QCOMPARE(body->implicitWidth(), 860.0);
    // The cast is needed because QTEST compares values of one type: the column holds int,
    // implicitHeight is a qreal.
    QTEST(int(body->implicitHeight()), "bodyHeight");
    QCOMPARE(fixture->Find("urlBox")->isVisible(), isURL);
    QCOMPARE(fixture->Find("urlNote")->isVisible(), isURL);
    QCOMPARE(fixture->Find("fileBox")->isVisible(), !isURL);
    // With default settings no source has been read yet, so there is nothing to confirm.
    QVERIFY(!Find("fileStreamModal")->property("confirmEnabled").toBool());
    QCOMPARE(fixture->Find("sourcePreview")->property("isFile").toBool(), true);
    // The same form for both kinds.
    QVERIFY(fixture->Find("playbackControlComboBox")->isVisible());
    QVERIFY(!fixture->Find("smpteNotice")->isVisible());
}

void TestFileStreamModalView::typingAURLReadsItOncePerSecond()
{
    QVERIFY(Open(true));
    QObject *timer = Find("checkFileTimer");
    QVERIFY(timer);
    // Set up before the typing, so that a read started directly by a letter would be counted too.
    QSignalSpy answered(dialog.data(), &FileStreamModalController::StartStreamEnabledChanged);

    TypeInto("urlFileInput", "abc", false);
    // Every letter is the location at once; one read is scheduled for all of them.
    QCOMPARE(dialog->GetFileLocation(), QString("abc"));
    QVERIFY(timer->property("running").toBool());
    QVERIFY(!fixture->Find("urlPlaceholder")->isVisible());
    QCOMPARE(answered.count(), 0);
    // Its expiry: the one-shot timer then stops, as it would.
    QVERIFY(QMetaObject::invokeMethod(timer, "triggered"));
    // Invoking the signal does not change the timer's own state. Left running, it could expire by
    // itself and cause a second answer, and the check after "d" would pass even if that letter had
    // not restarted it.
    timer->setProperty("running", false);
    QTRY_VERIFY_WITH_TIMEOUT(!answered.isEmpty(), 60000);
    // Three letters, one answer.
    QCOMPARE(answered.count(), 1);
    QVERIFY(!dialog->IsStartStreamEnabled());

    // TypeText rather than TypeInto, which would clear the field first: the letter is added to
    // "abc" and gives "abcd".
    TypeText(fixture->window.get(), "d");
    QCOMPARE(dialog->GetFileLocation(), QString("abcd"));
    QVERIFY(timer->property("running").toBool());

    // Deleting everything shows the placeholder again and reads the empty location, which reads nothing.
    TypeInto("urlFileInput", "", false);
    QCOMPARE(dialog->GetFileLocation(), QString());
    QVERIFY(fixture->Find("urlPlaceholder")->isVisible());
}

void TestFileStreamModalView::aPastedURLIsCutTo400Characters()
{
    QVERIFY(Open(true));
    // The prefix is 22 characters long, so the whole is 450, 50 above the limit. What remains is
    // the prefix and 378 letters.
    const QString pasted = "https://media.example/" + QString(450 - 22, QChar('a'));
    // Setting the property changes the whole text in one step, as a paste does, instead of letter
    // by letter.
    fixture->Find("urlFileInput")->setProperty("text", pasted);
    QCOMPARE(fixture->Find("urlFileInput")->property("text").toString(), pasted.left(400));
    QCOMPARE(dialog->GetFileLocation(), pasted.left(400));
    QVERIFY(Find("checkFileTimer")->property("running").toBool());
}

void TestFileStreamModalView::theControllersOwnURLStartsNoRead()
{
    Corvanta::Configuration::URLSettingsEntity saved;
    saved.url = QStringLiteral("http://127.0.0.1:1/teaser.mp4");
    // Has to be on disk before Open, as the dialog shows the stored URL once it is open.
    QVERIFY(Corvanta::Configuration::WriteToDisk(saved, {}));
    QVERIFY(Open(true));
    QCOMPARE(fixture->Find("urlFileInput")->property("text").toString(), saved.url);
    // The text of the field did change, but from the controller's side; only an edit in the field
    // may schedule a read.
    QVERIFY(!Find("checkFileTimer")->property("running").toBool());
}

void TestFileStreamModalView::theFileBoxFollowsTheLocation()
{
    QVERIFY(Open(false));
    QVERIFY(fixture->Find("browseFilesButton")->isVisible());
    QVERIFY(!fixture->Find("clearFileButton")->isVisible());
    dialog->SetFileLocationPath(clip);
    QVERIFY(!fixture->Find("browseFilesButton")->isVisible());
    QCOMPARE(fixture->Find("selectedFilePath")->property("text").toString(), clip);
    // Eliding on the left cuts the start of a long path and keeps the file name readable.
    QCOMPARE(fixture->Find("selectedFilePath")->property("elide").toInt(), int(Qt::ElideLeft));

    // The chooser's URL becomes a plain path with its escapes decoded.
    QVariant path;
    // A function written in QML takes and returns QVariant when called this way. The '#' is the
    // telling character: inside a URL it is written %23, since a bare one would begin a fragment.
    QMetaObject::invokeMethod(Find("fileStreamModalContent"),
                              "pathOfChosenFile", Q_RETURN_ARG(QVariant, path),
                              Q_ARG(QVariant, QUrl::fromLocalFile("/home/me/My Clip#1.mp4")));
    QCOMPARE(path.toString(), QString("/home/me/My Clip#1.mp4"));

    fixture->Click(fixture->Find("clearFileButton"));
    QCOMPARE(dialog->GetFileLocation(), QString());
    QTRY_VERIFY(fixture->Find("browseFilesButton")->isVisible());
}

void TestFileStreamModalView::theFileBoxIsDrawnWhole_data()
{
    QTest::addColumn<QSize>("container");
    QTest::newRow("even size") << QSize(1000, 760);
    // An item 860 wide, centred, starts at 70 in a width of 1000 but at 70.5 in 1001, so the odd
    // size is the one that needs rounding.
    QTest::newRow("odd size") << QSize(1001, 761);
}

// The dialog centres itself on whole pixels whatever the container's size, so that the column, which
// clips, keeps the file box's edge lines: on a half pixel its top line fell outside the clip.
void TestFileStreamModalView::theFileBoxIsDrawnWhole()
{
    QFETCH(QSize, container);
    QVERIFY(Open(false));
    QQuickItem *host = dialog->parentItem();
    // Resized while the dialog is already open, so its position has to follow the container.
    host->setSize(container);
    QQuickItem *box = fixture->Find("fileBox");
    QQuickItem *clipping = box->parentItem();
    // Climbs to the nearest ancestor that clips. If none does, the loop ends on null and the next
    // check fails.
    while (clipping && !clipping->clip())
        clipping = clipping->parentItem();
    QVERIFY(clipping);
    // Both rectangles are mapped to scene coordinates, as they start out in the coordinates of
    // different items.
    const QRectF boxRect = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    const QRectF clipRect = clipping->mapRectToScene(QRectF(0, 0, clipping->width(), clipping->height()));
    // toPoint rounds, so a position equals its rounded self only on whole pixels: 70.5 would
    // become 71 and fail.
    QCOMPARE(boxRect.topLeft(), boxRect.topLeft().toPoint().toPointF());
    QCOMPARE(clipRect.topLeft(), clipRect.topLeft().toPoint().toPointF());
    QVERIFY2(clipRect.contains(boxRect), qPrintable(QStringLiteral("%1,%2 in %3,%4")
                                                      .arg(boxRect.x()).arg(boxRect.y())
                                                      .arg(clipRect.x()).arg(clipRect.y())));
}

void TestFileStreamModalView::aTypedFrameRateIsReadAsANumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("written");
    QTest::addColumn<QString>("shown");
    QTest::newRow("NTSC") << "29.97" << 29.97 << "29.97";
    // The number is taken from the text and the unit dropped. Text without a number falls back to
    // 60, which is also the upper limit.
    QTest::newRow("with a unit") << "25 fps" << 25.0 << "25";
    QTest::newRow("letters") << "abc" << 60.0 << "60";
    QTest::newRow("empty") << "" << 60.0 << "60";
    QTest::newRow("above 60") << "120" << 60.0 << "60";
    // A negative entry is stored as 0, which stands for the source's own rate. No source has been
    // read in this test, so the box shows 24, as it does in a newly opened dialog.
    QTest::newRow("negative: the source's rate") << "-5" << 0.0 << "24";
}

void TestFileStreamModalView::aTypedFrameRateIsReadAsANumber()
{
    QFETCH(QString, typed);
    QVERIFY(Open(false));
    // No row expects 30, so a passing row proves that the typed text replaced the earlier value.
    dialog->SetFrameRateSelected(30);
    TypeInto("frameRateTextInput", typed, true);
    // A typed space stays in the text; the box's list does not open on it.
    QVERIFY(!fixture->Find("frameRateComboBox")->property("popup").value<QObject *>()->property("visible").toBool());
    QTEST(dialog->GetFrameRateSelected(), "written");
    QTEST(fixture->Find("frameRateTextInput")->property("text").toString(), "shown");
}

void TestFileStreamModalView::theBoxesShowTheSourceAfterAProbe()
{
    QVERIFY(Open(false));
    // Before a probe the boxes name plain values; afterwards the same boxes read "Default for
    // source" with the detected value in brackets.
    QCOMPARE(fixture->Find("videoResolutionComboBox")->property("currentText").toString(), QString("1080p"));
    QCOMPARE(fixture->Find("audioLayoutComboBox")->property("currentText").toString(), QString("Stereo"));
    QCOMPARE(fixture->Find("playbackControlComboBox")->property("currentText").toString(), QString("You only"));
    QCOMPARE(fixture->Find("frameRateTextInput")->property("text").toString(), QString("24"));

    QSignalSpy answered(dialog.data(), &FileStreamModalController::StartStreamEnabledChanged);
    dialog->SetFileLocationPath(clip);
    // Asks for the read directly; the answer arrives later through the signal.
    dialog->readVideoFileMetadata();
    QTRY_VERIFY_WITH_TIMEOUT(!answered.isEmpty(), 60000);
    QVERIFY(Find("fileStreamModal")->property("confirmEnabled").toBool());
    QCOMPARE(fixture->Find("videoResolutionComboBox")->property("currentText").toString(),
             QString("Default for source (1080p)"));
    // The default is not a copy of the source: it keeps 10 bits but uses 4:2:0, while the preview
    // below reports the clip's 4:2:2.
    QCOMPARE(fixture->Find("pixelFormatComboBox")->property("currentText").toString(),
             QString("Default for source (10-bit 4:2:0)"));
    QCOMPARE(fixture->Find("audioSampleRateComboBox")->property("currentText").toString(),
             QString("Default for source (48 kHz)"));
    QCOMPARE(fixture->Find("audioLayoutComboBox")->property("currentText").toString(),
             QString("Default for source (Stereo)"));
    QCOMPARE(fixture->Find("frameRateTextInput")->property("text").toString(), QString("29.97"));
    // The detected-source column names the whole format, not only its size.
    const QObject *preview = fixture->Find("sourcePreview");
    QCOMPARE(preview->property("resolutionName").toString(), QString("1920 × 1080"));
    QCOMPARE(preview->property("frameRateName").toString(), QString("29.97 fps"));
    QCOMPARE(preview->property("pixelFormatName").toString(), QString("10-bit 4:2:2"));
    QCOMPARE(preview->property("audioSampleRateName").toString(), QString("48000 Hz"));
    QCOMPARE(preview->property("audioChannelLayoutName").toString(), QString("Stereo"));

    // A location that holds no video clears the column.
    answered.clear();
    // No such file is created in the folder. The spy was emptied just before, as the first probe's
    // answer would otherwise end the wait at once.
    dialog->SetFileLocationPath(folder.filePath("gone.mkv"));
    dialog->readVideoFileMetadata();
    QTRY_VERIFY_WITH_TIMEOUT(!answered.isEmpty(), 60000);
    QCOMPARE(preview->property("pixelFormatName").toString(), QString("\u2013"));
    // Compared with another field instead of a literal: both must show the same text when nothing
    // was detected.
    QCOMPARE(preview->property("audioSampleRateName").toString(), preview->property("frameRateName").toString());
}

void TestFileStreamModalView::theChannelNoticeAndPrivilegesFollowTheController()
{
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    // Set before Open, which hands the room to the controller in Bind. With these options the
    // playback control is hidden, whereas a dialog opened without a room shows it.
    room->GetDetails().SetRoomOptions({RoomKind::Service, RoomMode::StreamOnly, 0, 25});
    QVERIFY(Open(false, room));
    QVERIFY(!fixture->Find("playbackControlComboBox")->isVisible());
    QVERIFY(fixture->Find("fileBitRate")->isVisible());
    dialog->SetAudioChannelLayoutSelected(8);
    QVERIFY(fixture->Find("smpteNotice")->isVisible());
    // Going back to another layout checks that the notice also disappears, not only that it can
    // appear.
    dialog->SetAudioChannelLayoutSelected(1);
    QVERIFY(!fixture->Find("smpteNotice")->isVisible());
}

// Supplies main with a GUI application. The moc output is included after it because the Q_OBJECT
// class is defined in a .cpp file, not in a header.
QTEST_MAIN(TestFileStreamModalView)
#include "tst_filestreammodalview.moc"
