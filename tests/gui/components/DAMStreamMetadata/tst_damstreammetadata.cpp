// The metadata pop-up of a library stream: the records its controller keeps and shows, the texts of
// its panel, and the records the room's sidecar manager reports to the latest pop-up.
#include "../../assetlibrary/AssetLibraryRoomFixture.h"
#include "QmlViewFixture.h"

#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "components/DAMStreamMetadata/DAMStreamMetadataController.h"

#include <QJSValue>
#include <QTest>
#include <QThread>

#include <thread>

namespace {

// The stream object plays the tile's controller: its initializeDAMPanel appends the object name of
// what it is given to handedOver on the root, where a test can read it. streamItemId is bound to
// streamId, so a test switches the pop-up's stream by setting streamId. The chip's height of 24 is
// the y that emptyUntilReported expects.
const QByteArray PopupHost = R"(
import QtQuick
import gui
Item {
    width: 400
    height: 300
    property var handedOver: []
    QtObject {
        id: stream
        objectName: "stream"
        property string streamId: "s1"
        function initializeDAMPanel(panel) { handedOver = handedOver.concat([panel.objectName]) }
    }
    Item {
        id: chip
        width: 120
        height: 24
        property bool hovered: false
    }
    DAMStreamMetadata {
        objectName: "popup"
        streamController: stream
        streamItemId: stream.streamId
        anchorItem: chip
        persistPopup: true
    }
}
)";

Corvanta::Backend::DAMItemEntity Record(const std::string &name, int32_t size)
{
    Corvanta::Backend::DAMItemEntity record;
    record.name = name;
    record.owner = name + " owner";
    // At 10:00 UTC the calendar day is the same for local offsets from -10 to +13 hours, so the
    // expected dates hold whether the time is shown in UTC or in such a zone.
    record.createdAt = "2024-03-05T10:00:00Z";
    record.modifiedAt = "2024-04-01T10:00:00Z";
    record.sizeBytes = size;
    return record;
}

struct Popup : QmlViewFixture {
    Popup()
    {
        loaded = Load(PopupHost) != nullptr;
        controller = Find<DAMStreamMetadataController>("damStreamMetadataController");
        panel = Find<QObject>("popup")->property("contentItem").value<QObject *>();
    }
    QString Shown(const char *name) const { return Find<QObject>(name, panel)->property("footerText").toString(); }
    QString FormatDate(const QVariant &time) const
    {
        QVariant result;
        // An untyped QML function takes and returns QVariant. The argument types must match that
        // or the call is not found, and result would then stay invalid and read as an empty text.
        QMetaObject::invokeMethod(panel, "formatDate", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, time));
        return result.toString();
    }
    // With the default number of decimals.
    QString FormatBytes(const QVariant &bytes) const
    {
        QVariant result;
        // The number of arguments has to match as well, so the second one is passed too; an
        // invalid QVariant reaches the function as undefined.
        QMetaObject::invokeMethod(panel, "formatBytes", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, bytes),
                                  Q_ARG(QVariant, QVariant()));
        return result.toString();
    }
    bool loaded = false;
    DAMStreamMetadataController *controller = nullptr;
    QObject *panel = nullptr;
};

// The keys of the room's DAM streams, in the order of GetStreams. The same text serves as a
// controller's streamItemId and as the argument that stops the stream.
std::vector<std::string> LibraryStreams(StreamRoom &room)
{
    std::vector<std::string> keys;
    for (const auto &stream : room.GetStreams())
        if (stream->GetStreamType() == Corvanta::StreamType::DAM)
            keys.push_back(stream->GetStreamIdentifier().ToString(true));
    return keys;
}

} // namespace

class tst_DAMStreamMetadata : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN runs initMain before it creates the application, and the backend has to be chosen
    // before the first window is drawn. The software backend needs no GPU.
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    void emptyUntilReported();
    void recordsOfTheShownStream();
    void reportFromAnotherThreadIsHandedOver();
    void initializeHandsTheControllerOver();
    void formatBytes_data();
    void formatBytes();
    void formatDate_data();
    void formatDate();
    void sidecarManagerReportsToTheLatestPopup();
};

