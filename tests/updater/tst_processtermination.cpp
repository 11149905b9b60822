#include <Platform/ProcessTermination.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Long enough for a client under Vulkan on a loaded machine; each wait ends with its event.
constexpr int StartUpBoundMs = 90000;

// A program under another file name: a hard link where the file system allows, else a copy. A link
// keeps the client's copy cheap and still gives the process an executable path of its own.
QString PlaceProgram(const QString &program, const QString &target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(target).constData()) != 0)
        QFile::copy(program, target);
    return target;
}

QJsonObject Settings(const QString &configFile)
{
    QFile file(configFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("groups")).toObject()
        .value(QString()).toObject();
}

} // namespace

class TestProcessTermination : public QObject {
    Q_OBJECT
private slots:
    void endsOnlyOurClientAndLetsItSaveItsState();
    void killsWhatIgnoresTheRequestAfterTheGracePeriod();

private:
    QTemporaryDir root{QDir::homePath() + QStringLiteral("/termination-XXXXXX")};
};

// The client installed beside the updater is asked to quit and saves its state on the way out; a
// program that is merely called Corvanta, from another folder, is not touched.
void TestProcessTermination::endsOnlyOurClientAndLetsItSaveItsState()
{
    const QString client = PlaceProgram(QStringLiteral(CORVANTA_CLIENT_PATH), root.filePath("install/Corvanta"));
    const QString impostor = PlaceProgram(QStandardPaths::findExecutable(QStringLiteral("sleep")),
                                          root.filePath("elsewhere/Corvanta"));

    const QString home = root.filePath(QStringLiteral("home"));
    // A local socket's path has at most 107 bytes: the client's runtime folder is a short one.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    const QString configFile = home + QStringLiteral("/config/Corvanta/configuration.json");
    const QString instanceSocket = runtime.filePath(QStringLiteral("Corvanta/instance"));

    QProcess ours;
    ours.setProcessEnvironment(environment);
    ours.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ours.start(client, {});
    QProcess other;
    other.start(impostor, {QStringLiteral("1000")});
    QVERIFY(ours.waitForStarted() && other.waitForStarted());
    // The instance server listens once the client has its quit handling and is about to show its window.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(instanceSocket), StartUpBoundMs);
    // The start's burst of settings reaches the file in one write, once the burst is over.
    QTRY_COMPARE_WITH_TIMEOUT(Settings(configFile).value(QStringLiteral("AppIsRunning")).toBool(), true, StartUpBoundMs);

    QSignalSpy oursFinished(&ours, &QProcess::finished);
    QCOMPARE(Platform::EndProcessesOfExecutable(client, std::chrono::seconds(60)), 1);
    QVERIFY(oursFinished.count() == 1 || oursFinished.wait(StartUpBoundMs));
    QCOMPARE(ours.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ours.exitCode(), 0);
    const QJsonObject saved = Settings(configFile);
    QCOMPARE(saved.value(QStringLiteral("AppIsRunning")).toBool(true), false);
    QVERIFY(saved.contains(QStringLiteral("MainWindowState")));
    QCOMPARE(other.state(), QProcess::Running);

    other.kill();
    QVERIFY(other.waitForFinished());
}

// A client that does not quit in time is killed, so the installer never runs beside it.
void TestProcessTermination::killsWhatIgnoresTheRequestAfterTheGracePeriod()
{
    const QString stubborn = PlaceProgram(QStandardPaths::findExecutable(QStringLiteral("bash")),
                                          root.filePath("stubborn/Corvanta"));
    QProcess process;
    process.start(stubborn, {QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo ready; read line")});
    QVERIFY(process.waitForStarted());
    QSignalSpy ready(&process, &QProcess::readyReadStandardOutput);
    QVERIFY(ready.wait());

    QCOMPARE(Platform::EndProcessesOfExecutable(stubborn, std::chrono::milliseconds(0)), 1);
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
}

QTEST_GUILESS_MAIN(TestProcessTermination)
#include "tst_processtermination.moc"
