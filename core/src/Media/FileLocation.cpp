#include "Corvanta/FileStreamSettings.h"

#include <QFileInfo>
#include <QString>

namespace Corvanta {

void FileLocation::Bookmark()
{
    bookmark = QFileInfo(QString::fromStdString(path)).canonicalFilePath().toStdString();
}

} // namespace Corvanta
