#pragma once

#include "DAMImageProvider.h"

#include <QImage>
#include <QQuickImageResponse>

namespace Corvanta {

// One thumbnail request: answered from the cache at once, or when the fetch ends. It emits
// `finished` exactly once, from whichever thread ended the request.
class ImageResponse : public QQuickImageResponse {
public:
    ImageResponse(DAMImageFetch fetch, const QString &providerId, const QString &imageId);
    ~ImageResponse() override;

    QQuickTextureFactory *textureFactory() const override;

private:
    QImage image;
};

} // namespace Corvanta