void tst_DAMStreamMetadata::emptyUntilReported()
{
    // Set before the pop-up is built, so that matching warnings logged while the document loads
    // fail the test as well.
    QTest::failOnWarning(QmlViewFixture::DocumentWarnings());
    Popup popup;
    QVERIFY(popup.loaded && popup.controller && popup.panel);
    QCOMPARE(popup.Shown("fileNameText"), QString());
    QCOMPARE(popup.Shown("fileOwnerText"), QString());
    QCOMPARE(popup.Shown("createdText"), QString());
    QCOMPARE(popup.Shown("sizeText"), QString("0 Bytes"));
    // Below the name chip.
    auto *dropdown = popup.Find<QObject>("popup");
    QMetaObject::invokeMethod(dropdown, "open");
    QTRY_VERIFY(dropdown->property("opened").toBool());
    QCOMPARE(dropdown->property("y").toDouble(), 24.0);
}

void tst_DAMStreamMetadata::recordsOfTheShownStream()
{
    Popup popup;
    QVERIFY(popup.loaded);
    // The controller keeps this record under s2, but the panel is on s1 and stays empty.
    popup.controller->SetFileInfo("s2", Record("Other", 10));
    QCOMPARE(popup.Shown("fileNameText"), QString());
    popup.controller->SetFileInfo("s1", Record("Cut", 1536));
    QCOMPARE(popup.Shown("fileNameText"), QString("Cut"));
    QCOMPARE(popup.Shown("fileOwnerText"), QString("Cut owner"));
    QCOMPARE(popup.Shown("createdText"), QString("03/05/24"));
    QCOMPARE(popup.Shown("modifiedText"), QString("04/01/24"));
    // 1536 / 1024 = 1.5. The panel shows the formatted text, while the controller's size property
    // below holds the plain byte count.
    QCOMPARE(popup.Shown("sizeText"), QString("1.5 KB"));
    QCOMPARE(popup.controller->property("size").toString(), QString("1536"));

    // A second record of the stream replaces every field.
    auto again = Record("Cut v2", 0);
    again.owner.clear();
    popup.controller->SetFileInfo("s1", again);
    QCOMPARE(popup.Shown("fileNameText"), QString("Cut v2"));
    QCOMPARE(popup.Shown("fileOwnerText"), QString());
    QCOMPARE(popup.Shown("sizeText"), QString("0 Bytes"));

    // A change of the tile's stream reads the records at once.
    popup.Find<QObject>("stream")->setProperty("streamId", "s2");
    QCOMPARE(popup.Shown("fileNameText"), QString("Other"));
    // Removing keeps what is shown; removing what was never there changes nothing.
    popup.controller->RemoveFileInfo("s2");
    popup.controller->RemoveFileInfo("never");
    QCOMPARE(popup.Shown("fileNameText"), QString("Other"));
    // s1 still has its record, which is read anew. Going back to s2 finds none, since it was
    // removed above, and the panel keeps the last texts, here those of s1.
    popup.Find<QObject>("stream")->setProperty("streamId", "s1");
    QCOMPARE(popup.Shown("fileNameText"), QString("Cut v2"));
    popup.Find<QObject>("stream")->setProperty("streamId", "s2");
    QCOMPARE(popup.Shown("fileNameText"), QString("Cut v2"));
}

void tst_DAMStreamMetadata::reportFromAnotherThreadIsHandedOver()
{
    Popup popup;
    QVERIFY(popup.loaded);
    // SetFileInfo runs off the GUI thread, and join ends the call before the checks. The text may
    // still change later, from the event loop that QTRY_COMPARE runs; the size belongs to the same
    // record and needs no second wait.
    std::thread reporter([&] { popup.controller->SetFileInfo("s1", Record("Late", 2048)); });
    reporter.join();
    QTRY_COMPARE(popup.Shown("fileNameText"), QString("Late"));
    QCOMPARE(popup.Shown("sizeText"), QString("2 KB"));
}

void tst_DAMStreamMetadata::initializeHandsTheControllerOver()
{
    Popup popup;
    QVERIFY(popup.loaded);
    auto *dropdown = popup.Find<QObject>("popup");
    QMetaObject::invokeMethod(dropdown, "initialize");
    // handedOver is a var holding a JavaScript array, which C++ gets as a QJSValue and has to
    // convert before comparing.
    QCOMPARE(popup.root->property("handedOver").value<QJSValue>().toVariant().toStringList(),
             QStringList{"damStreamMetadataController"});
    // Without a tile controller there is nobody to hand it to.
    dropdown->setProperty("streamController", QVariant::fromValue<QObject *>(nullptr));
    QMetaObject::invokeMethod(dropdown, "initialize");
    QCOMPARE(popup.root->property("handedOver").value<QJSValue>().toVariant().toStringList().size(), 1);
}

