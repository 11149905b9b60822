/*
 * Turns a settings object into compact JSON text and back, choosing on each call between the
 * configuration store and a file by whether the path is empty.
 */
#include "Configuration/SettingsEntityStore.h"

#include "Corvanta/Configuration.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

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
    // Empty or malformed text gives a null document, and a top-level array is refused too, so
    // callers see nothing stored in each case.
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
    // The old file stays in place until commit succeeds, so an early return leaves the earlier
    // settings intact.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    return file.commit();
}

} // namespace Corvanta::Configuration
