#include "ImageResponse.h"

#include <Corvanta/Image.h>

namespace Corvanta {

ImageResponse::ImageResponse(DAMImageFetch fetch, const QString &providerId, const QString &imageId)
{
    const QImage cached(GetCachedImagePath(providerId, imageId));
    if (!cached.isNull()) {
        image = cached;
        emit finished();
        return;
    }
    if (imageId.isEmpty()) {
        emit finished();
        return;
    }
    // The engine keeps the response until it has finished, so the plain pointer stays good. The image
    // is decoded where the fetch ends, on the core's pool, and touches nothing but this response.
    fetch(imageId.toStdString())
        .then([this, providerId, imageId](const QByteArray &bytes) {
            image = Image::CreateCachedImage(bytes, GetCachedImagePath(providerId, imageId));
            emit finished();
        })
        // A fetch that ends without result or failure would otherwise leave the request open. This
        // handler comes before the failure handler: Qt 6.4's failure handler finishes a cancelled
        // future as if it had succeeded, and a cancellation handler after it never runs.
        .onCanceled([this] { emit finished(); })
        .onFailed([this] { emit finished(); });
}

ImageResponse::~ImageResponse() = default;

QQuickTextureFactory *ImageResponse::textureFactory() const
{
    return QQuickTextureFactory::textureFactoryForImage(image);
}

} // namespace Corvanta
