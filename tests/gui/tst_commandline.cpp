/*
 * Starts the built program as a child process and judges it from outside: exit code, output
 * streams, files left in its home and the command line the system shows. Launch prepares the
 * environment and starts the child; Start builds on it for programs that end by themselves and
 * returns a Run. Tests of a client that keeps running call Launch themselves, follow its error
 * stream with WaitForOutput, then end it with Stop or a signal. Two tests, of the record options
 * and the layout numbers, call the parsing code directly. Data rows come from the function with
 * the _data suffix.
 */
#include "CommandLine.h"
#include "services/Version.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// Runs the real program, as a user would, with its own empty home.
struct Run {
    // Stays -1 when the program was killed or crashed, so such an end matches none of the expected
    // codes, which are 0 or above.
    int exitCode = -1;
    QString out;
    QString err;
};

namespace {
// Reads the settings from disk, so it shows what the program really saved. A missing or unparsable
// file gives an empty object, in which a looked-up key is undefined; comparing with
// QJsonValue(false) therefore fails for a key that was never written.
QJsonObject SavedSettings(const QString &homePath)
{
    QFile config(homePath + "/config/Corvanta/configuration.json");
    if (!config.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(config.readAll()).object().value("groups").toObject().value("").toObject();
}

// Counts the quoted event name in the raw text without parsing the lines. A file that cannot be
// opened counts as no launch.
int LaunchEvents(const QString &homePath)
{
    QFile events(homePath + "/data/Corvanta/telemetry/events.jsonl");
    return events.open(QIODevice::ReadOnly) ? int(events.readAll().count("\"app_launch\"")) : 0;
}

// The kernel gives the arguments as one block with a NUL after each. The process must still be
// running: once it has ended its entry under /proc is gone and the result is empty.
QByteArray CommandLineOf(const QProcess &process)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(process.processId()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void versionOutput_data();
    void versionOutput();
    void deviceListAlone_data();
    void deviceListAlone();
    void withoutADisplay_data();
    void withoutADisplay();
    void recordOptions();
    void startUpAndShutDownEffects();
    void recordLayoutNumbers();
    void recordReachesItsRoom();
    void secondStartHandsLinkToRunningClient();
    void secretsLeaveTheProcessList_data();
    void secretsLeaveTheProcessList();
    void recorderEndsWhenTheRoomRefusesIt_data();
    void recorderEndsWhenTheRoomRefusesIt();
    void lostDisplaySavesState();
    void unreadableSettingsAreToldOnce();
    void terminationSignalsEndGracefully_data();
    void terminationSignalsEndGracefully();

private:
    // Blocks until the program has ended, so it suits only starts that end without being told to.
    Run Start(const QStringList &arguments, const QString &homePath = {}, const QStringList &unset = {});
    // `unset` names variables of the test's environment the program starts without.
    void Launch(QProcess &process, const QStringList &arguments, const QString &homePath = {},
                const QProcessEnvironment &extra = {}, const QStringList &unset = {});
    // The home of starts that name none, shared by the rows of exitCodes. Tests that look at files
    // left behind, or need a client of their own, pass another directory.
    QTemporaryDir home;
};

void TestCommandLine::initTestCase()
{
    // A failure here makes Qt Test skip the other test functions, which would otherwise start
    // programs without a usable home.
    QVERIFY(home.isValid());
}

// Everything the program keeps, the single-instance socket included, stays inside `homePath`.
void TestCommandLine::Launch(QProcess &process, const QStringList &arguments, const QString &homePath,
                             const QProcessEnvironment &extra, const QStringList &unset)
{
    const QString root = homePath.isEmpty() ? home.path() : homePath;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", root);
    env.insert("XDG_CONFIG_HOME", root + "/config");
    env.insert("XDG_DATA_HOME", root + "/data");
    env.insert("XDG_RUNTIME_DIR", root + "/runtime");
    // Lets windows be created on a machine with no screen. It is only the default:
    // lostDisplaySavesState replaces it through `extra`, and withoutADisplay removes it through
    // `unset`.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(root + "/runtime");
    // The runtime directory has to be accessible to its owner alone; Qt warns about other
    // permissions, and that warning would upset the tests that expect an empty error stream.
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The order matters: `extra` comes after the defaults so that it can override them, and
    // `unset` comes last so that it can remove even what was inserted above.
    for (const QString &name : extra.keys())
        env.insert(name, extra.value(name));
    for (const QString &name : unset)
        env.remove(name);
    process.setProcessEnvironment(env);
    // Returns before the program is up. A failed start shows only in the caller's later waits.
    process.start(CORVANTA_EXECUTABLE, arguments);
}

Run TestCommandLine::Start(const QStringList &arguments, const QString &homePath, const QStringList &unset)
{
    QProcess process;
    Launch(process, arguments, homePath, {}, unset);
    // A program that reads its standard input meets the end of it at once instead of waiting for
    // the time limit. The recorder row without a key on standard input relies on this.
    process.closeWriteChannel();
    // A program still running after 60 seconds is killed. That is no normal exit, so the Run
    // carries -1 along with the output so far.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

void TestCommandLine::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrContains");

    // Complete but for the layout, which the last two rows add. Adding to the list makes a new
    // one, so the rows do not affect each other.
    const QStringList record{"record", "--hostname", "h", "--signaling-url", "wss://h/websockets",
                             "--stream-key", "k", "--room-id", "r"};
    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
    QTest::newRow("list devices") << QStringList{"list-devices"} << 0 << "";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 109 << "";
    QTest::newRow("width not a number") << QStringList{"--width", "wide"} << 104 << "wide";
    QTest::newRow("record without signaling url")
        << QStringList{"record", "--hostname", "h", "--stream-key", "k", "--room-id", "r", "--layout", "grid"} << 106
        << "--signaling-url";
    // Everything else the other record rows pass is here, so the missing host name is what ends
    // this start.
    QTest::newRow("record port without hostname")
        << QStringList{"record", "--port", "1", "--signaling-url", "s", "--stream-key", "k", "--room-id", "r",
                       "--layout", "grid"}
        << 106 << "";
    // Layout names are matched with their case: grid is a layout, Grid is not. The refusal ends
    // with 1 and a message of its own, unlike the option errors above.
    QTest::newRow("record, layout Grid") << (record + QStringList{"--layout", "Grid"}) << 1 << "Invalid stream layout";
    QTest::newRow("record, layout empty") << (record + QStringList{"--layout", ""}) << 1 << "Invalid stream layout";
}

void TestCommandLine::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrContains);
    const Run run = Start(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // The error stream is searched, not compared whole, so other text around the expected words
    // does no harm. On failure the whole stream is printed.
    QVERIFY2(run.err.contains(stderrContains), qPrintable(run.err));
}

void TestCommandLine::versionOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withTls");
    QTest::newRow("plain") << QStringList{"version"} << false;
    QTest::newRow("verbose before") << QStringList{"-v", "version"} << true;
    QTest::newRow("verbose after") << QStringList{"version", "--verbose"} << true;
}

