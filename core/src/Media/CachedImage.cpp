#include "Corvanta/Image.h"

#include <QSaveFile>

namespace Corvanta::Image {

QImage CreateCachedImage(const QByteArray &bytes, const QString &path)
{
    QImage image;
    image.loadFromData(bytes);
    if (!path.isEmpty()) {
        // Written whole or not at all: a reader never finds half a picture.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            file.commit();
    }
    return image;
}

} // namespace Corvanta::Image
