/*
 * Turns typed text into the URL and protocol list handed to FFmpeg, or into nothing. Web addresses
 * are checked as URLs, while file URLs and all other text end in the same local file check.
 */
#include "Media/MediaLocation.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace Corvanta {
namespace {

std::optional<MediaLocation> LocalMediaLocation(const QString &path)
{
    // Only a regular file: opening a FIFO or a device would block or never end.
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists() || !file.isFile() || !file.isReadable())
        return std::nullopt;
    // The explicit prefix keeps a file name containing a colon from being read as a protocol name.
    return MediaLocation{"file:" + file.absoluteFilePath().toStdString(), "file"};
}

} // namespace

std::optional<MediaLocation> MediaLocation::Resolve(const std::string &location)
{
    const QString text = QString::fromStdString(location);
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        // Strict parsing rejects malformed text instead of repairing it.
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty())
            return std::nullopt;
        return MediaLocation{url.toString(QUrl::FullyEncoded).toStdString(), "http,https,tcp,tls"};
    }
    if (text.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        const QUrl url(text, QUrl::StrictMode);
        return url.isValid() && url.isLocalFile() ? LocalMediaLocation(url.toLocalFile()) : std::nullopt;
    }
    // Text with some other scheme is treated as a path, so it resolves only if a readable file has
    // that name.
    return LocalMediaLocation(text);
}

} // namespace Corvanta