// The version road prints its lines and nothing else, and leaves nothing behind: no settings, no log,
// no telemetry, with --verbose too.
void TestCommandLine::versionOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, withTls);
    // A new home for each row: a file found in it afterwards can only come from this start.
    QTemporaryDir fresh;
    QVERIFY(fresh.isValid());
    const Run run = Start(arguments, fresh.path());
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // The test takes the number and revision from its own build, so the test and the program have
    // to be built from the same state of the sources. value(0) gives an empty string when nothing
    // was printed, where lines[0] would assert.
    QCOMPARE(lines.value(0), QStringLiteral("Corvanta Atelier graphical client version %1 (%2)")
                                 .arg(Version::Number(), Version::Revision()));
    // Nine lowercase hexadecimal digits and nothing more, so a placeholder word or a suffix after
    // the revision fails.
    QVERIFY(QString(Version::Revision()).contains(QRegularExpression("^[0-9a-f]{9}$")));
    // Has to come before lines[1] is read below: with a single line, the failed comparison leaves
    // the function first.
    QCOMPARE(lines.size(), withTls ? 2 : 1);
    if (withTls)
        QVERIFY(lines[1].startsWith("Qt OpenSSL version: using "));
    QCOMPARE(run.err, QString());
    // Looks for files only, because Launch itself creates the runtime directory. Hidden covers
    // names starting with a dot, and System covers sockets, so a single-instance socket left
    // behind would be found too.
    QDirIterator written(fresh.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QVERIFY2(!written.hasNext(), qPrintable(written.hasNext() ? written.next() : QString()));
}

