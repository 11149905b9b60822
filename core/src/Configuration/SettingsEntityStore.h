#pragma once

#include <QJsonObject>

#include <optional>
#include <string>

namespace Corvanta::Configuration {

// A stream dialog's saved settings as one JSON object: under `storeKey` in the configuration store
// for the empty path, otherwise in the file at `path` (written atomically).
std::optional<QJsonObject> ReadSettingsEntityObject(const std::string &path, const char *storeKey);
bool WriteSettingsEntityObject(const QJsonObject &object, const std::string &path, const char *storeKey);

} // namespace Corvanta::Configuration
