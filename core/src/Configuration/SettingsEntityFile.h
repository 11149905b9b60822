#pragma once

#include <QJsonObject>

#include <optional>
#include <string>

// The saved settings of the stream dialogs as JSON objects: the store keeps the text under its key
// for the empty path, any other path is a file of its own.
namespace Corvanta::Configuration {

// Empty when the store holds nothing or the file is missing or holds no JSON object.
std::optional<QJsonObject> ReadSettingsEntityObject(const std::string &path, const char *storeKey);
bool WriteSettingsEntityObject(const QJsonObject &object, const std::string &path, const char *storeKey);

} // namespace Corvanta::Configuration
