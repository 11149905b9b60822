/*
 * Checks a single stream item: the names and initials it derives, how its type sorts it, what it
 * reads from its room, and which core signals it follows. Items come from a fixture whose room
 * lets a test set the active speaker and the primary stream directly. Facts about the whole room
 * are asked of the room on each call, so they change with it and fall back once it is gone.
 * Changes to playback and rendering arrive through the incoming stream manager, which serves all
 * streams, so the item has to pick out its own id.
 */
#include "StreamItemFixture.h"

#include "room/RoomAccess.h"
#include "room/StreamsOrderingHandler.h"

#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/VideoRoom.h>

#include <QSignalSpy>
#include <QTest>

class TestStreamItem : public QObject {
    Q_OBJECT
private slots:
    void derivesSourceNameOnce_data();
    void derivesSourceNameOnce();
    void formsInitials_data();
    void formsInitials();
    void ignoresEmptySourceName();
    void tellsContentFromType_data();
    void tellsContentFromType();
    void readsRoomWideFacts();
    void fallsBackWithoutRoom();
    void incomingStreamHasNoCapture();
    void followsOnlyItsOwnIncomingSignals();
};

void TestStreamItem::derivesSourceNameOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sourceName");
    QTest::newRow("plain") << "Anna" << "Anna";
    // The name is cut at " | ", the two parts change places around " - ", and the result is put in
    // upper case: "Anna | Camera 2" gives "CAMERA 2 - ANNA". A name without the separator stays as
    // it is, case included.
    QTest::newRow("device of a user") << "Anna | Camera 2" << "CAMERA 2 - ANNA";
    // With the separator at the very start the first part is empty, so nothing follows the dash.
    QTest::newRow("separator first") << " | x" << "X - ";
    // Upper-casing touches ASCII letters only: "café" becomes "CAFé", with the accented letter
    // unchanged.
    QTest::newRow("only non-ASCII kept") << "zoë | café" << "CAFé - ZOë";
}

void TestStreamItem::derivesSourceNameOnce()
{
    QFETCH(QString, name);
    QFETCH(QString, sourceName);
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:user:a", Corvanta::StreamType::Content, name.toStdString());
    QCOMPARE(item->GetName(), name);
    QCOMPARE(item->GetSourceName(), sourceName);

    QSignalSpy nameSpy(item.get(), &StreamItem::NameChanged);
    QSignalSpy sourceSpy(item.get(), &StreamItem::SourceNameChanged);
    // The source name was settled when the item was made. A later rename announces the new name
    // but does not derive the source name again, even though this one has a separator.
    item->SetName("Other | Name");
    QCOMPARE(nameSpy.count(), 1);
    QCOMPARE(sourceSpy.count(), 0);
    QCOMPARE(item->GetSourceName(), sourceName);
}

void TestStreamItem::formsInitials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("two words") << "john smith" << "JS";
    QTest::newRow("one word") << "Madonna" << "M";
    // At most two initials are formed, from the first two words, so "Lee" adds nothing.
    QTest::newRow("three words") << "Ann Marie Lee" << "AM";
    // The space is followed by no letter, so there is no second initial to read, and the lookup
    // must not run past the end.
    QTest::newRow("trailing space") << "anna " << "A";
    QTest::newRow("empty") << "" << "";
}

void TestStreamItem::formsInitials()
{
    QFETCH(QString, name);
    QFETCH(QString, initials);
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:user:a", Corvanta::StreamType::Content, name.toStdString());
    QCOMPARE(item->GetUserNameInitials(), initials);
}

void TestStreamItem::ignoresEmptySourceName()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:user:a");
    QSignalSpy spy(item.get(), &StreamItem::SourceNameChanged);
    item->SetSourceName("");
    // An empty text is refused without a signal, and the source name the item got from the
    // fixture's default name stays.
    QCOMPARE(item->GetSourceName(), QString("Remote"));
    QCOMPARE(spy.count(), 0);
}

void TestStreamItem::tellsContentFromType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("content");
    QTest::addColumn<bool>("participant");
    // Indexed by the stream type's number. Types 0, 2, 6 and 12 are not content, yet only type 0
    // is a participant, so neither answer can be had by negating the other. A new type needs an
    // entry here and a higher loop bound.
    const bool content[17] = {false, true, false, true, true, true, false, true, true,
                              true,  true, true, false, true, true, true, true};
    for (int type = 0; type <= 16; ++type)
        QTest::newRow(qPrintable(QString::number(type))) << type << content[type] << (type == 0);
}

void TestStreamItem::tellsContentFromType()
{
    QFETCH(int, type);
    QFETCH(bool, content);
    QFETCH(bool, participant);
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("x", static_cast<Corvanta::StreamType>(type));
    QCOMPARE(item->IsContentStream(), content);
    QCOMPARE(item->IsParticipant(), participant);
}

