// The stored sign-in is trusted only as the user's own: a file that others may read or write is
// narrowed before it is read, one that another user owns or that is not a plain file is ignored.
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/Logger.h>

#include <FileMode.h>
#include <LogCapture.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Corvanta;
using namespace Corvanta::Backend;

namespace {

QString FilePath()
{
    return QString::fromStdString(Configuration::GetFileLocation()) + "/credentials.json";
}

} // namespace

class TestCredentialStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void storedFileIsTheUsersAlone();
    void onlyTheUsersOwnFileIsTrusted_data();
    void onlyTheUsersOwnFileIsTrusted();
};

// Qt Test runs this before each test function and each data row, so files left by a row that
// stopped at a failed check don't reach the next one.
void TestCredentialStore::init()
{
    CredentialStore::Clear();
    QFile::remove(FilePath() + ".elsewhere");
}

void TestCredentialStore::storedFileIsTheUsersAlone()
{
    const QString data = QString::fromStdString(Configuration::GetFileLocation());
    // The folder is opened to 0755 first, so the 0700 found below can only come from Store.
    QDir().mkpath(data);
    ::chmod(QFile::encodeName(data).constData(), 0755);
    QVERIFY(CredentialStore::Store({"access", "refresh", "id", 42}));
    QCOMPARE(FileModeOf(FilePath()), 0600);
    QCOMPARE(FileModeOf(data), 0700);
    const auto loaded = CredentialStore::Load();
    QVERIFY(loaded);
    QCOMPARE(loaded->accessToken, std::string("access"));
    QCOMPARE(loaded->expiresAt, 42LL);
}

void TestCredentialStore::onlyTheUsersOwnFileIsTrusted_data()
{
    // "mode" is set on the path before Load and "modeAfter" is expected once Load returns. An
    // empty "logLine" means the log must not mention the file.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<QString>("logLine");

    QTest::newRow("private") << "file" << 0600 << true << 0600 << "";
    // Here Load still returns the sign-in, the file goes from 0644 to 0600, and the warning gives
    // the earlier mode in octal, as 644.
    QTest::newRow("readable by others") << "file" << 0644 << true << 0600 << "was open to other users (mode 644)";
    QTest::newRow("writable by all") << "file" << 0666 << true << 0600 << "was open to other users (mode 666)";
    QTest::newRow("group may read") << "file" << 0640 << true << 0600 << "was open to other users (mode 640)";
    // The mode is already private, so only the owner can be the reason for the refusal.
    QTest::newRow("another user's") << "other user" << 0600 << false << 0600 << "belongs to another user";
    // 0777 is the mode Linux reports for a symbolic link itself, not for its target. The 0600 is
    // not applied in this row.
    QTest::newRow("a link to elsewhere") << "link" << 0600 << false << 0777 << "not a plain file";
    QTest::newRow("a folder") << "folder" << 0700 << false << 0700 << "not a plain file";
}

void TestCredentialStore::onlyTheUsersOwnFileIsTrusted()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QFETCH(bool, trusted);
    QFETCH(int, modeAfter);
    QFETCH(QString, logLine);
    if (kind == "other user" && ::geteuid() != 0)
        QSKIP("Only root can make a file that another user owns");
    QVERIFY(CredentialStore::Store({"access-token", "refresh-token", "id-token", 7}));
    const QByteArray path = QFile::encodeName(FilePath());
    if (kind == "link") {
        // The target keeps a complete sign-in, so a Load that followed the link would succeed and
        // fail this row.
        QVERIFY(QFile::rename(FilePath(), FilePath() + ".elsewhere"));
        QCOMPARE(::symlink(QFile::encodeName(FilePath() + ".elsewhere").constData(), path.constData()), 0);
    } else if (kind == "folder") {
        QVERIFY(QFile::remove(FilePath()));
        QVERIFY(QDir().mkpath(FilePath()));
    } else if (kind == "other user") {
        QCOMPARE(::chown(path.constData(), AnotherUserId, AnotherUserId), 0);
    }
    // chmod follows a link and would change the target instead.
    if (kind != "link")
        QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);

    // Created after the setup, so that only what is logged from Load onwards counts.
    LogCapture log;
    const auto loaded = CredentialStore::Load();
    QCOMPARE(bool(loaded), trusted);
    if (trusted)
        QCOMPARE(loaded->refreshToken, std::string("refresh-token"));
    QCOMPARE(FileModeOf(FilePath()), modeAfter);
    if (logLine.isEmpty())
        QVERIFY(!log.Mentions("credentials.json"));
    else
        QVERIFY2(log.Contains(Logger::Warning, "Auth", logLine.toStdString()), qPrintable(logLine));
    // The tokens themselves never reach the log.
    QVERIFY(!log.Mentions("access-token"));
    // QFile::remove cannot delete a folder. For the link it deletes just the link, and init
    // removes the target.
    if (kind == "folder")
        QDir(FilePath()).removeRecursively();
    else
        QFile::remove(FilePath());
}

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "tst_credentialstore.moc"
