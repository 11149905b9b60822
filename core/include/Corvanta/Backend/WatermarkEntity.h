#pragma once

#include <QDateTime>

#include <string>

namespace Corvanta::Backend {

// A forensic watermark the service issues to one viewer of a room.
struct WatermarkEntity {
    std::string id;
    // A complete data URL ("data:…"), or the base64 text of the image's bytes.
    std::string imageData;
    // The image's media type, for building a data URL from base64 text.
    std::string mediaType;
    // When the image is to be replaced by a fresh one.
    QDateTime expiresAt;
};

} // namespace Corvanta::Backend
