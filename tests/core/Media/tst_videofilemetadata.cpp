#include "ProbeTestMedia.h"

#include "LoopbackHttpServer.h"
#include "StallingHttpServer.h"

#include <Corvanta/Testing.h>
#include <Corvanta/VideoFileMetadata.h>

#include <QFile>
#include <QFutureWatcher>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

namespace {

// Probes away from the test's thread, so that a loopback server on it can answer.
std::optional<Corvanta::VideoFileMetadata> Probe(const std::string &location)
{
    // The lambda copies the location, so a probe that outlives this call still holds its own
    // string.
    auto future = QtConcurrent::run([location] { return Corvanta::VideoFileMetadata::Read({location, {}}, true, nullptr); });
    // qWaitFor processes events while it waits; calling result() straight away would block this
    // thread and no server on it could answer. A probe still running after 60,000 ms yields
    // nullopt, the same value as a refusal.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 60000))
        return std::nullopt;
    return future.result();
}

// Probes away from the test's thread; once the server has sent all it will, the media clock runs
// ahead, as seconds would pass while it keeps silent. Answers the failure text.
std::string ProbeWhileTimePasses(const StallingHttpServer &server)
{
    // The URL is taken from the server here, so the worker gets plain text and never touches an
    // object that belongs to this thread.
    const std::string location = server.Url("/clip.mkv").toString().toStdString();
    auto future = QtConcurrent::run([location] {
        // The preset text would show up in the comparison if Read failed without setting a reason.
        std::string failure = "not probed";
        const auto found = Corvanta::VideoFileMetadata::Read({location, {}}, true, nullptr, &failure);
        return found ? std::string("probed") : failure;
    });
    // At most 6000 rounds of 10 ms, so about 60 s of real time. The clock moves only once
    // Stalled() holds: moving it earlier could time out a transfer whose bytes are still on their
    // way.
    for (int step = 0; step < 6000 && !future.isFinished(); ++step) {
        if (server.Stalled())
            Corvanta::Testing::AdvanceMediaClock(1000);
        QTest::qWait(10);
    }
    // result() blocks on an unfinished future, so that case gets its own text, which no row
    // expects.
    return future.isFinished() ? future.result() : std::string("still waiting");
}

} // namespace

class TestVideoFileMetadata : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsWhatTheMediaHolds();
    void opensLocalFilesByPathOrFileUrl_data();
    void opensLocalFilesByPathOrFileUrl();
    void refusesWhatIsNoPlainFileOrWebAddress_data();
    void refusesWhatIsNoPlainFileOrWebAddress();
    void readsAFileServedOverHttp();
    void urlThatDoesNotProgressSaysWhichTimeOut_data();
    void urlThatDoesNotProgressSaysWhichTimeOut();
    void urlThatIsRefusedSaysTheServersAnswer_data();
    void urlThatIsRefusedSaysTheServersAnswer();

private:
    // Lives as long as the test object, so what one test or row writes is still there for the
    // next; the destructor removes it all.
    QTemporaryDir folder;
    // Absolute path of the shared clip, empty until initTestCase has run. The spaces in its name
    // matter to the file URL case, where they must be escaped.
    QString clip;
};

// Qt Test runs this before the first test function and skips the rest if it fails, so the tests
// can rely on the clip.
void TestVideoFileMetadata::initTestCase()
{
    QVERIFY(folder.isValid());
    clip = folder.filePath("clip with space.mkv");
    QVERIFY(WriteProbeTestMedia(clip, {1920, 1080, 30000, 1001, true, 48000, 2}));
}

void TestVideoFileMetadata::readsWhatTheMediaHolds()
{
    const auto found = Probe(clip.toStdString());
    QVERIFY(found);
    QCOMPARE(found->width, 1920);
    QCOMPARE(found->height, 1080);
    // 30000 / 1001 is 29.97003 frames per second; times 1000 and rounded it gives 29970, which
    // avoids comparing floating-point values exactly.
    QCOMPARE(qRound(found->frameRate * 1000), 29970);
    QCOMPARE(found->pixelFormat, Corvanta::StreamPixelFormat::YUV422P10);
    QVERIFY(found->hasAudio);
    QCOMPARE(found->audioSampleRate, 48000);
    QCOMPARE(found->audioChannelLayout, Corvanta::StreamAudioChannelLayout::Stereo);

    const QString silent = folder.filePath("silent.mkv");
    // The helper's defaults are expected to give a clip without sound, so the audio fields are
    // checked in both states.
    QVERIFY(WriteProbeTestMedia(silent, {}));
    const auto mute = Probe(silent.toStdString());
    QVERIFY(mute);
    QVERIFY(!mute->hasAudio);
    QCOMPARE(mute->pixelFormat, Corvanta::StreamPixelFormat::YUV420P8);
    QCOMPARE(mute->audioChannelLayout, Corvanta::StreamAudioChannelLayout::None);
}