void tst_DAMStreamMetadata::formatBytes_data()
{
    QTest::addColumn<QVariant>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << QVariant(0) << "0 Bytes";
    QTest::newRow("500") << QVariant(500) << "500 Bytes";
    QTest::newRow("1023") << QVariant(1023) << "1023 Bytes";
    QTest::newRow("1024") << QVariant(1024) << "1 KB";
    QTest::newRow("1536") << QVariant(1536) << "1.5 KB";
    // 1000000 / 1024 = 976.5625, shown with two decimals; whole results such as 1 KB drop them.
    QTest::newRow("1000000") << QVariant(1000000) << "976.56 KB";
    QTest::newRow("1048576") << QVariant(1048576) << "1 MB";
    // 2147483647 / 1024 / 1024 / 1024 is just below 2 and rounds up to it.
    QTest::newRow("largest 32-bit size") << QVariant(2147483647) << "2 GB";
    QTest::newRow("decimal text") << QVariant("73400320") << "70 MB";
    QTest::newRow("not a number") << QVariant("many") << "0 Bytes";
    QTest::newRow("negative") << QVariant(-5) << "0 Bytes";
}

void tst_DAMStreamMetadata::formatBytes()
{
    QFETCH(QVariant, bytes);
    Popup popup;
    QVERIFY(popup.loaded);
    QTEST(popup.FormatBytes(bytes), "text");
}

void tst_DAMStreamMetadata::formatDate_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("text");
    // Noon UTC falls on the same day for offsets from -12 to +11 hours, so the machine's time zone
    // does not change the expected text there.
    QTest::newRow("midday") << "2024-03-05T12:00:00Z" << "03/05/24";
    QTest::newRow("end of year") << "2026-12-31T12:00:00Z" << "12/31/26";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("unreadable") << "soon" << "";
}

void tst_DAMStreamMetadata::formatDate()
{
    QFETCH(QString, time);
    Popup popup;
    QVERIFY(popup.loaded);
    QTEST(popup.FormatDate(time), "text");
}

// The manager hands every record it holds to a newly registered pop-up, reports to the latest one
// only, and forgets a stream's record when the stream stops.
void tst_DAMStreamMetadata::sidecarManagerReportsToTheLatestPopup()
{
    AssetLibraryRoomFixture fixture;
    QVERIFY(fixture.ready);
    const auto sidecar = fixture.join.room->GetServices().GetDAMSidecarPlaybackManager();
    QVERIFY(sidecar);
    auto first = std::make_unique<DAMStreamMetadataController>();
    sidecar->SetDAMStreamMetadataController(first.get());

    auto started = sidecar->StartDAMSidecarStream("clip-a", Corvanta::DAMIntegrationType::Box,
                                                  Corvanta::PlaybackControlPrivileges::AllParticipants);
    QTRY_VERIFY_WITH_TIMEOUT(started.isFinished(), 10000);
    QTRY_COMPARE(LibraryStreams(*fixture.join.room).size(), size_t(1));
    const QString key = QString::fromStdString(LibraryStreams(*fixture.join.room).front());
    // As the pop-up's own change handler does.
    first->setProperty("streamItemId", key);
    // QTRY_COMPARE evaluates its expression anew on every try, so the comma operator makes the
    // controller read its records again each time, until the report has arrived.
    QTRY_COMPARE((first->updateFileInfo(), first->property("fileName").toString()), QString("Clip A"));

    // A pop-up made later is handed the record at once; the one before is no longer told anything.
    DAMStreamMetadataController second;
    // The key is set before registering: the records come during SetDAMStreamMetadataController,
    // and the name is then read without waiting.
    second.setProperty("streamItemId", key);
    sidecar->SetDAMStreamMetadataController(&second);
    QCOMPARE(second.property("fileName").toString(), QString("Clip A"));
    first.reset();

    auto stopped = sidecar->StopDAMSidecarStream(key.toStdString());
    QTRY_VERIFY(stopped.isFinished());
    DAMStreamMetadataController third;
    third.setProperty("streamItemId", key);
    sidecar->SetDAMStreamMetadataController(&third);
    // A controller that was handed no record for its key has an invalid fileName, not an empty
    // one. second keeps its text, since stopping the stream does not clear what a controller
    // already shows.
    QVERIFY(!third.property("fileName").isValid());
    QCOMPARE(second.property("fileName").toString(), QString("Clip A"));
}

QTEST_MAIN(tst_DAMStreamMetadata)
#include "tst_damstreammetadata.moc"