void TestCommandLine::deviceListAlone_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("logOnConsole");
    QTest::newRow("plain") << QStringList{"list-devices"} << false;
    QTest::newRow("verbose") << QStringList{"list-devices", "-v"} << true;
}

// The standard output holds the device list and nothing else; the start-up's log lines (the version,
// the system, Qt's own warnings) go to the log file, and to the error stream only when asked for.
void TestCommandLine::deviceListAlone()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, logOnConsole);
    QTemporaryDir fresh;
    QVERIFY(fresh.isValid());
    const Run run = Start(arguments, fresh.path());
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // Three headings in all, whether or not the machine has devices of each kind.
    QCOMPARE(lines.filter(QRegularExpression("^(Cameras|Microphones|Speakers):$")).size(), 3);
    // A line is either a heading or an entry indented by two spaces: a bracketed number with a
    // name, such as "  [0] Front camera", or "(none)" for an empty group. A stray log line fits
    // neither and is shown in the failure.
    for (const QString &line : lines)
        QVERIFY2(QRegularExpression("^(Cameras|Microphones|Speakers):$|^  (\\[\\d+\\] .+|\\(none\\))$").match(line).hasMatch(),
                 qPrintable(line));
    // Checked in both directions: the log line has to be on the error stream with -v and must be
    // missing without it.
    QCOMPARE(run.err.contains("[System]"), logOnConsole);
    if (!logOnConsole)
        QCOMPARE(run.err, QString());

    // The log file gets the line in both rows, so leaving out -v silences the console and not the
    // log.
    QFile log(fresh.path() + "/data/Corvanta/logs/corvanta.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("INFO  [System]"));
}

void TestCommandLine::withoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outContains");
    QTest::addColumn<QString>("errContains");
    QTest::newRow("list devices") << QStringList{"list-devices"} << 0 << "Microphones:" << "";
    // A program ended by a signal would come back from Start as -1, so the expected 1 tells a
    // reported failure from a crash.
    QTest::newRow("interactive start") << QStringList{} << 1 << "" << "need a display";
    QTest::newRow("record")
        << QStringList{"record", "--hostname", "h", "--signaling-url", "wss://h/websockets", "--stream-key", "k",
                       "--room-id", "r", "--layout", "grid"}
        << 1 << "" << "need a display";
}

// Started where no display is named (a terminal on a server, a build machine): the device list needs
// none, and the roads that show windows say what they miss rather than end on a signal.
void TestCommandLine::withoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, outContains);
    QFETCH(QString, errContains);
    QTemporaryDir fresh;
    QVERIFY(fresh.isValid());
    // Taking out the two display variables is not enough: the offscreen platform that Launch sets
    // would still let windows open.
    const Run run = Start(arguments, fresh.path(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(outContains), qPrintable(run.out));
    QVERIFY2(run.err.contains(errContains), qPrintable(run.err));
}

