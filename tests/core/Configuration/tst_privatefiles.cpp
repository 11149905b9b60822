// Folders and files of ours that hold private content, and the runtime folder of the single-instance
// socket: only this user may enter or read them, and a place that another user made, a link or a
// folder open to others is never taken for ours.
#include <Corvanta/Configuration.h>
#include <Corvanta/Mixpanel/Event.h>
#include <Corvanta/PrivateFiles.h>
#include <Corvanta/TelemetryService.h>

#include <FileMode.h>
#include <LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Corvanta;
using PrivateFiles::FolderState;

namespace {

// Prepares what stands at the path before the call under test; "missing" leaves it empty. A file
// gets its mode from the umask, so callers set that first: 0666 without 022 is the 0644 they
// expect.
void Make(const QString &path, const QString &kind)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == "missing")
        return;
    if (kind == "file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        return;
    }
    // The target is a private folder of this user, so that being a link is the only reason to
    // refuse it.
    if (kind == "link") {
        QVERIFY(QDir().mkpath(path + "-target"));
        ::chmod(QFile::encodeName(path + "-target").constData(), 0700);
        QVERIFY(::symlink(QFile::encodeName(path + "-target").constData(), native.constData()) == 0);
        return;
    }
    QVERIFY(QDir().mkpath(path));
    if (kind == "0755")
        QCOMPARE(::chmod(native.constData(), 0755), 0);
    else if (kind == "0700")
        QCOMPARE(::chmod(native.constData(), 0700), 0);
    else if (kind == "other user") {
        // Mode 0700 leaves the owner as the only thing wrong with the folder.
        QCOMPARE(::chmod(native.constData(), 0700), 0);
        QCOMPARE(::chown(native.constData(), AnotherUserId, AnotherUserId), 0);
    }
}

} // namespace

class TestPrivateFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void folders_data();
    void folders();
    void filesAreCreatedAndNarrowedToTheOwner_data();
    void filesAreCreatedAndNarrowedToTheOwner();
    void dataFoldersBelowTheDataFolderOnly();
    void telemetryIsTheUsersAlone();
    void runtimeFolder_data();
    void runtimeFolder();

private:
    std::unique_ptr<QTemporaryDir> root;
    QByteArray savedRuntime;
    QByteArray savedTemp;
};

void TestPrivateFiles::init()
{
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    savedTemp = qgetenv("TMPDIR");
}

void TestPrivateFiles::cleanup()
{
    // The environment belongs to the whole process, and runtimeFolder points both variables into
    // root; they are put back before that folder is deleted.
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTemp);
    root.reset();
}

void TestPrivateFiles::folders_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("modeAfter");

    // Modes are octal numbers. For the refused kinds modeAfter is the mode that was there before,
    // as EnsureFolder must not touch them.
    QTest::newRow("missing, with missing parents") << "missing" << int(FolderState::Private) << 0700;
    QTest::newRow("private already") << "0700" << int(FolderState::Private) << 0700;
    // An open folder of this user's own is narrowed and then accepted, not refused.
    QTest::newRow("open to others, ours") << "0755" << int(FolderState::Private) << 0700;
    QTest::newRow("a file in its place") << "file" << int(FolderState::NotAFolder) << 0644;
    // This is the mode of the link itself as Linux reports it, not that of its target.
    QTest::newRow("a link in its place") << "link" << int(FolderState::SymbolicLink) << 0777;
    QTest::newRow("another user's") << "other user" << int(FolderState::OtherOwner) << 0700;
}

void TestPrivateFiles::folders()
{
    QFETCH(QString, existing);
    QFETCH(int, state);
    QFETCH(int, modeAfter);
    if (existing == "other user" && ::geteuid() != 0)
        QSKIP("Only root can make a folder that another user owns");
    ::umask(022);
    // For "missing" the parents a and a/b do not exist either, so EnsureFolder has to make three
    // folders.
    const QString path = root->filePath(existing == "missing" ? "a/b/private" : "private");
    Make(path, existing);

    // The states travel through the data table as int, so they are compared as int.
    QCOMPARE(int(PrivateFiles::EnsureFolder(path)), state);
    QCOMPARE(FileModeOf(path), modeAfter);
    if (existing == "missing")
        QCOMPARE(FileModeOf(root->filePath("a")), 0700);
    // What was refused is left as it was, and the check agrees with what EnsureFolder answered.
    QCOMPARE(int(PrivateFiles::CheckFolder(path)), state);
    // Nor may a refused link change the folder behind it: the target keeps the mode that Make gave
    // it.
    if (existing == "link")
        QCOMPARE(FileModeOf(path + "-target"), 0700);
}

