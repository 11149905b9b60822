#pragma once

#include <Corvanta/DAMIntegrationType.h>

#include <QFuture>
#include <QQuickAsyncImageProvider>

#include <functional>
#include <string>

namespace Corvanta {

using DAMImageFetch = std::function<QFuture<QByteArray>(std::string)>;

// The thumbnails of one asset-library provider for "image://<provider id>/<file id>": from the
// provider's cache folder when the file is there, else fetched through the integration service and
// stored. It never reports an error text: a picture that cannot be had shows nothing.
class DAMImageProvider : public QQuickAsyncImageProvider {
    Q_OBJECT
public:
    DAMImageProvider(const QString &providerId, DAMImageFetch fetch);
    ~DAMImageProvider() override;

    QString GetProviderId() const { return providerId; }
    // Removes the provider's cache folder with everything in it.
    void ClearCache();

    // The requested size is not read: the picture comes at its stored size and the item scales it.
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

private:
    const DAMImageFetch fetch;
    const QString providerId;
};

// "boxImageProvider" for Box, "frameIOImageProvider" for Frame.io, "" for any other value.
std::string GetImageProviderId(DAMIntegrationType type);
// The provider's cache folder, created when missing; "" when it cannot be created.
QString GetImageCacheDirectory(const QString &providerId);
// The cache file of an image: the Base64 form of its id in the provider's folder; "" without a folder.
QString GetCachedImagePath(const QString &providerId, const QString &imageId);

} // namespace Corvanta
