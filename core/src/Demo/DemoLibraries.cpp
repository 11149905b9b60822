/*
 * Answers the client's asset library calls from the demo data, which LibraryData reads and turns
 * into records. Listings follow one path: collect the records, sort them all, then cut out the
 * requested page, so that pages continue one another. A folder, file or thumbnail that is not
 * found ends in the same 404 exception. Signing out is the one call here that goes to LibraryData
 * to change the stored data.
 */
#include "Demo/DemoBackend.h"

#include "Corvanta/Exceptions.h"
#include "Demo/DemoLibraryData.h"
#include "Demo/DemoService.h"
#include "Demo/LibraryAuthorizations.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>

#include <algorithm>

namespace Corvanta::Demo {
namespace {

// Pages count from 1. With 45 records, page 3 and size 20, `first` is 40 and the records 40 to 44
// are returned; a page past the end gives an empty list and no error.
template<typename T>
std::pair<std::vector<T>, Backend::DAMPageEntity> DemoLibraryPage(const std::vector<T> &all, const Backend::PageSettings &page)
{
    // The total counts the records before paging, and the page number and size go back as they
    // were asked for, even where the lines below use corrected ones.
    Backend::DAMPageEntity entity{static_cast<int32_t>(all.size()), page.page, page.pageSize};
    // A page size below 1 counts as 1 and a page below 1 as the first. Both operands are 64-bit,
    // so a large page number times the size does not overflow an int.
    const int64_t size = std::max(page.pageSize, 1);
    const int64_t first = std::max<int64_t>(page.page - 1, 0) * size;
    std::vector<T> items;
    for (int64_t i = first; i < static_cast<int64_t>(all.size()) && i < first + size; ++i)
        items.push_back(all[static_cast<size_t>(i)]);
    return {items, entity};
}

// Marked noreturn because callers dereference their optional right after the check that calls
// this.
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
    // `value` returns a copy that the loop keeps alive, so the temporary section it came from may
    // go.
    for (const auto &integration :
         LibraryData::Section().value("integrations", nlohmann::json::array()))
        info.integrations.push_back({integration.value("email", std::string()),
                                     static_cast<DAMIntegrationType>(integration.value("type", 0))});
    return info;
}

std::vector<Backend::DAMProjectEntity> DemoBackend::GetDAMProjects(DAMIntegrationType type)
{
    DemoService::Instance().Answer("BackendAPIService.GetDAMProjects");
    std::vector<Backend::DAMProjectEntity> projects;
    for (const auto &project : LibraryData::LibraryOfType(type).value("projects", nlohmann::json::array()))
        projects.push_back({project.value("id", std::string()), project.value("name", std::string()),
                            project.value("rootFolderId", std::string())});
    return projects;
}

std::pair<Backend::DAMFolderEntity, Backend::DAMPageEntity>
DemoBackend::GetDAMFolder(DAMIntegrationType type, const std::string &folderId, const Backend::PageSettings &page)
{
    DemoService::Instance().Answer("BackendAPIService.GetDAMFolder");
    const auto library = LibraryData::LibraryOfType(type);
    const auto folder = LibraryData::FindFolder(library, folderId);
    if (!folder)
        DemoLibraryNotFound();
    std::vector<Backend::DAMItemEntity> items;
    for (const auto &item : folder->value("items", nlohmann::json::array()))
        items.push_back(LibraryData::Item(item));
    // Sorting has to come before paging; otherwise each page would be ordered only within itself.
    LibraryData::Sort(items, page);
    auto [shown, entity] = DemoLibraryPage(items, page);
    Backend::DAMFolderEntity result;
    result.id = folder->value("id", std::string());
    result.name = folder->value("name", std::string());
    result.items = std::move(shown);
    result.path = LibraryData::PathTo(library, *folder);
    return {result, entity};
}

std::pair<std::vector<Backend::DAMItemEntity>, Backend::DAMPageEntity>
DemoBackend::FilterDAMFiles(DAMIntegrationType type, const std::string &text, const Backend::PageSettings &page)
{
    DemoService::Instance().Answer("BackendAPIService.FilterDAMFiles");
    // An empty text is contained in every name, so it lists all files of the library.
    const QString wanted = QString::fromStdString(text);
    std::vector<Backend::DAMItemEntity> files;
    // Searches the folders at every level, as the data keeps them in one flat list. Folder entries
    // (a type other than 0) are passed over, and an item without a type counts as a file.
    for (const auto &folder : LibraryData::LibraryOfType(type).value("folders", nlohmann::json::array()))
        for (const auto &item : folder.value("items", nlohmann::json::array()))
            if (item.value("type", 0) == 0 &&
                QString::fromStdString(item.value("name", std::string())).contains(wanted, Qt::CaseInsensitive))
                files.push_back(LibraryData::Item(item));
    LibraryData::Sort(files, page);
    return DemoLibraryPage(files, page);
}

QByteArray DemoBackend::GetDAMImageData(DAMIntegrationType type, const std::string &id)
{
    DemoService::Instance().Answer("BackendAPIService.GetDAMImageData");
    const auto item = LibraryData::FindItem(type, id);
    if (!item || !item->hasThumbnail)
        DemoLibraryNotFound();
    // A thumbnail of its own colour for every file.
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(id), QCryptographicHash::Sha1);
    QImage image(160, 90, QImage::Format_RGB32);
    // The hash bytes are chars, which may be signed; without the casts a byte such as 0xF0 could
    // become -16, which is no valid colour component. The same id gives the same colour every
    // time.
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
    return LibraryAuthorizations::Instance().Begin(type);
}

void DemoBackend::DAMSignOut(DAMIntegrationType type)
{
    DemoService::Instance().Answer("BackendAPIService.DAMSignOut");
    // The empty address removes the provider's entry and adds none in its place.
    LibraryData::SetIntegration(type, {});
}

} // namespace Corvanta::Demo
