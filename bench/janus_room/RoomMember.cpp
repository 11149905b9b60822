/*
 * Builds a private home folder in which the client can run as a separate user, and presses buttons
 * on its screen. Prepare lays out the folders, the settings and a link to the browser script, then
 * returns an environment that points the client at them. The caller starts the client with that
 * environment, and has to pass the same one to a second start that hands over RoomLink. Click
 * works apart from the home, on whatever screen this process's own DISPLAY names.
 */
#include "RoomMember.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cstdio>

namespace RoomMember {
namespace {

constexpr const char *StudioHash = "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f";
// Goes into the settings as the last address and to the browser script through
// CORVANTA_BENCH_EMAIL, so both name the same member.
constexpr const char *Email = "editor@corvanta.example";
// The stand-in browser, kept beside this benchmark's sources.
constexpr const char *Browser = CORVANTA_SOURCE_DIR "/bench/janus_room/sign-in-browser.sh";

// The settings a user leaves behind (`Configuration`'s file, in the client's configuration folder).
bool WriteSettings(const QString &configFolder)
{
    const QJsonObject settings{{"lastLoggedEmail", Email},
                               // The grid (MainViewerLayout::Grid), as the layout picker keeps it, at its largest.
                               {"Layout.ThumbnailsMode", 1},
                               {"Layout.MaxThumbnailsCount", 25},
                               {"Device.Camera.IsEnabled", false},
                               {"Device.Mic.IsEnabled", false}};
    const QJsonObject document{{"groups", QJsonObject{{"", settings}}}, {"version", 1}};
    QFile file(QDir(configFolder).filePath("Corvanta/configuration.json"));
    // The folder has to exist before the file can be opened, since open creates no directories;
    // the chain stops at the first step that fails.
    return QDir().mkpath(QDir(configFolder).filePath("Corvanta")) && file.open(QIODevice::WriteOnly)
        && file.write(QJsonDocument(document).toJson()) > 0;
}

} // namespace

QString RoomLink()
{
    return QStringLiteral("corvanta://app/rooms/%1").arg(StudioHash);
}

std::optional<Home> Prepare(const QString &folder, const QString &client, const QString &signalingUrl)
{
    Home home;
    home.folder = folder;
    const QDir root(folder);
    const QString bin = root.filePath("bin");
    const QString runtime = root.filePath("run");
    // mkpath also succeeds on a folder that is already there. The runtime folder is closed to
    // everyone but its owner, as the XDG specification demands of XDG_RUNTIME_DIR.
    if (!QDir().mkpath(bin) || !QDir().mkpath(runtime)
        || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        std::printf("         cannot make the member's home in %s\n", qPrintable(folder));
        return std::nullopt;
    }
    if (!WriteSettings(root.filePath(".config"))) {
        std::printf("         cannot write the member's settings in %s\n", qPrintable(folder));
        return std::nullopt;
    }
    // The client opens pages with the first xdg-open on its PATH.
    if (!QFile::link(QString::fromLatin1(Browser), QDir(bin).filePath("xdg-open"))) {
        // Also reached when the folder was prepared before: link does not replace an existing
        // name, so each member needs a fresh folder.
        std::printf("         cannot put the stand-in browser on the member's PATH in %s\n", qPrintable(bin));
        return std::nullopt;
    }
    home.browserLog = root.filePath("browser.log");
    home.environment = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment &environment = home.environment;
    environment.insert("HOME", folder);
    environment.insert("XDG_CONFIG_HOME", root.filePath(".config"));
    environment.insert("XDG_DATA_HOME", root.filePath(".local/share"));
    environment.insert("XDG_CACHE_HOME", root.filePath(".cache"));
    // The client's single-instance socket lives there: the second start finds this member's.
    environment.insert("XDG_RUNTIME_DIR", runtime);
    // The member's bin comes first so that its xdg-open hides the system's; the rest of PATH stays
    // for the other programs.
    environment.insert("PATH", bin + ':' + environment.value("PATH"));
    environment.insert("CORVANTA_SIGNALING_URL", signalingUrl);
    environment.insert("CORVANTA_BENCH_EMAIL", Email);
    environment.insert("CORVANTA_BENCH_CLIENT", client);
    environment.insert("CORVANTA_BENCH_BROWSER_LOG", home.browserLog);
    return home;
}

bool Click(int x, int y)
{
    // Blocks until xdotool ends. A program that cannot start or crashes gives a negative code, so
    // it counts as a failed press too.
    return QProcess::execute("xdotool", {"mousemove", QString::number(x), QString::number(y), "click", "1"}) == 0;
}

} // namespace RoomMember
