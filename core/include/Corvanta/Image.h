#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Corvanta::Image {

// Decodes the image and, when the path is not empty, stores the bytes there so that QImage reads
// them back later; a null image when the bytes do not decode.
QImage CreateCachedImage(const QByteArray &bytes, const QString &path);

} // namespace Corvanta::Image