void TestCommandLine::recordOptions()
{
    CommandLine commandLine;
    std::vector<std::string> args{"Corvanta", "record", "--hostname", "h.example", "--signaling-url", "wss://s",
                                  "--stream-key", "key", "--room-id", "room", "--layout", "primary-stream",
                                  "--width", "1280", "-v"};
    // Parse takes an argv as main does, with writable strings. The pointers lead into `args`,
    // which therefore must not grow or go away while they are in use.
    std::vector<char *> argv;
    for (auto &arg : args)
        argv.push_back(arg.data());
    // A false result means that there is no reason to end here and the options can be used.
    QVERIFY(!commandLine.Parse(int(argv.size()), argv.data()));
    const auto &options = commandLine.Options();
    QCOMPARE(options.road, CommandLineOptions::Road::Record);
    // Port, audio output, visible streams and height were not on the command line, so these are
    // the defaults. With a width given and no height, the height stays 0; it is not derived from
    // the width.
    QCOMPARE(options.port, std::string("443"));
    QCOMPARE(options.audioOutput, -2);
    QCOMPARE(options.maxVisibleStreams, 25);
    QCOMPARE(options.width, 1280);
    QCOMPARE(options.height, 0);
    QVERIFY(options.verbose);
    QCOMPARE(options.layout, std::string("primary-stream"));
}

// Listing the devices still starts the client's application object: one launch event, the version
// line in the log file, and "AppIsRunning" back to false on the way out.
void TestCommandLine::startUpAndShutDownEffects()
{
    QTemporaryDir fresh;
    QVERIFY(fresh.isValid());
    QCOMPARE(Start({"list-devices"}, fresh.path()).exitCode, 0);

    QFile events(fresh.path() + "/data/Corvanta/telemetry/events.jsonl");
    QVERIFY(events.open(QIODevice::ReadOnly));
    // Trimming drops the final line break, which would otherwise add an empty last entry. An empty
    // file still splits into one empty entry, so it is the event name below that rules it out.
    const QList<QByteArray> lines = events.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(lines[0]).object().value("event").toString(), QString("app_launch"));

    // Passes only if the key was written: a missing key is undefined, which does not equal false.
    QCOMPARE(SavedSettings(fresh.path()).value("AppIsRunning"), QJsonValue(false));

    QFile log(fresh.path() + "/data/Corvanta/logs/corvanta.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("INFO  [App]"));
}

void TestCommandLine::recordLayoutNumbers()
{
    // The numbers run from 1 to 3, and a name has to match exactly. Another case or a leading
    // space gives no number at all, not a default layout.
    QCOMPARE(RecordLayoutNumber("grid"), std::optional<int>(1));
    QCOMPARE(RecordLayoutNumber("thumbnails-top"), std::optional<int>(2));
    QCOMPARE(RecordLayoutNumber("primary-stream"), std::optional<int>(3));
    QCOMPARE(RecordLayoutNumber("Grid"), std::nullopt);
    QCOMPARE(RecordLayoutNumber(" grid"), std::nullopt);
}

namespace {
// Collects what a running program writes to its error stream (its console log) until `text` shows.
bool WaitForOutput(QProcess &process, QString &collected, const QString &text)
{
    // Looks before it waits, since an earlier call may already have collected the text. The whole
    // collection is searched, so a text that arrives in two pieces is still found. The caller must
    // have made the error stream the read channel, as that is the one waited on.
    while (!collected.contains(text)) {
        // The 60 seconds apply to each wait for more output, not to the whole call. The wait also
        // fails when the program ends, so a crash is noticed without sitting out the time.
        if (!process.waitForReadyRead(60000))
            return false;
        collected += QString::fromUtf8(process.readAllStandardError());
    }
    return true;
}

// Ends a program that runs until it is told to.
void Stop(QProcess &process)
{
    // The program gets no chance to save or clean up, so tests that look at the state saved on the
    // way out end it another way and come here only if it hangs.
    process.kill();
    process.waitForFinished();
}
} // namespace