void TestStreamItem::readsRoomWideFacts()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("0:peer:cam", Corvanta::StreamType::Participant);
    fixture.room->GetDetails().SetRoomAccess(std::make_shared<RoomAccess>(true, false));

    QVERIFY(!item->IsActiveSpeaker());
    QVERIFY(item->IsPrimaryStreamOfRoom());
    fixture.room->activeSpeaker = "0:peer:cam";
    fixture.room->primaryStream = "1:peer:screen";
    QVERIFY(item->IsActiveSpeaker());
    QVERIFY(!item->IsPrimaryStream());
    QVERIFY(!item->IsPrimaryStreamOfRoom());
    // Compares addresses: the item hands out the room's own access object, not a copy.
    QCOMPARE(item->GetRoomAccess(), fixture.room->GetDetails().GetRoomAccess().get());

    fixture.room->AddStream(item);
    QSignalSpy pinnedSpy(item.get(), &StreamItem::IsPinnedChanged);
    // Written through the Qt property by name, so a missing or renamed property would show up here
    // and not at compile time. The pin itself is then looked up in the room's ordering handler
    // under the item's id.
    item->setProperty("isPinned", true);
    QVERIFY(item->IsPinned());
    QVERIFY(fixture.room->GetServices().GetStreamsOrderingHandler()->IsStreamPinned("0:peer:cam"));
    QVERIFY(pinnedSpy.count() >= 1);

    QSignalSpy speakerSpy(item.get(), &StreamItem::IsActiveSpeakerChanged);
    // The signal carries two ids, and the item's is the first. The item answers with one change of
    // its own, although the fixture's value was set earlier without any signal.
    emit fixture.room->ActiveSpeakerChanged("0:peer:cam", "");
    QCOMPARE(speakerSpy.count(), 1);

    // Called by name through the meta-object, which works only while both methods stay invokable.
    // The requests must come out in call order with the item's id.
    QMetaObject::invokeMethod(item.get(), "muteForAll");
    QMetaObject::invokeMethod(item.get(), "removeFromRoom");
    QCOMPARE(Corvanta::Testing::TakeModerationRequests(),
             (std::vector<std::string>{"mute:0:peer:cam", "kick:0:peer:cam"}));
}

void TestStreamItem::fallsBackWithoutRoom()
{
    StreamItemFixture fixture;
    // The room names this item as active speaker and pins it before it goes, so the negative
    // answers below come from the missing room and not from values that were never set.
    fixture.room->activeSpeaker = "0:peer:cam";
    const auto item = fixture.Incoming("0:peer:cam", Corvanta::StreamType::Participant);
    fixture.room->AddStream(item);
    fixture.room->GetServices().GetStreamsOrderingHandler()->PinStream("0:peer:cam");
    QVERIFY(item->IsPinned());
    fixture.room->RemoveStream("0:peer:cam");
    // The item is still held by the test and has to cope with its room being gone: questions get
    // false or null, and moderation calls send nothing.
    fixture.room.reset();

    QVERIFY(!item->IsActiveSpeaker());
    QVERIFY(!item->IsPinned());
    QVERIFY(!item->IsPrimaryStreamOfRoom());
    QCOMPARE(item->GetRoomAccess(), nullptr);
    item->muteForAll();
    item->removeFromRoom();
    QVERIFY(Corvanta::Testing::TakeModerationRequests().empty());
}

void TestStreamItem::incomingStreamHasNoCapture()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("0:peer:cam", Corvanta::StreamType::Participant);
    // Without a capture there is no local device to ask, and an incoming stream still reports both
    // sources as present.
    QVERIFY(item->HasVideoSource());
    QVERIFY(item->HasAudioSource());
    QVERIFY(!item->IsLocalParticipant());
    QVERIFY(item->HasAudioPlaybackDevice());
    QCOMPARE(item->GetId(), QString("0:peer:cam"));
    QCOMPARE(item->GetMaxAudioPlaybackVolume(), 1.0f);
}

void TestStreamItem::followsOnlyItsOwnIncomingSignals()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:peer:mine");
    QSignalSpy renderSpy(item.get(), &StreamItem::IsVideoRenderEnabledChanged);
    QSignalSpy captureSpy(item.get(), &StreamItem::IsVideoCaptureEnabledChanged);
    QSignalSpy volumeSpy(item.get(), &StreamItem::PlaybackVolumeChanged);
    const auto manager = Corvanta::VideoRoom::Instance()->GetIncomingStreamManager();
    // A change for another stream goes through the same manager first. Without the comparison of
    // ids the item would announce it as its own.
    manager->SetVideoRenderEnabled("1:peer:other", false);
    manager->SetRemoteVolume("1:peer:other", 0.3);
    QCOMPARE(renderSpy.count(), 0);
    QCOMPARE(volumeSpy.count(), 0);
    manager->SetVideoRenderEnabled("1:peer:mine", false);
    manager->SetRemoteVolume("1:peer:mine", 0.3);
    QCOMPARE(renderSpy.count(), 1);
    // For an incoming stream, one switch of rendering announces both the render and the capture
    // property, so bindings to either are refreshed.
    QCOMPARE(captureSpy.count(), 1);
    QCOMPARE(volumeSpy.count(), 1);
    QVERIFY(!item->IsVideoRenderEnabled());
    manager->Shutdown();
}

QTEST_MAIN(TestStreamItem)
#include "tst_streamitem.moc"
