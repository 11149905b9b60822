#pragma once

#include "Corvanta/Backend/DAMEntities.h"
#include "Corvanta/DAMIntegrationType.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// The asset libraries of the demo data's "assetLibraries" section: {"integrations": [{"email", "type"}],
// "libraries": [{"type", "accountEmail", "rootFolderId", "projects": [{"id", "name", "rootFolderId"}],
// "folders": [{"id", "name", "path", "items": [{"type", "id", "name", "hasThumbnail", "createdAt",
// "modifiedAt", "owner", "sizeBytes"}]}]}]}. A folder's "path" names the ids of the folders above it,
// the outermost first. The connected accounts are the same for everybody who signs in.
namespace Corvanta::Demo::LibraryData {

// The section; an empty object when the data has none.
nlohmann::json Section();
// The library of that provider; an empty object when the data has none.
nlohmann::json LibraryOfType(DAMIntegrationType type);
Backend::DAMItemEntity Item(const nlohmann::json &item);
// The folder of that id; the library's root for an empty id and for "0", which is what a provider
// without projects is asked for. None when there is no such folder.
std::optional<nlohmann::json> FindFolder(const nlohmann::json &library, const std::string &folderId);
// The folders from the outermost down to `folder`, itself last.
std::vector<Backend::DAMFolderEntity> PathTo(const nlohmann::json &library, const nlohmann::json &folder);
// The record of an item anywhere in the library of that provider.
std::optional<Backend::DAMItemEntity> FindItem(DAMIntegrationType type, const std::string &id);
// Records `email` as the connected account of that provider in place of any before; an empty one
// disconnects the provider.
void SetIntegration(DAMIntegrationType type, const std::string &email);
// Folders first, then files, each in the page's order and by its criterion.
void Sort(std::vector<Backend::DAMItemEntity> &items, const Backend::PageSettings &page);

} // namespace Corvanta::Demo::LibraryData
