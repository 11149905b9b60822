#include "UpdaterTestFeed.h"

#include "ConsoleMessageHandler.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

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

    QTest::newRow("no newer version") << QStringList() << 200 << 0 << QByteArray();
    QTest::newRow("check fails") << QStringList() << 500 << 1 << QByteArray("Update check failed\n");
    QTest::newRow("check fails, forced") << QStringList{"force"} << 503 << 1 << QByteArray("Update check failed\n");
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
    QCOMPARE(updater.readAllStandardError(), standardError);
    QCOMPARE(updater.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestUpdaterConsole)
#include "tst_updaterconsole.moc"
