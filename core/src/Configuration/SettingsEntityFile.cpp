/*
 * Reads and writes the single JSON object behind a settings entity, choosing the store entry under
 * storeKey for an empty path and a whole file otherwise.
 */
#include "Configuration/SettingsEntityFile.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/SavedFiles.h"

#include <QFile>
#include <QJsonDocument>

namespace Corvanta::Configuration {

std::optional<QJsonObject> ReadSettingsEntityObject(const std::string &path, const char *storeKey)
{
    QByteArray text;
    if (path.empty()) {
        text = QByteArray::fromStdString(GetPropertyString(storeKey, {}));
    } else {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        text = file.readAll();
    }
    // Empty text, broken JSON and a top-level array all end as no object, so callers get nullopt
    // for absent and for damaged settings alike.
    const auto document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

bool WriteSettingsEntityObject(const QJsonObject &object, const std::string &path, const char *storeKey)
{
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    if (path.empty())
        return SetPropertyString(storeKey, text.toStdString());
    // A file the user chose in the dialog: a document of theirs, not one of the program's own.
    const QString file = QString::fromStdString(path);
    QString error;
    if (SavedFiles::WriteWhole(file, text, &error, SavedFiles::DocumentPermissions))
        return true;
    // Just the file branch reports here; the store branch above hands its result straight to the
    // caller.
    SavedFiles::ReportFailure("Configuration", "The stream settings", file, error);
    return false;
}

} // namespace Corvanta::Configuration