// The recorder's command from the README joins the demo room and receives its streams.
void TestCommandLine::recordReachesItsRoom()
{
    // Declared before the process, so destroyed after it: when a check leaves the function early,
    // the program is killed before its home is deleted.
    QTemporaryDir fresh;
    QProcess recorder;
    recorder.setReadChannel(QProcess::StandardError);
    Launch(recorder,
           {"record", "--hostname", "app.corvanta.example", "--signaling-url",
            "wss://signal.corvanta.example/room-studio", "--stream-key", "sk-studio-recorder", "--room-id",
            "room-studio", "--layout", "grid", "--verbose"},
           fresh.path());
    QString log;
    // The result is kept and checked after Stop, because a failed QVERIFY returns at once. The
    // checks below work on the log collected up to the first video frame.
    const bool received = WaitForOutput(recorder, log, "Started receiving video frames");
    Stop(recorder);
    QVERIFY2(received, qPrintable(log));
    QVERIFY2(log.contains("Connecting to room with ID room-studio on host app.corvanta.example"), qPrintable(log));
    QVERIFY2(log.contains("Successfully connected"), qPrintable(log));
    // A recorder does not take part in the single-instance hand-off, so it can run beside a
    // client.
    QVERIFY2(!log.contains("Starting instance server"), qPrintable(log));
}

// A start while a client runs hands its link to that client and leaves at once: with 0 when the
// client took the link, with 1 and the reason, which the client shows too, when it refused it. No
// hand-off, taken or not, counts as a start of the client.
void TestCommandLine::secondStartHandsLinkToRunningClient()
{
    // Both starts get this home and with it the same runtime directory, which is how the second
    // finds the first one's socket. The separate homes elsewhere keep the other tests' clients
    // from finding each other.
    QTemporaryDir shared;
    QProcess first;
    first.setReadChannel(QProcess::StandardError);
    Launch(first, {"--verbose"}, shared.path());
    QString log;
    // The server listens before the main window asks for the account.
    QVERIFY2(WaitForOutput(first, log, "account info"), qPrintable(log));
    QVERIFY2(log.contains("Starting instance server"), qPrintable(log));

    const QString link = "corvanta://app/rooms/3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    const Run second = Start({link, "--verbose"}, shared.path());
    // The second program ending does not mean that the first one's log line has been read yet, so
    // the test waits for it before looking at the link.
    const bool handedOver = WaitForOutput(first, log, "Received URI: ");
    QCOMPARE(second.exitCode, 0);
    // The second start must neither miss the running client nor become a server itself.
    QVERIFY2(!second.err.contains("No existing instance found"), qPrintable(second.err));
    QVERIFY2(!second.err.contains("Starting instance server"), qPrintable(second.err));
    QVERIFY2(handedOver, qPrintable(log));
    QVERIFY2(log.contains("Received URI: " + link), qPrintable(log));
    QVERIFY2(!log.contains("Failed to parse URI"), qPrintable(log));

    // One link for each kind of refusal: a foreign host, an address that cannot be parsed because
    // of the space in its host, and one that is too long. The last is filled up to exactly 120000
    // characters: the valid link has 57, so 119943 letters are added.
    const struct {
        QString link;
        QString reason;
    } refused[] = {
        {"https://x.example/rooms/3f2504e0-4f89-41d3-9a0c-0305e82c3301", "Links to x.example are not opened here"},
        {"http://ex ample.com", "The link could not be read."},
        {link + QString(120000 - link.size(), u'a'), "The link is too long to open (120000 characters)."},
    };
    for (const auto &handOff : refused) {
        const Run refusedStart = Start({handOff.link}, shared.path());
        QCOMPARE(refusedStart.exitCode, 1);
        // The message has to be the very first output. These starts run without --verbose, so no
        // log lines come before it.
        QVERIFY2(refusedStart.err.startsWith("The running client did not open the link: " + handOff.reason),
                 qPrintable(refusedStart.err));
        // The log is never cleared between rounds. This works because the three reasons differ, so
        // an earlier refusal cannot satisfy a later wait.
        QVERIFY2(WaitForOutput(first, log, "Link not opened: " + handOff.reason), qPrintable(log));
    }
    // A start without a link also finds the running client and leaves with 0.
    QCOMPARE(Start({}, shared.path()).exitCode, 0);
    Stop(first);
    // Six programs were started in this home: the client, one link taken, three refused and one
    // start without a link. Only the client counts. It was killed just before, so its event must
    // have reached the file while it was running.
    QCOMPARE(LaunchEvents(shared.path()), 1);
}


