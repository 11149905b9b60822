/*
 * Serves an asset-library provider's pictures to QML and decides where they are cached on disk.
 * Each request becomes an ImageResponse that gets the fetch function, the provider id and the
 * image id. The free functions derive the folder and file from those ids, and ClearCache uses the
 * same folder.
 */
#include "DAMImageProvider.h"

#include "ImageResponse.h"

#include <QDir>
#include <QStandardPaths>

namespace Corvanta {

DAMImageProvider::DAMImageProvider(const QString &providerId, DAMImageFetch fetch)
    : fetch(std::move(fetch)), providerId(providerId)
{
}

DAMImageProvider::~DAMImageProvider() = default;

void DAMImageProvider::ClearCache()
{
    // The lookup creates a missing folder, so it may be made here just to be removed; the next
    // lookup makes it again.
    const QString folder = GetImageCacheDirectory(providerId);
    if (!folder.isEmpty() && QDir(folder).exists())
        QDir(folder).removeRecursively();
}

QQuickImageResponse *DAMImageProvider::requestImageResponse(const QString &id, const QSize &)
{
    return new Corvanta::ImageResponse(fetch, providerId, id);
}

std::string GetImageProviderId(DAMIntegrationType type)
{
    switch (type) {
    case DAMIntegrationType::Box:
        return "boxImageProvider";
    case DAMIntegrationType::FrameIO:
        return "frameIOImageProvider";
    }
    // Reached for a value outside the enum; the empty id then yields no cache folder.
    return {};
}

QString GetImageCacheDirectory(const QString &providerId)
{
    // Without an id the folder would be the whole cache location, and clearing it would wipe it.
    if (providerId.isEmpty())
        return {};
    const QString path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QDir::separator() +
                         providerId + QDir::separator();
    if (QDir(path).exists())
        return path;
    return QDir().mkpath(path) ? path : QString();
}

QString GetCachedImagePath(const QString &providerId, const QString &imageId)
{
    const QString folder = GetImageCacheDirectory(providerId);
    if (folder.isEmpty())
        return {};
    return folder + QString::fromLatin1(imageId.toUtf8().toBase64());
}

} // namespace Corvanta
