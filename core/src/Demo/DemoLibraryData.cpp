/*
 * Reads the asset libraries out of the demo data and turns their JSON into the backend's records.
 * Each lookup starts from a newly fetched section, so a change made through SetIntegration shows
 * in the next call. Missing sections, libraries and fields fall back to empty objects, lists or
 * defaults, which lets the callers chain lookups without checking each level. Folders are stored
 * in one flat list per library, and their order of nesting comes from the ids in each folder's
 * "path".
 */
#include "Demo/DemoLibraryData.h"

#include "Demo/DemoService.h"

#include <QString>

#include <algorithm>

namespace Corvanta::Demo::LibraryData {
namespace {

// FindFolder treats this id like an empty one and looks for the library's own root instead.
constexpr auto BoxRootFolderId = "0";

// Negative, zero or positive as `a` goes before, with or after `b` in ascending order.
int CompareBy(Backend::PageSort criterion, const Backend::DAMItemEntity &a, const Backend::DAMItemEntity &b)
{
    switch (criterion) {
    case Backend::PageSort::Size:
        // Compared rather than subtracted, since a difference of sizes might not fit the int
        // returned.
        return a.sizeBytes < b.sizeBytes ? -1 : a.sizeBytes > b.sizeBytes ? 1 : 0;
    case Backend::PageSort::Date:
        // A comparison of text: it follows time only as long as the stored dates share one format
        // that sorts that way, as ISO 8601 dates in one time zone do.
        return a.modifiedAt.compare(b.modifiedAt);
    // Leaves the switch for the comparison by name, which also serves a number that is no known
    // criterion, since Sort casts whatever the page asks for.
    case Backend::PageSort::Name:
        break;
    }
    return QString::fromStdString(a.name).compare(QString::fromStdString(b.name), Qt::CaseInsensitive);
}

} // namespace

nlohmann::json Section()
{
    auto section = DemoService::Instance().Section("assetLibraries");
    // `value` throws on JSON that is neither an object nor has keys, so anything but an object is
    // replaced here, once for all callers.
    return section.is_object() ? section : nlohmann::json::object();
}

nlohmann::json LibraryOfType(DAMIntegrationType type)
{
    // The default of -1 keeps an entry without a type from passing for the provider numbered 0.
    for (const auto &library : Section().value("libraries", nlohmann::json::array()))
        if (library.value("type", -1) == static_cast<int>(type))
            return library;
    return nlohmann::json::object();
}

Backend::DAMItemEntity Item(const nlohmann::json &item)
{
    Backend::DAMItemEntity entity;
    entity.type = item.value("type", 0);
    entity.id = item.value("id", std::string());
    entity.name = item.value("name", std::string());
    entity.hasThumbnail = item.value("hasThumbnail", false);
    entity.isPlayable = entity.type == 0;
    entity.createdAt = item.value("createdAt", std::string());
    entity.modifiedAt = item.value("modifiedAt", std::string());
    entity.owner = item.value("owner", std::string());
    entity.sizeBytes = item.value("sizeBytes", 0);
    return entity;
}

std::optional<nlohmann::json> FindFolder(const nlohmann::json &library, const std::string &folderId)
{
    const auto folders = library.value("folders", nlohmann::json::array());
    std::string wanted = folderId;
    // With a "rootFolderId" of "r1", both "" and "0" look for the folder "r1". Without one, the
    // first folder that has no folders above it is the root.
    if (wanted.empty() || wanted == BoxRootFolderId) {
        wanted = library.value("rootFolderId", std::string());
        if (wanted.empty())
            for (const auto &folder : folders)
                if (folder.value("path", nlohmann::json::array()).empty())
                    return folder;
    }
    for (const auto &folder : folders)
        if (folder.value("id", std::string()) == wanted)
            return folder;
    return std::nullopt;
}

std::vector<Backend::DAMFolderEntity> PathTo(const nlohmann::json &library, const nlohmann::json &folder)
{
    std::vector<Backend::DAMFolderEntity> path;
    // For a folder "c" whose path is ["a", "b"] the result is a, b, c. An outer id that matches no
    // folder keeps its place with an empty name.
    for (const auto &outerId : folder.value("path", std::vector<std::string>())) {
        Backend::DAMFolderEntity outer;
        outer.id = outerId;
        if (const auto found = FindFolder(library, outerId))
            outer.name = found->value("name", std::string());
        path.push_back(std::move(outer));
    }
    Backend::DAMFolderEntity self;
    self.id = folder.value("id", std::string());
    self.name = folder.value("name", std::string());
    path.push_back(std::move(self));
    return path;
}

std::optional<Backend::DAMItemEntity> FindItem(DAMIntegrationType type, const std::string &id)
{
    // The first item with the id wins, in the order of the stored folders.
    for (const auto &folder : LibraryOfType(type).value("folders", nlohmann::json::array()))
        for (const auto &item : folder.value("items", nlohmann::json::array()))
            if (item.value("id", std::string()) == id)
                return Item(item);
    return std::nullopt;
}

void SetIntegration(DAMIntegrationType type, const std::string &email)
{
    DemoService::Instance().Modify([type, &email](nlohmann::json &data) {
        // The indexing creates the section and the list where they are missing, and the check
        // below turns the new null into an array.
        auto &integrations = data["assetLibraries"]["integrations"];
        if (!integrations.is_array())
            integrations = nlohmann::json::array();
        // All entries of the provider go before one is added, so that it has at most one connected
        // account.
        integrations.erase(std::remove_if(integrations.begin(), integrations.end(),
                                          [type](const nlohmann::json &integration) {
                                              return integration.value("type", -1) == static_cast<int>(type);
                                          }),
                           integrations.end());
        if (!email.empty())
            integrations.push_back({{"email", email}, {"type", static_cast<int>(type)}});
    });
}

void Sort(std::vector<Backend::DAMItemEntity> &items, const Backend::PageSettings &page)
{
    const auto criterion = static_cast<Backend::PageSort>(page.sortCriterion);
    const bool descending = page.sortOrder == static_cast<int32_t>(Backend::PageSortOrder::Descending);
    // The sort is stable: items that compare equal stay in the order of the data, and pages cut
    // from separate calls fit together.
    std::stable_sort(items.begin(), items.end(), [&](const Backend::DAMItemEntity &a, const Backend::DAMItemEntity &b) {
        // The larger type comes first, which puts folders ahead of files (type 0). The page's
        // direction is not applied here, so folders lead in descending order too.
        if (a.type != b.type)
            return a.type > b.type;
        const int order = CompareBy(criterion, a, b);
        // Equal items must yield false in both directions. Negating the ascending result instead
        // would break the strict ordering that std::stable_sort requires.
        return descending ? order > 0 : order < 0;
    });
}

} // namespace Corvanta::Demo::LibraryData
