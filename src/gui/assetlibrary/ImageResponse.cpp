#include "ImageResponse.h"

#include <Corvanta/Image.h>

#include <QTimer>

#include <mutex>
#include <utility>

namespace Corvanta {

// The response while it waits for its fetch; empty once it has finished or gone.
struct ImageResponse::Outcome {
    std::mutex mutex;
    ImageResponse *response = nullptr;
};

ImageResponse::ImageResponse(DAMImageFetch fetch, const QString &providerId, const QString &imageId)
    : outcome(std::make_shared<Outcome>())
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
    outcome->response = this;
    // A library that never answers would otherwise keep the request, and its row's picture, open.
    auto *deadline = new QTimer(this);
    deadline->setObjectName(QStringLiteral("thumbnailTimeout"));
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [waiting = outcome] {
        Finish(*waiting,
               {},
               QStringLiteral("time-out: the asset library did not answer within %1 s")
                   .arg(std::chrono::duration_cast<std::chrono::seconds>(FetchTimeout).count()));
    });
    deadline->start(FetchTimeout);
    fetch(imageId.toStdString())
        // Decoded where the fetch ends, on the core's pool; it touches only the shared outcome.
        .then([waiting = outcome, providerId, imageId](const QByteArray &bytes) {
            Finish(*waiting, Image::CreateCachedImage(bytes, GetCachedImagePath(providerId, imageId)), {});
        })
        // A fetch that ends without result or failure would otherwise leave the request open. This
        // handler comes before the failure handler: Qt 6.4's failure handler finishes a cancelled
        // future as if it had succeeded, and a cancellation handler after it never runs.
        .onCanceled([waiting = outcome] { Finish(*waiting, {}, {}); })
        .onFailed([waiting = outcome] { Finish(*waiting, {}, {}); });
}

ImageResponse::~ImageResponse()
{
    std::lock_guard lock(outcome->mutex);
    outcome->response = nullptr;
}

void ImageResponse::Finish(Outcome &outcome, QImage image, QString error)
{
    ImageResponse *response = nullptr;
    {
        std::lock_guard lock(outcome.mutex);
        response = std::exchange(outcome.response, nullptr);
        if (!response)
            return;
        response->image = std::move(image);
        response->error = std::move(error);
    }
    // The engine keeps the response until it has heard this.
    emit response->finished();
}

QQuickTextureFactory *ImageResponse::textureFactory() const
{
    return QQuickTextureFactory::textureFactoryForImage(image);
}

QString ImageResponse::errorString() const
{
    return error;
}

} // namespace Corvanta