void TestVideoFileMetadata::opensLocalFilesByPathOrFileUrl_data()
{
    // Only a selector, not a real location: empty means the clip's plain path, anything else its
    // file URL.
    QTest::addColumn<QString>("location");
    QTest::newRow("absolute path") << QString();
    QTest::newRow("file URL, escaped") << QStringLiteral("url");
}

void TestVideoFileMetadata::opensLocalFilesByPathOrFileUrl()
{
    QFETCH(QString, location);
    // FullyEncoded turns "clip with space.mkv" into "clip%20with%20space.mkv", so the probe has to
    // decode the name to find the file.
    const QString shown = location.isEmpty() ? clip : QUrl::fromLocalFile(clip).toString(QUrl::FullyEncoded);
    QVERIFY(Probe(shown.toStdString()));
}

void TestVideoFileMetadata::refusesWhatIsNoPlainFileOrWebAddress_data()
{
    // Each of these would read something else than a media file, or block: none may be opened.
    QTest::addColumn<QString>("location");
    QTest::newRow("empty") << QString();
    QTest::newRow("missing file") << QStringLiteral("%1/missing.mp4");
    QTest::newRow("folder") << QStringLiteral("%1");
    QTest::newRow("named pipe that nobody writes") << QStringLiteral("%1/fifo.mp4");
    QTest::newRow("FFmpeg's concatenation protocol") << QStringLiteral("concat:%1/clip with space.mkv|%1/clip with space.mkv");
    QTest::newRow("FFmpeg's pipe protocol") << QStringLiteral("pipe:0");
    QTest::newRow("subfile protocol") << QStringLiteral("subfile,,start,0,end,0,,:%1/clip with space.mkv");
    QTest::newRow("device file") << QStringLiteral("/dev/zero");
    QTest::newRow("device as file URL") << QStringLiteral("file:///dev/zero");
    QTest::newRow("other scheme") << QStringLiteral("ftp://127.0.0.1/clip.mp4");
    QTest::newRow("web address without host") << QStringLiteral("http:///clip.mp4");
    // The address itself is well formed; this row relies on port 1 having no listener, so the
    // connection fails.
    QTest::newRow("nobody listening") << QStringLiteral("http://127.0.0.1:1/clip.mp4");
    QTest::newRow("text file") << QStringLiteral("%1/notes.txt");
}

