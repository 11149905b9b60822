#include "UpdaterTestFeed.h"

#include "ConsoleMessageHandler.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// What the handler writes to one of the standard streams while it lives.
class StreamCapture {
public:
    explicit StreamCapture(int descriptor) : descriptor(descriptor)
    {
        file.open();
        std::fflush(nullptr);
        saved = ::dup(descriptor);
        ::dup2(file.handle(), descriptor);
    }
    ~StreamCapture() { Restore(); }
    QByteArray Text()
    {
        Restore();
        file.seek(0);
        return file.readAll();
    }

private:
    void Restore()
    {
        if (saved < 0)
            return;
        std::fflush(nullptr);
        ::dup2(saved, descriptor);
        ::close(saved);
        saved = -1;
    }

    int descriptor;
    int saved = -1;
    QTemporaryFile file;
};

} // namespace

class TestUpdaterConsole : public QObject {
    Q_OBJECT
private slots:
    void messagesAreBareLinesOnTheirStream_data();
    void messagesAreBareLinesOnTheirStream();
    void programOutputAndExitCode_data();
    void programOutputAndExitCode();
    void terminationSignalsEndItAsTheUserWould_data();
    void terminationSignalsEndItAsTheUserWould();
};

void TestUpdaterConsole::messagesAreBareLinesOnTheirStream_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("toError");

    QTest::newRow("debug") << int(QtDebugMsg) << "Release notes not found: 404" << false;
    QTest::newRow("information") << int(QtInfoMsg) << "Running installer" << false;
    QTest::newRow("warning") << int(QtWarningMsg) << "Download failed" << true;
    QTest::newRow("critical") << int(QtCriticalMsg) << "Update check failed" << true;
    QTest::newRow("UTF-8") << int(QtInfoMsg) << QStringLiteral("Caf\u00e9 \u2713") << false;
}

void TestUpdaterConsole::messagesAreBareLinesOnTheirStream()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, toError);

    StreamCapture out(STDOUT_FILENO);
    StreamCapture error(STDERR_FILENO);
    ConsoleMessageHandler(QtMsgType(type), QMessageLogContext(), text);
    const QByteArray written = toError ? error.Text() : out.Text();
    const QByteArray other = toError ? out.Text() : error.Text();
    QCOMPARE(written, text.toUtf8() + '\n');
    QCOMPARE(other, QByteArray());
}

// The program as started from outside: what it writes and how it ends when the check decides alone.
void TestUpdaterConsole::programOutputAndExitCode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("feedStatus");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("standardError");

    // A failed check says why on the line after.
    QTest::newRow("no newer version") << QStringList() << 200 << 0 << QByteArray();
    QTest::newRow("check fails") << QStringList() << 500 << 1 << QByteArray("Update check failed\nUpdate request to %1 failed: HTTP 500\n");
    QTest::newRow("check fails, forced") << QStringList{"force"} << 503 << 1
                                         << QByteArray("Update check failed\nUpdate request to %1 failed: HTTP 503\n");
}

void TestUpdaterConsole::programOutputAndExitCode()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, feedStatus);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, standardError);

    Corvanta::Configuration::SetShouldWriteToDisk(true);
    UpdaterTestFeed feed;
    feed.Offer(QStringLiteral("4.2.2"));
    if (feedStatus != 200)
        feed.SetFeed(feedStatus, "{}");

    // The updater reads the feed's address from the file, written now rather than after the burst.
    QVERIFY(Corvanta::Configuration::WriteToDisk());

    QProcess updater;
    QSignalSpy finished(&updater, &QProcess::finished);
    updater.start(QStringLiteral(CORVANTA_UPDATER_PATH), arguments);
    // The loopback feed answers from this event loop; the wait ends when the updater does.
    QVERIFY(finished.wait(60000));
    QCOMPARE(updater.exitStatus(), QProcess::NormalExit);
    QCOMPARE(updater.exitCode(), exitCode);
    QCOMPARE(updater.readAllStandardError(), QString::fromUtf8(standardError).arg(feed.server.Url("/feed.json").toString()).toUtf8());
    QCOMPARE(updater.readAllStandardOutput(), QByteArray());
}

// Ctrl+C, a terminate request and a closed terminal end an updater that shows its offer as its close
// button would: exit code 0, no crash, nothing written.
void TestUpdaterConsole::terminationSignalsEndItAsTheUserWould_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestUpdaterConsole::terminationSignalsEndItAsTheUserWould()
{
    QFETCH(int, signal);
    Corvanta::Configuration::SetShouldWriteToDisk(true);
    UpdaterTestFeed feed;
    feed.Offer(QStringLiteral("9.9.0"));
    QVERIFY(Corvanta::Configuration::WriteToDisk());

    QProcess updater;
    QSignalSpy finished(&updater, &QProcess::finished);
    updater.start(QStringLiteral(CORVANTA_UPDATER_PATH), QStringList());
    // The offer stands once the window has asked for its release notes.
    QTRY_VERIFY_WITH_TIMEOUT(feed.server.Requests("/notes.json") > 0, 60000);
    QCOMPARE(updater.state(), QProcess::Running);
    ::kill(pid_t(updater.processId()), signal);
    QVERIFY(finished.wait(60000));
    QCOMPARE(updater.exitStatus(), QProcess::NormalExit);
    QCOMPARE(updater.exitCode(), 0);
    QCOMPARE(updater.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(TestUpdaterConsole)
#include "tst_updaterconsole.moc"