void TestCommandLine::secretsLeaveTheProcessList_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environmentKey");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QByteArray>("shown");
    const QStringList record{"record", "--hostname", "app.corvanta.example", "--signaling-url",
                             "wss://signal.corvanta.example/room-studio", "--room-id", "room-studio", "--layout", "grid",
                             "--verbose"};
    const QString connected = "Successfully connected";
    // The option's name stays and its value is blanked. The 14 bytes are the 12 characters of the
    // option, the NUL that ends it and one more NUL where the key began. The length is passed
    // because the text would otherwise end at its first NUL.
    QTest::newRow("record, key option") << record + QStringList{"--stream-key", "sk-studio-recorder"} << "" << QByteArray()
                                        << connected << "sk-studio-recorder" << QByteArray("--stream-key\0\0", 14);
    // Here the key shares one argument with its option, so the blanking has to start after the
    // equals sign: 13 characters and one NUL.
    QTest::newRow("record, key joined to its option")
        << record + QStringList{"--stream-key=sk-studio-recorder"} << "" << QByteArray() << connected
        << "sk-studio-recorder" << QByteArray("--stream-key=\0", 14);
    QTest::newRow("record, key from the environment") << record << "sk-studio-recorder" << QByteArray() << connected
                                                      << "" << QByteArray("--room-id\0room-studio");
    // A dash in place of the key makes the recorder read it from standard input, so the key never
    // was on the command line.
    QTest::newRow("record, key from standard input")
        << record + QStringList{"--stream-key", "-"} << "" << QByteArray("sk-studio-recorder\n") << connected << ""
        << QByteArray("--stream-key\0-");
    // Only the invite is replaced; the room id in the same link stays readable. No account is
    // signed in, so the row waits for the account prompt and not for a connection.
    QTest::newRow("single-use room link")
        << QStringList{"corvanta://app/accept_special_invite/inv-7Kq2wX9mPz?roomId=7d3f5a2e-0b1c-4e8a-9f6d-2c4b8e1a9d03",
                       "--verbose"}
        << "" << QByteArray() << "account info" << "inv-7Kq2wX9mPz"
        << QByteArray("corvanta://app/accept_special_invite/[redacted]?roomId=7d3f5a2e");
}

// Every user of the machine can read a process's command line: the stream key and a link's invite
// are gone from it once the client has read them, and the client still uses them.
void TestCommandLine::secretsLeaveTheProcessList()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environmentKey);
    QFETCH(QByteArray, input);
    QFETCH(QString, started);
    QFETCH(QString, secret);
    QFETCH(QByteArray, shown);
    QTemporaryDir fresh;
    QProcessEnvironment extra;
    if (!environmentKey.isEmpty())
        extra.insert("CORVANTA_STREAM_KEY", environmentKey);
    QProcess client;
    client.setReadChannel(QProcess::StandardError);
    Launch(client, arguments, fresh.path(), extra);
    // The input is buffered until the program can take it, and the channel closes only after it
    // has been written. Without the close, a reader waiting for the end of its input would hang.
    client.write(input);
    client.closeWriteChannel();
    QString log;
    // The command line is read after the log shows that the client got past reading its secret,
    // and before Stop, while /proc still has it. Read earlier, it could still hold the secret;
    // read later, it would be empty.
    const bool running = WaitForOutput(client, log, started);
    const QByteArray commandLine = CommandLineOf(client);
    Stop(client);
    QVERIFY2(running, qPrintable(log));
    // Any text contains the empty string, so a row without a secret would always fail here.
    if (!secret.isEmpty())
        QVERIFY2(!commandLine.contains(secret.toUtf8()), commandLine.constData());
    // The NULs between arguments become spaces in the message, which would otherwise be cut off at
    // the first one.
    QVERIFY2(commandLine.contains(shown), qPrintable(QString::fromUtf8(commandLine).replace(QChar(0), u' ')));
}