void TestVideoFileMetadata::refusesWhatIsNoPlainFileOrWebAddress()
{
    QFETCH(QString, location);
    // Runs again for each row while the folder stays, so from the second row on the pipe exists
    // and EEXIST is fine. Opening a pipe for reading normally blocks until someone writes, which
    // is what its row is about.
    QVERIFY(::mkfifo(QFile::encodeName(folder.filePath("fifo.mp4")).constData(), 0600) == 0 || errno == EEXIST);
    QFile notes(folder.filePath("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a video\n");
    // Closing flushes the text to disk; before that the probe might find an empty file.
    notes.close();
    // arg() replaces both "%1" of the concat row in one call. Locations without the marker skip
    // it, since arg() would warn about the missing place.
    const QString resolved = location.contains("%1") ? location.arg(folder.path()) : location;
    QVERIFY(!Probe(resolved.toStdString()));
}

void TestVideoFileMetadata::readsAFileServedOverHttp()
{
    QFile file(clip);
    QVERIFY(file.open(QIODevice::ReadOnly));
    LoopbackHttpServer server;
    server.SetResponse("/clip.mkv", {200, file.readAll(), {}});
    const auto found = Probe(server.Url("/clip.mkv").toString().toStdString());
    QVERIFY(found);
    QCOMPARE(found->height, 1080);
    QVERIFY(!Probe(server.Url("/missing.mkv").toString().toStdString()));
    // A web address may not lead the probe to a local file: the redirect is not followed.
    const QByteArray local = QUrl::fromLocalFile(clip).toEncoded();
    server.SetResponse("/to-local.mkv", {302, {}, "Location: " + local + "\r\n"});
    QVERIFY(!Probe(server.Url("/to-local.mkv").toString().toStdString()));
    // The counterpart to the refusal above: a redirect to another web address is followed, so it
    // was the local target that was refused.
    server.SetRedirect("/to-web.mkv", "/clip.mkv");
    QVERIFY(Probe(server.Url("/to-web.mkv").toString().toStdString()));
}

void TestVideoFileMetadata::urlThatDoesNotProgressSaysWhichTimeOut_data()
{
    QTest::addColumn<bool>("answer");
    // Body bytes sent before the server falls silent: 2000 stops partway, 0 stops after the
    // headers, -1 sends the whole file.
    QTest::addColumn<qint64>("sendBytes");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("never answers") << false << qint64(0) << "connection time-out: no answer within 10 s";
    QTest::newRow("answers, then stops sending") << true << qint64(2000) << "stall time-out: no data for 10 s";
    // Headers alone count as an answer, so the stall time-out ends this wait and not the
    // connection time-out.
    QTest::newRow("headers only") << true << qint64(0) << "stall time-out: no data for 10 s";
    QTest::newRow("whole file") << true << qint64(-1) << "probed";
}

void TestVideoFileMetadata::urlThatDoesNotProgressSaysWhichTimeOut()
{
    QFETCH(bool, answer);
    QFETCH(qint64, sendBytes);
    QFETCH(QString, outcome);
    QFile file(clip);
    QVERIFY(file.open(QIODevice::ReadOnly));
    StallingHttpServer server({.answer = answer, .sendBytes = sendBytes, .body = file.readAll()});
    QCOMPARE(QString::fromStdString(ProbeWhileTimePasses(server)), outcome);
    // A refusal that is no time-out says nothing of one.
    std::string failure = "untouched";
    QVERIFY(!Corvanta::VideoFileMetadata::Read({"http://127.0.0.1:1/clip.mkv", {}}, true, nullptr, &failure));
    // Read must clear the caller's text even when it has no reason to give; a leftover "untouched"
    // would fail here.
    QCOMPARE(failure, std::string());
}

// A server that answers with an error, or only with redirects, is named in the failure, its status
// line as it sent it.
void TestVideoFileMetadata::urlThatIsRefusedSaysTheServersAnswer_data()
{
    QTest::addColumn<int>("status");
    // Only the beginning of the text is compared. The redirect row ends in a blank, so more text
    // has to follow the status line there.
    QTest::addColumn<QString>("failure");

    QTest::newRow("not found") << 404 << "HTTP 404 Answer";
    QTest::newRow("forbidden") << 403 << "HTTP 403 Answer";
    QTest::newRow("other client error") << 410 << "HTTP 410 Answer";
    QTest::newRow("server error") << 503 << "HTTP 503 Answer";
    QTest::newRow("redirect loop") << 302 << "too many redirects: the server answered HTTP 302 Answer ";
}

void TestVideoFileMetadata::urlThatIsRefusedSaysTheServersAnswer()
{
    QFETCH(int, status);
    QFETCH(QString, failure);
    LoopbackHttpServer server;
    // The path redirects to itself, so following it can never reach a file.
    if (status == 302)
        server.SetRedirect("/clip.mkv", "/clip.mkv");
    else
        server.SetResponse("/clip.mkv", {status, "<html>no</html>", {}});
    const std::string location = server.Url("/clip.mkv").toString().toStdString();
    auto future = QtConcurrent::run([location] {
        std::string why;
        const auto found = Corvanta::VideoFileMetadata::Read({location, {}}, true, nullptr, &why);
        return found ? std::string("probed") : why;
    });
    QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 60000));
    QVERIFY2(QString::fromStdString(future.result()).startsWith(failure), future.result().c_str());
    // More than one request shows that the redirect was followed before the probe gave up.
    if (status == 302)
        QVERIFY(server.Requests("/clip.mkv") > 1);
}

QTEST_GUILESS_MAIN(TestVideoFileMetadata)
#include "tst_videofilemetadata.moc"