void TestPrivateFiles::filesAreCreatedAndNarrowedToTheOwner_data()
{
    QTest::addColumn<int>("existingMode"); // -1: no file yet

    QTest::newRow("new file") << -1;
    QTest::newRow("readable by all") << 0644;
    QTest::newRow("writable by all") << 0666;
    QTest::newRow("private already") << 0600;
}

void TestPrivateFiles::filesAreCreatedAndNarrowedToTheOwner()
{
    // The umask of 0 set below takes nothing away: a file created in the ordinary way would get
    // 0666, so 0600 can only come from PrivateFiles::Open.
    QFETCH(int, existingMode);
    ::umask(0);
    const QString path = root->filePath("events.jsonl");
    if (existingMode >= 0) {
        QFile seed(path);
        QVERIFY(seed.open(QIODevice::WriteOnly));
        seed.write("earlier\n");
        // Closing brings the first line to the file before it is opened again for appending.
        seed.close();
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(existingMode)), 0);
    }
    QFile file(path);
    // Narrowing must not cost any content: the file opens for appending and "earlier" stays in
    // front of "later".
    QVERIFY(PrivateFiles::Open(file, QIODevice::WriteOnly | QIODevice::Append));
    QCOMPARE(FileModeOf(path), 0600);
    file.write("later\n");
    file.close();
    QFile read(path);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), existingMode >= 0 ? QByteArray("earlier\nlater\n") : QByteArray("later\n"));

    // Widened again after Open narrowed it, to check that NarrowFile does the same for a file that
    // is not being opened.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QVERIFY(PrivateFiles::NarrowFile(path));
    QCOMPARE(FileModeOf(path), 0600);
    ::umask(022);
}

// Every folder from the data folder down is made private; a folder that a setting names elsewhere is
// made, but its mode stays the user's choice.
void TestPrivateFiles::dataFoldersBelowTheDataFolderOnly()
{
    const QString data = QString::fromStdString(Configuration::GetFileLocation());
    // The data folder and its logs exist and are opened to others first, while the deepest folder
    // is missing: one call has to narrow two and make the third.
    QVERIFY(QDir().mkpath(data + "/logs"));
    ::chmod(QFile::encodeName(data).constData(), 0755);
    ::chmod(QFile::encodeName(data + "/logs").constData(), 0755);
    QVERIFY(PrivateFiles::EnsureDataFolder(data + "/logs/deeper"));
    for (const QString &folder : {data, data + "/logs", data + "/logs/deeper"})
        QCOMPARE(FileModeOf(folder), 0700);

    const QString shared = root->filePath("shared");
    QVERIFY(QDir().mkpath(shared));
    ::chmod(QFile::encodeName(shared).constData(), 0755);
    // Outside the data folder only the last folder, which the call makes itself, becomes private;
    // its existing parent keeps 0755.
    QVERIFY(PrivateFiles::EnsureDataFolder(shared + "/chat"));
    QCOMPARE(FileModeOf(shared), 0755);
    QCOMPARE(FileModeOf(shared + "/chat"), 0700);
}

// The analytics events name rooms and what the user did in them.
void TestPrivateFiles::telemetryIsTheUsersAlone()
{
    // The smallest event that can be tracked: a name and no properties.
    class Launch : public Mixpanel::Event {
    public:
        std::string GetName() const override { return "app_launch"; }
        QJsonObject GetProperties() const override { return {}; }
    };
    const auto telemetry = TelemetryService::Instance();
    const QString path = QString::fromStdString(telemetry->GetEventsFilePath());
    // Folder and file are there before Init() and are open to others, so the modes checked below
    // come from narrowing, not from creation.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0755);
    QFile seed(path);
    QVERIFY(seed.open(QIODevice::Append));
    seed.close();
    ::chmod(QFile::encodeName(path).constData(), 0644);
    telemetry->Init();
    telemetry->Track(Launch());
    // Closed before the checks, so that the event has reached the file when its size is read.
    telemetry->Close();
    QCOMPARE(FileModeOf(path), 0600);
    QCOMPARE(FileModeOf(QFileInfo(path).absolutePath()), 0700);
    QVERIFY(QFileInfo(path).size() > 0);
}

