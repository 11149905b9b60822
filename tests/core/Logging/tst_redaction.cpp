// Secrets in the links and requests that log lines show: tokens, codes, sign-in state, passwords,
// keys, pins and invite ids never reach a log, and a line without them is left exactly as it was.
#include <Corvanta/Logger.h>
#include <Corvanta/VideoRoom.h>

#include <LogCapture.h>

#include <QTest>

using namespace Corvanta;

class TestRedaction : public QObject {
    Q_OBJECT
private slots:
    void secretsAreReplaced_data();
    void secretsAreReplaced();
    void qtMessagesAreRedacted();
    void sentDataChannelMessagesAreRedacted();
};

void TestRedaction::secretsAreReplaced_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString r = QStringLiteral("[redacted]");
    QTest::newRow("sign-in callback") << "corvanta://callback?code=abc123&state=xyz"
                                      << "corvanta://callback?code=" + r + "&state=" + r;
    QTest::newRow("reset password") << "Opening with URI: corvanta://app/reset-password?token=t0k-3n"
                                    << "Opening with URI: corvanta://app/reset-password?token=" + r;
    QTest::newRow("special invite in the path")
        << "corvanta://app/accept_special_invite/inv-7Kq2wX9mPz?roomId=7d3f5a2e-0b1c-4e8a-9f6d-2c4b8e1a9d03"
        << "corvanta://app/accept_special_invite/" + r + "?roomId=7d3f5a2e-0b1c-4e8a-9f6d-2c4b8e1a9d03";
    QTest::newRow("invite in the path, web link") << "https://corvanta.example/accept_invite/tok-1/"
                                                  << "https://corvanta.example/accept_invite/" + r + "/";
    QTest::newRow("path word in another case") << "https://corvanta.example/Reset-Password/abc"
                                               << "https://corvanta.example/Reset-Password/" + r;
    QTest::newRow("e-mail confirmation") << "https://corvanta.example/verify?emailConfirmationToken=abc&lang=en"
                                         << "https://corvanta.example/verify?emailConfirmationToken=" + r + "&lang=en";
    QTest::newRow("signalling token and pin") << "wss://signal.example/room?signaling_token=s3cr3t&room_pin=1234&x=1"
                                              << "wss://signal.example/room?signaling_token=" + r + "&room_pin=" + r + "&x=1";
    QTest::newRow("stream key, any spelling") << "stream-key=sk-1 streamKey=sk-2 STREAM_KEY=sk-3"
                                              << "stream-key=" + r + " streamKey=" + r + " STREAM_KEY=" + r;
    QTest::newRow("oauth fragment") << "https://id.example/cb#access_token=a.b.c&id_token=d&expires_in=3600"
                                    << "https://id.example/cb#access_token=" + r + "&id_token=" + r + "&expires_in=3600";
    QTest::newRow("percent-encoded name") << "https://h.example/r?to%6Ben=abc" << "https://h.example/r?to%6Ben=" + r;
    QTest::newRow("form body") << "password=hunter2&email=ada%40corvanta.example"
                               << "password=" + r + "&email=ada%40corvanta.example";
    QTest::newRow("password in the address") << "https://ada:pa55w0rd@files.example/clip.mp4"
                                             << "https://ada:" + r + "@files.example/clip.mp4";
    QTest::newRow("json message") << R"({"type":"shared-file-playback","url":"https://cdn.example/x.mp4?sig=abc","streamKey":"sk-9"})"
                                  << QString(R"({"type":"shared-file-playback","url":"https://cdn.example/x.mp4?sig=%1","streamKey":"%1"})").arg(r);
    QTest::newRow("bearer header") << "Authorization: Bearer eyJhbGciOi.xyz" << "Authorization: Bearer " + r;
    QTest::newRow("two links in one line") << "from corvanta://callback?code=1 to corvanta://callback?code=2"
                                           << "from corvanta://callback?code=" + r + " to corvanta://callback?code=" + r;

    // Nothing to hide: the text stays as it is.
    QTest::newRow("room link") << "corvanta://app/rooms/5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f"
                               << "corvanta://app/rooms/5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f";
    QTest::newRow("harmless query") << "https://corvanta.example/room/abc/recordings?startTime=12&roomId=9#top"
                                    << "https://corvanta.example/room/abc/recordings?startTime=12&roomId=9#top";
    QTest::newRow("empty value") << "corvanta://callback?code=&state=" << "corvanta://callback?code=&state=";
    QTest::newRow("verify without a token") << "https://corvanta.example/verify" << "https://corvanta.example/verify";
    QTest::newRow("plain text") << "Started receiving video frames (NV12)" << "Started receiving video frames (NV12)";
    QTest::newRow("empty") << "" << "";
}

void TestRedaction::secretsAreReplaced()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(Logger::Redacted(text.toStdString())), expected);
}

void TestRedaction::qtMessagesAreRedacted()
{
    // Qt names the addresses it cannot load; those pass the same helper on their way into the log.
    LogCapture log;
    qInstallMessageHandler(Logger::LogQtMessage);
    qWarning("Cannot open corvanta://callback?code=abc123&state=xyz");
    qInstallMessageHandler(nullptr);
    QVERIFY(log.Contains(Logger::Warning, "Qt", "corvanta://callback?code=[redacted]&state=[redacted]"));
    QVERIFY(!log.Mentions("abc123"));
}

// The trace of every message the client sends: a shared file's address keeps its token to itself.
void TestRedaction::sentDataChannelMessagesAreRedacted()
{
    LogCapture log;
    Corvanta::VideoRoom::Instance()->SendDataChannelMessage(
        R"({"type":"shared-file-playback","url":"https://cdn.example/clip.mp4?token=tok-9f2c&t=3"})");
    QVERIFY(log.Contains(Logger::Trace, "VideoRoom", "clip.mp4?token=[redacted]&t=3"));
    QVERIFY(!log.Mentions("tok-9f2c"));
}

QTEST_GUILESS_MAIN(TestRedaction)
#include "tst_redaction.moc"