void TestCommandLine::recorderEndsWhenTheRoomRefusesIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");
    const QStringList record{"record", "--hostname", "app.corvanta.example", "--signaling-url",
                             "wss://signal.corvanta.example/room-studio", "--layout", "grid"};
    // The key is well formed and reaches the service, so the refusal comes from the connection and
    // not from the options.
    QTest::newRow("key the service does not know")
        << record + QStringList{"--stream-key", "sk-nobody", "--room-id", "room-studio"}
        << "Room connection failed: Unknown stream key\n";
    QTest::newRow("no key on standard input") << record + QStringList{"--stream-key", "-", "--room-id", "room-studio"}
                                              << "No stream key on standard input\n";
}

// A recorder has nobody to sign in: a room it cannot join ends it, with the failure on the error
// stream, instead of leaving the log-in page on the screen.
void TestCommandLine::recorderEndsWhenTheRoomRefusesIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    QTemporaryDir fresh;
    const Run run = Start(arguments, fresh.path());
    // Compared whole: without --verbose, the reason and its line break are all that may reach the
    // error stream. It comes before the exit code so that a failure shows the text.
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, 1);
    // Unlike the comparisons elsewhere, this also accepts a missing key or settings file. What
    // matters is that no recorder is left marked as running.
    QVERIFY(!SavedSettings(fresh.path()).value("AppIsRunning").toBool(false));
}

// The X server going away ends the client as a signal does: its window's state and "AppIsRunning"
// cleared are saved on the way out.
void TestCommandLine::lostDisplaySavesState()
{
    QProcess display;
    // With -displayfd the server picks a free display itself and writes its number to the given
    // descriptor, here standard output. A fixed number could clash with a display already in use.
    display.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
    QVERIFY(display.waitForStarted());
    QByteArray number;
    // The number may arrive in pieces; the line break shows that it is complete. Stopping early
    // could take 1 for 12.
    while (!number.contains('\n') && display.waitForReadyRead(10000))
        number += display.readAllStandardOutput();
    QVERIFY2(number.contains('\n'), "Xvfb told no display number");

    QTemporaryDir fresh;
    QProcessEnvironment extra;
    // Replaces the offscreen platform, which has no server to lose. An output of "7" and a line
    // break becomes the display ":7".
    extra.insert("QT_QPA_PLATFORM", "xcb");
    extra.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
    QProcess client;
    client.setReadChannel(QProcess::StandardError);
    Launch(client, {"--verbose", "--width", "900", "--height", "700"}, fresh.path(), extra);
    QString log;
    // The display may go only once the client has its window; otherwise this would test a failed
    // start instead.
    const bool shown = WaitForOutput(client, log, "account info");
    display.kill();
    display.waitForFinished();
    // A client that hangs is killed, so the checks below still run and can print its log.
    if (!client.waitForFinished(60000))
        Stop(client);
    // Picks up what was written after the last wait, which includes the message about saving.
    log += QString::fromUtf8(client.readAllStandardError());
    QVERIFY2(shown, qPrintable(log));
    QVERIFY2(log.contains("saving its state"), qPrintable(log));
    const QJsonObject saved = SavedSettings(fresh.path());
    QCOMPARE(saved.value("AppIsRunning"), QJsonValue(false));
    // The saved state has to hold the size asked for on the command line, with spaces around it so
    // that 1900 or 7000 does not match.
    QVERIFY2(saved.value("MainWindowState").toString().contains(" 900 700 "), qPrintable(saved.value("MainWindowState").toString()));
}

