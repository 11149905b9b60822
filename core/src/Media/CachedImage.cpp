#include "Corvanta/Image.h"

#include "Corvanta/SavedFiles.h"

namespace Corvanta::Image {

QImage CreateCachedImage(const QByteArray &bytes, const QString &path)
{
    QImage image;
    image.loadFromData(bytes);
    // Written whole or not at all: a reader never finds half a picture. A cache that cannot be
    // written only costs the next fetch; nothing of the user's is lost.
    if (!path.isEmpty())
        SavedFiles::WriteWhole(path, bytes, nullptr, SavedFiles::DocumentPermissions);
    return image;
}

} // namespace Corvanta::Image
