// Feeds arbitrary text to the deep-link parser, as a pasted link or a start argument would reach
// it, and checks what a recognised link promises; the halves of the input also go into the links
// built from outside values, which must keep their shape whatever the values hold.
#include "services/DeepLink.h"

#include "Corvanta/Logger.h"

#include <QGuiApplication>
#include <QUrlQuery>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

void CheckLink(const std::optional<DeepLink> &link)
{
    if (!link)
        return;
    Check(link->type != DeepLink::Type::None);
    // Only the service's own links are links, in the form they were given and in their web form.
    Check(IsServiceLink(link->url));
    if (link->type == DeepLink::Type::Room)
        Check(IsValidUuid(QString::fromStdString(link->roomId)));
    if (link->type == DeepLink::Type::AcceptSpecialInvite)
        Check(IsValidUuid(QString::fromStdString(link->inviteRoomId)) && !link->code.empty());
}

// A value from outside stays one path segment of the link, and the query holds only the start time.
void CheckRecordingLink(const std::string &roomHash, const std::string &recordingId)
{
    const QUrl link = BuildRecordingLink(roomHash, recordingId, 42);
    const QStringList segments = link.path(QUrl::FullyEncoded).split('/');
    Check(segments.size() == 5);
    Check(QUrl::fromPercentEncoding(segments[2].toLatin1()) == QString::fromStdString(roomHash));
    Check(QUrl::fromPercentEncoding(segments[4].toLatin1()) == QString::fromStdString(recordingId));
    Check(QUrlQuery(link).queryItems() == QList<std::pair<QString, QString>>{{"startTime", "42"}});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    Corvanta::Logger::SetConsoleLogLevel(0);
    Corvanta::Logger::SetFileLogLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    CheckLink(ParseDeepLink(text));
    const QUrl given = QUrl::fromEncoded(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)));
    const auto link = ParseDeepLink(given);
    CheckLink(link);
    Check(!link || IsServiceLink(given));

    const size_t half = size / 2;
    CheckRecordingLink(text.substr(0, half), text.substr(half));
    return 0;
}