// XDG_RUNTIME_DIR serves only as the system made it (this user's, 0700, not a link); otherwise a
// folder of ours in the temporary folder, and when another user holds that name, one in the cache.
void TestPrivateFiles::runtimeFolder_data()
{
    QTest::addColumn<QString>("session");   // XDG_RUNTIME_DIR: "unset", "0700", "0755", "link", "other user"
    QTest::addColumn<QString>("temporary"); // <temp>/corvanta-<uid> before the call
    QTest::addColumn<QString>("expected");  // "session", "temporary", "cache"

    QTest::newRow("session folder") << "0700" << "missing" << "session";
    QTest::newRow("no session folder") << "unset" << "missing" << "temporary";
    QTest::newRow("session folder open to others") << "0755" << "missing" << "temporary";
    QTest::newRow("session folder is a link") << "link" << "missing" << "temporary";
    QTest::newRow("session folder of another user") << "other user" << "missing" << "temporary";
    // The folder is this user's own, so it is narrowed and used; the three rows after it cannot be
    // put right that way and fall through to the cache.
    QTest::newRow("our temporary folder, open to others") << "unset" << "0755" << "temporary";
    QTest::newRow("temporary name taken by another user") << "unset" << "other user" << "cache";
    QTest::newRow("temporary name is a link") << "unset" << "link" << "cache";
    QTest::newRow("temporary name is a file") << "unset" << "file" << "cache";
}

void TestPrivateFiles::runtimeFolder()
{
    QFETCH(QString, session);
    QFETCH(QString, temporary);
    QFETCH(QString, expected);
    if ((session == "other user" || temporary == "other user") && ::geteuid() != 0)
        QSKIP("Only root can make a folder that another user owns");
    ::umask(022);
    const QString temp = root->filePath("tmp");
    QVERIFY(QDir().mkpath(temp));
    // The temporary folder is moved below root, so the test meets no real folder of the same name.
    qputenv("TMPDIR", QFile::encodeName(temp));
    const QString sessionPath = root->filePath("run-user");
    if (session == "unset") {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        Make(sessionPath, session);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sessionPath));
    }
    // The name holds the effective user id, for example corvanta-1000, so users who share a
    // temporary folder do not want the same one.
    const QString temporaryPath = temp + QStringLiteral("/corvanta-%1").arg(::geteuid());
    Make(temporaryPath, temporary);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/Corvanta/runtime";
    // The cache folder is not below root and would outlive the test, so it is removed here and
    // again at the end.
    QDir(cache).removeRecursively();

    LogCapture log;
    const QString location = QString::fromStdString(Configuration::GetRuntimeLocation());
    // A session folder belongs to the system, so ours is a subfolder in it; the temporary and the
    // cache folder are used directly.
    const QString wanted = expected == "session" ? sessionPath + "/Corvanta" : expected == "temporary" ? temporaryPath : cache;
    QCOMPARE(location, QDir::cleanPath(wanted));
    // Wherever the search ended, the folder exists and is private when the path is returned.
    QCOMPARE(int(PrivateFiles::CheckFolder(location)), int(FolderState::Private));
    // A refused place is said in the log and left as it was.
    if (session != "unset" && session != "0700")
        QVERIFY(log.Mentions("XDG_RUNTIME_DIR"));
    // These three are the refused kinds; an open folder of ours, "0755", is missing here because
    // it is narrowed and used.
    if (temporary == "other user" || temporary == "link" || temporary == "file") {
        QVERIFY(log.Mentions(temporaryPath.toStdString()));
        QCOMPARE(FileModeOf(temporaryPath), temporary == "link" ? 0777 : temporary == "file" ? 0644 : 0700);
    }
    QDir(cache).removeRecursively();
}

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_privatefiles.moc"
