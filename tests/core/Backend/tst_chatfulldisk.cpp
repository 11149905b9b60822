// A chat whose history lies on a full disk, a small file system of the test's own in a mount namespace
// of its own: the history still shows, a message written meanwhile waits as not sent, and it goes out,
// once, when there is room again.
#include "ChatFutures.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/ConfigurationKeys.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Testing.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <linux/magic.h>

using namespace Corvanta::Backend;
using namespace ChatFutures;

namespace {

const std::string Studio = "room-studio";
constexpr auto DiskVariable = "CORVANTA_SMALL_DISK";

// Writes until the file system has no room left; false when it never ran full.
bool Fill(const QString &path)
{
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    for (int i = 0; i < 1 << 16; ++i)
        if (filler.write(block) != block.size())
            return true;
    return false;
}

} // namespace

class tst_ChatFullDisk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void historyShowsAndMessageWaitsForRoom();

private:
    QString disk;
};

void tst_ChatFullDisk::initTestCase()
{
    disk = qEnvironmentVariable(DiskVariable);
    struct statfs status {};
    if (disk.isEmpty() || ::statfs(QFile::encodeName(disk).constData(), &status) != 0 || status.f_type != TMPFS_MAGIC)
        QSKIP("no small file system of the test's own: this machine refuses a mount namespace");
    Corvanta::Testing::LoadDemoDataJson(R"({"latencyMs": 0, "rooms": [{"id": "room-studio", "hash": "studio",
        "public": true}]})");
    AccountService::Instance()->SetAccountInfo(AccountInfoEntity{"user-editor", "editor@corvanta.example", "Demo Editor"});
}

void tst_ChatFullDisk::historyShowsAndMessageWaitsForRoom()
{
    const QString history = QDir(disk).filePath("chat.sqlite");
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::ChatDatabaseFile, history.toStdString());
    for (int i = 0; i < 52; ++i)
        Corvanta::Testing::PostChatMessage(Studio, "u-ada", "Ada", "line " + std::to_string(i));
    const QString filler = QDir(disk).filePath("filler");
    QVERIFY(Fill(filler));

    ChatService chat(Studio, "studio", nullptr, nullptr);
    QCOMPARE(QString::fromStdString(FailureOf(chat.RequestNextPage())), QString());
    QCOMPARE(chat.GetAvailableMessages().size(), size_t(50));
    QCOMPARE(chat.GetPageInfo().totalMessages, 52);
    QCOMPARE(QString::fromStdString(chat.GetHistoryError()), QString());

    QCOMPARE(QString::fromStdString(FailureOf(chat.NewMessage("on a full disk"))),
             QString("The chat history cannot be written: the disk is full"));
    QCOMPARE(NotSent(chat.GetAvailableMessages()), std::vector<std::string>{"on a full disk"});

    QVERIFY(QFile::remove(filler));
    QTRY_COMPARE_WITH_TIMEOUT(NotSent(chat.GetAvailableMessages()), std::vector<std::string>{}, 15000);
    ChatService later(Studio, "studio", nullptr, nullptr);
    QCOMPARE(QString::fromStdString(FailureOf(later.RequestNextPage())), QString());
    QCOMPARE(later.GetPageInfo().totalMessages, 53);
    QCOMPARE(later.GetAvailableMessages().back().content, std::string("on a full disk"));
}

// Runs the test in a mount namespace of its own, with a small file system at a folder of its own, and
// removes the folder afterwards.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet(DiskVariable)) {
        const char *unshare = ::geteuid() == 0 ? "unshare -m" : "unshare -rm";
        const bool mayMount =
            std::system((std::string(unshare) + " sh -c 'mount -t tmpfs tmpfs /tmp' >/dev/null 2>&1").c_str()) == 0;
        char folder[] = "/tmp/corvanta-small-disk-XXXXXX";
        if (mayMount && ::mkdtemp(folder)) {
            ::setenv(DiskVariable, folder, 1);
            const pid_t child = ::fork();
            if (child == 0) {
                static const char mountIt[] = "mount -t tmpfs -o size=512k,mode=0700 tmpfs \"$CORVANTA_SMALL_DISK\" "
                                              "|| exit 127; exec \"$0\" \"$@\"";
                std::vector<char *> arguments{const_cast<char *>("unshare"),
                                              const_cast<char *>(::geteuid() == 0 ? "-m" : "-rm"),
                                              const_cast<char *>("--"), const_cast<char *>("/bin/sh"),
                                              const_cast<char *>("-c"), const_cast<char *>(mountIt)};
                for (int i = 0; i < argc; ++i)
                    arguments.push_back(argv[i]);
                arguments.push_back(nullptr);
                ::execvp("unshare", arguments.data());
                std::perror("unshare");
                std::_Exit(127);
            }
            int status = 0;
            const bool ran = child > 0 && ::waitpid(child, &status, 0) == child;
            ::rmdir(folder);
            // A namespace the machine refuses: the test runs here and says why it cannot.
            if (ran && !(WIFEXITED(status) && WEXITSTATUS(status) == 127))
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        }
        ::setenv(DiskVariable, "", 1);
    }
    QCoreApplication app(argc, argv);
    tst_ChatFullDisk test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chatfulldisk.moc"
