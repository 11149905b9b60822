// The real client on a disk that is full from its start to its end: every file it had keeps what it
// held, and the user is told once which file could not be saved.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WaitForError(QProcess &process, QString &collected, const QString &text)
{
    while (!collected.contains(text)) {
        if (!process.waitForReadyRead(60000))
            return false;
        collected += QString::fromUtf8(process.readAllStandardError());
    }
    return true;
}

} // namespace

class TestKeptAsideSettingsNotice : public QObject {
    Q_OBJECT
private slots:
    void aFullDiskLeavesTheClientsFilesAsTheyWere();

private:
    // Starts the client, waits for `waitFor` on its standard error, ends it as the system would and
    // answers all it wrote there. Under `noRoom` no file of it may grow by a byte.
    QString RunUntil(const QString &waitFor, bool noRoom);

    QTemporaryDir home;
};

QString TestKeptAsideSettingsNotice::RunUntil(const QString &waitFor, bool noRoom)
{
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CACHE_HOME", home.path() + "/cache");
    env.insert("XDG_RUNTIME_DIR", home.path() + "/runtime");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(home.path() + "/runtime");
    QFile::setPermissions(home.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    client.setProcessEnvironment(env);
    client.setReadChannel(QProcess::StandardError);
    if (noRoom)
        client.setChildProcessModifier([] {
            // A write past the limit fails with EFBIG instead of ending the program.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{0, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    client.start(CORVANTA_EXECUTABLE, {"--verbose"});
    QString log;
    const bool seen = WaitForError(client, log, waitFor);
    ::kill(pid_t(client.processId()), SIGTERM);
    if (!client.waitForFinished(60000)) {
        client.kill();
        client.waitForFinished();
    }
    log += QString::fromUtf8(client.readAllStandardError());
    return seen ? log : QStringLiteral("<never saw \"%1\">\n").arg(waitFor) + log;
}

void TestKeptAsideSettingsNotice::aFullDiskLeavesTheClientsFilesAsTheyWere()
{
    QVERIFY(home.isValid());
    const QString settings = home.path() + "/config/Corvanta/configuration.json";
    const QString events = home.path() + "/data/Corvanta/telemetry/events.jsonl";
    const QString mailbox = home.path() + "/data/Corvanta/demo-mailbox.txt";

    // A first life with room to spare leaves the files a client has.
    QString log = RunUntil("account info", false);
    QVERIFY2(!log.startsWith("<never"), qPrintable(log));
    {
        QFile mail(mailbox);
        QVERIFY(mail.open(QIODevice::WriteOnly));
        mail.write("From corvanta-demo 2024-01-01T00:00:00Z\nTo: editor@corvanta.example\nSubject: Code\n\n123456\n\n");
    }
    QTRY_VERIFY(ReadAll(settings).contains("AppIsRunning"));
    const QByteArray settingsBefore = ReadAll(settings);
    const QByteArray eventsBefore = ReadAll(events);
    QVERIFY(eventsBefore.contains("app_launch"));
    const QStringList settingsFolder = QDir(home.path() + "/config/Corvanta").entryList(QDir::Files | QDir::Hidden);

    // The second life runs on a full disk, from its start to its end.
    log = RunUntil("Told the user that " + settings + " could not be saved", true);
    QVERIFY2(!log.startsWith("<never"), qPrintable(log));
    QCOMPARE(log.count("Told the user that "), 1);
    QVERIFY2(log.contains("The settings could not be saved to " + settings), qPrintable(log));
    QCOMPARE(ReadAll(settings), settingsBefore);
    QCOMPARE(ReadAll(events), eventsBefore);
    QVERIFY(ReadAll(mailbox).endsWith("123456\n\n"));
    QCOMPARE(QDir(home.path() + "/config/Corvanta").entryList(QDir::Files | QDir::Hidden), settingsFolder);
}

QTEST_GUILESS_MAIN(TestKeptAsideSettingsNotice)
#include "tst_keptasidesettingsnotice.moc"
