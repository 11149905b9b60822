#include "Demo/DemoBackend.h"

#include "Corvanta/Exceptions.h"
#include "Demo/DemoService.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>

#include <algorithm>

// The asset libraries of the demo data's "assetLibraries" section: {"integrations": [{"email", "type"}],
// "libraries": [{"type", "projects": [{"id", "name", "rootFolderId"}], "folders": [{"id", "name",
// "path", "items": [{"type", "id", "name", "hasThumbnail", "createdAt", "modifiedAt", "owner",
// "sizeBytes"}]}]}]}. The connected accounts are the same for everybody who signs in.
namespace Corvanta::Demo {
namespace {

// Data without the section has no libraries and no connected accounts: a service without them
// answers with empty lists, not with a failure of its own reading.
nlohmann::json DemoAssetLibraries()
{
    auto section = DemoService::Instance().Section("assetLibraries");
    return section.is_object() ? section : nlohmann::json::object();
}

nlohmann::json DemoLibraryOfType(DAMIntegrationType type)
{
    for (const auto &library : DemoAssetLibraries().value("libraries", nlohmann::json::array()))
        if (library.value("type", -1) == static_cast<int>(type))
            return library;
    return nlohmann::json::object();
}

Backend::DAMItemEntity DemoLibraryItem(const nlohmann::json &item)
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

template<typename T>
std::pair<std::vector<T>, Backend::DAMPageEntity> DemoLibraryPage(const std::vector<T> &all, const Backend::PageSettings &page)
{
    Backend::DAMPageEntity entity{static_cast<int32_t>(all.size()), page.page, page.pageSize};
    const int64_t size = std::max(page.pageSize, 1);
    const int64_t first = std::max<int64_t>(page.page - 1, 0) * size;
    std::vector<T> items;
    for (int64_t i = first; i < static_cast<int64_t>(all.size()) && i < first + size; ++i)
        items.push_back(all[static_cast<size_t>(i)]);
    return {items, entity};
}

[[noreturn]] void DemoLibraryNotFound()
{
    throw Backend::Exception("Not found (40404)", "40404", 404);
}

} // namespace

Backend::DAMAccountInfoEntity DemoBackend::GetLibraryAccountInfo(const OptionalAccount &account)
{
    DemoService::Instance().Answer("BackendAPIService.GetAccountInfo");
    if (!account)
        throw Backend::Exception("Not signed in (401)", "401", 401);
    Backend::DAMAccountInfoEntity info;
    for (const auto &integration :
         DemoAssetLibraries().value("integrations", nlohmann::json::array()))
        info.integrations.push_back({integration.value("email", std::string()),
                                     static_cast<DAMIntegrationType>(integration.value("type", 0))});
    return info;
}

std::vector<Backend::DAMProjectEntity> DemoBackend::GetDAMProjects(DAMIntegrationType type)
{
    DemoService::Instance().Answer("BackendAPIService.GetDAMProjects");
    std::vector<Backend::DAMProjectEntity> projects;
    for (const auto &project : DemoLibraryOfType(type).value("projects", nlohmann::json::array()))
        projects.push_back({project.value("id", std::string()), project.value("name", std::string()),
                            project.value("rootFolderId", std::string())});
    return projects;
}

std::pair<Backend::DAMFolderEntity, Backend::DAMPageEntity>
DemoBackend::GetDAMFolder(DAMIntegrationType type, const std::string &folderId, const Backend::PageSettings &page)
{
    DemoService::Instance().Answer("BackendAPIService.GetDAMFolder");
    for (const auto &folder : DemoLibraryOfType(type).value("folders", nlohmann::json::array())) {
        if (folder.value("id", std::string()) != folderId)
            continue;
        std::vector<Backend::DAMItemEntity> items;
        for (const auto &item : folder.value("items", nlohmann::json::array()))
            items.push_back(DemoLibraryItem(item));
        auto [shown, entity] = DemoLibraryPage(items, page);
        Backend::DAMFolderEntity result;
        result.id = folderId;
        result.name = folder.value("name", std::string());
        result.items = std::move(shown);
        result.path = folder.value("path", std::vector<std::string>());
        return {result, entity};
    }
    DemoLibraryNotFound();
}

std::pair<std::vector<Backend::DAMItemEntity>, Backend::DAMPageEntity>
DemoBackend::FilterDAMFiles(DAMIntegrationType type, const std::string &text, const Backend::PageSettings &page)
{
    DemoService::Instance().Answer("BackendAPIService.FilterDAMFiles");
    const QString wanted = QString::fromStdString(text);
    std::vector<Backend::DAMItemEntity> files;
    for (const auto &folder : DemoLibraryOfType(type).value("folders", nlohmann::json::array()))
        for (const auto &item : folder.value("items", nlohmann::json::array()))
            if (item.value("type", 0) == 0 &&
                QString::fromStdString(item.value("name", std::string())).contains(wanted, Qt::CaseInsensitive))
                files.push_back(DemoLibraryItem(item));
    return DemoLibraryPage(files, page);
}

QByteArray DemoBackend::GetDAMImageData(DAMIntegrationType type, const std::string &id)
{
    DemoService::Instance().Answer("BackendAPIService.GetDAMImageData");
    bool known = false;
    for (const auto &folder : DemoLibraryOfType(type).value("folders", nlohmann::json::array()))
        for (const auto &item : folder.value("items", nlohmann::json::array()))
            known = known || (item.value("id", std::string()) == id && item.value("hasThumbnail", false));
    if (!known)
        DemoLibraryNotFound();
    // A thumbnail of its own colour for every file.
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(id), QCryptographicHash::Sha1);
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(QColor(static_cast<uint8_t>(hash[0]), static_cast<uint8_t>(hash[1]), static_cast<uint8_t>(hash[2])));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::string DemoBackend::GetDAMAuthorizationURL(DAMIntegrationType type)
{
    DemoService::Instance().Answer("BackendAPIService.GetDAMAuthorizationURL");
    return DemoAssetLibraries().value("authorizationUrl", std::string()) +
           (type == DAMIntegrationType::FrameIO ? "frameio" : "box");
}

void DemoBackend::DAMSignOut(DAMIntegrationType type)
{
    DemoService::Instance().Answer("BackendAPIService.DAMSignOut");
    DemoService::Instance().Modify([type](nlohmann::json &data) {
        auto &integrations = data["assetLibraries"]["integrations"];
        if (!integrations.is_array())
            return;
        integrations.erase(std::remove_if(integrations.begin(), integrations.end(),
                                          [type](const nlohmann::json &integration) {
                                              return integration.value("type", -1) == static_cast<int>(type);
                                          }),
                           integrations.end());
    });
}

} // namespace Corvanta::Demo
