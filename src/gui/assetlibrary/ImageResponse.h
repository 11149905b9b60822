#pragma once

#include "DAMImageProvider.h"

#include <QImage>
#include <QQuickImageResponse>

#include <chrono>
#include <memory>

namespace Corvanta {

// One thumbnail request: answered from the cache at once, or when the fetch ends, or with a time-out
// when the asset library has not answered within FetchTimeout (its timer is the child
// "thumbnailTimeout"). It emits `finished` exactly once, from whichever thread ended the request.
class ImageResponse : public QQuickImageResponse {
public:
    ImageResponse(DAMImageFetch fetch, const QString &providerId, const QString &imageId);
    ~ImageResponse() override;

    static constexpr std::chrono::milliseconds FetchTimeout{15000};

    QQuickTextureFactory *textureFactory() const override;
    // Empty unless the request timed out: a picture that cannot be had shows nothing.
    QString errorString() const override;

private:
    struct Outcome;
    static void Finish(Outcome &outcome, QImage image, QString error);

    QImage image;
    QString error;
    // Shared with the fetch's continuation, which may come after the time-out.
    std::shared_ptr<Outcome> outcome;
};

} // namespace Corvanta