// The test process gets only a core application and needs no display of its own; windows belong to
// the programs it starts.
QTEST_GUILESS_MAIN(TestCommandLine)

// A settings file that cannot be read is kept aside, and the first start after it says where.
void TestCommandLine::unreadableSettingsAreToldOnce()
{
    QTemporaryDir fresh;
    QVERIFY(QDir().mkpath(fresh.path() + "/config/Corvanta"));
    QFile config(fresh.path() + "/config/Corvanta/configuration.json");
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The text breaks off inside the word true, as after an interrupted write, so it does not
    // parse as JSON.
    config.write("{\"groups\": {\"\": {\"AppIsRunning\": tr");
    config.close();

    // Two starts in the same home: the first finds the broken file and has to tell of it, the
    // second has to stay silent.
    for (const bool told : {true, false}) {
        QProcess client;
        client.setReadChannel(QProcess::StandardError);
        Launch(client, {"--verbose"}, fresh.path());
        QString log;
        QVERIFY2(WaitForOutput(client, log, "account info"), qPrintable(log));
        // The notice may come after the account prompt, so it gets a wait of its own before the
        // client is told to end.
        if (told)
            QVERIFY2(WaitForOutput(client, log, "Told the user that the settings were kept aside as "), qPrintable(log));
        ::kill(pid_t(client.processId()), SIGTERM);
        // The client was asked to end by SIGTERM and not killed, so it can finish its work before
        // the next round starts in the same home.
        if (!client.waitForFinished(60000))
            Stop(client);
        log += QString::fromUtf8(client.readAllStandardError());
        // In the second round this has to be false. It is checked on the complete log after the
        // client has ended, so a late notice is caught as well. The end of the kept file's name is
        // left open.
        QCOMPARE(log.contains("kept aside as " + fresh.path() + "/config/Corvanta/configuration.json.corrupt-"), told);
    }
}

void TestCommandLine::terminationSignalsEndGracefully_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("name");
    QTest::newRow("interrupt (Ctrl+C)") << int(SIGINT) << "SIGINT";
    QTest::newRow("terminate") << int(SIGTERM) << "SIGTERM";
    QTest::newRow("hang-up (terminal closed)") << int(SIGHUP) << "SIGHUP";
}

// However the client is told to end, it ends as a closed window does: "AppIsRunning" cleared and the
// log written to its last line. The start link's secret stays out of the log.
void TestCommandLine::terminationSignalsEndGracefully()
{
    QFETCH(int, signal);
    QFETCH(QString, name);
    QTemporaryDir fresh;
    QProcess client;
    client.setReadChannel(QProcess::StandardError);
    Launch(client, {"corvanta://app/reset-password?token=s3cr3t-start", "--verbose"}, fresh.path());
    QString log;
    // A signal that arrives before the client has set up its handling would simply end it, as is
    // the default for all three.
    QVERIFY2(WaitForOutput(client, log, "account info"), qPrintable(log));
    QVERIFY(::kill(pid_t(client.processId()), signal) == 0);
    if (!client.waitForFinished(60000))
        Stop(client);
    log += QString::fromUtf8(client.readAllStandardError());
    // Death by the signal itself would be a crash exit here. The client has to catch the signal
    // and leave on its own with 0.
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    // Shows that the link was logged at all; without it, the missing secret below would prove
    // nothing.
    QVERIFY2(log.contains("Opening with URI: "), qPrintable(log));
    QVERIFY2(!log.contains("s3cr3t-start"), qPrintable(log));

    QCOMPARE(SavedSettings(fresh.path()).value("AppIsRunning"), QJsonValue(false));
    // The log file is checked apart from the console output, since a secret kept out of one could
    // still be in the other.
    QFile written(fresh.path() + "/data/Corvanta/logs/corvanta.log");
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray lines = written.readAll();
    QVERIFY(lines.contains("Asked to quit (" + name.toLatin1() + ")"));
    QVERIFY(!lines.contains("s3cr3t-start"));
}

#include "tst_commandline.moc"
