/*
 * Lists the folders and files of an asset library page by page, together with the project, path
 * and page counters around them. LoadProjects leads to LoadFolder, which shares its request
 * settings and ShowRows with SearchFiles; each request empties the rows first and fills them when
 * the answer arrives. The integration service must be set before that, as the loads return at once
 * without it. Streaming marks are kept apart from the rows, by file id, so they outlast a change
 * of folder or page.
 */
#include "DAMItemsListModel.h"

#include "assetlibrary/DAMImageProvider.h"
#include "assetlibrary/DAMIntegrationService.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Exceptions.h>

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace {

// The keys are read back by name: LoadFolder takes "rootFolder" and SwitchProject compares "id".
// An empty entity gives a map with the same keys and empty texts.
QVariantMap DAMProjectMap(const Corvanta::Backend::DAMProjectEntity &project)
{
    return {{QStringLiteral("id"), QString::fromStdString(project.id)},
            {QStringLiteral("name"), QString::fromStdString(project.name)},
            {QStringLiteral("rootFolder"), QString::fromStdString(project.rootFolderId)}};
}

// Keeps the order of the folders, on which GetCurrentFolderId relies when it takes the last one.
QVariantList DAMPathList(const std::vector<Corvanta::Backend::DAMFolderEntity> &folders)
{
    QVariantList list;
    for (const auto &folder : folders)
        list.append(QVariantMap{{QStringLiteral("fileId"), QString::fromStdString(folder.id)},
                                {QStringLiteral("name"), QString::fromStdString(folder.name)}});
    return list;
}

// A back end that gives no page size is counted in the pages the model asks for.
int DAMTotalPages(const Corvanta::Backend::DAMPageEntity &entity)
{
    const int pageSize = entity.pageSize > 0 ? entity.pageSize : DAMItemsListModel::PageSize;
    // Rounds up so that a partly filled last page counts: 45 items in pages of 20 give 2.25 and so
    // 3 pages, where integer division would give 2. No items give 0 pages.
    return static_cast<int>(ceilf(static_cast<float>(entity.totalItems) / static_cast<float>(pageSize)));
}

} // namespace

DAMItemsListModel::DAMItemsListModel() = default;

DAMItemsListModel::~DAMItemsListModel() = default;

// Sorting is part of the request, so the service orders the whole listing, not just the rows of
// one page.
Corvanta::Backend::PageSettings DAMItemsListModel::PageRequest(int page) const
{
    return {page, PageSize, static_cast<int32_t>(sortOrder), static_cast<int32_t>(sortCriterion)};
}

void DAMItemsListModel::LoadProjects()
{
    if (!integrationService)
        return;
    // A failure still goes on to LoadFolder, with an empty list and a project of empty texts.
    ThenOnThreadOf(this, integrationService->GetProjects(),
                   [this](const std::vector<Corvanta::Backend::DAMProjectEntity> &projects) { OnProjects(projects); })
        .onFailed(this, [this] {
            SetProjectList(QVariantList());
            SetCurrentProject(DAMProjectMap({}));
            LoadFolder({}, 1);
        });
}

void DAMItemsListModel::OnProjects(const std::vector<Corvanta::Backend::DAMProjectEntity> &projects)
{
    if (!projects.empty()) {
        QVariantList list;
        for (const auto &project : projects)
            list.append(DAMProjectMap(project));
        SetProjectList(list);
        // The first project becomes the current one, and must do so before LoadFolder, which takes
        // the root folder from it.
        SetCurrentProject(DAMProjectMap(projects.front()));
    }
    // Runs for an empty project list too; its answer or failure also ends the loading state that
    // Reset switches on.
    LoadFolder({}, 1);
}

void DAMItemsListModel::LoadFolder(const QString &folderId, int page)
{
    if (!integrationService)
        return;
    // An empty id stands for the root folder of the current project.
    QString id = folderId;
    if (id.isEmpty())
        id = currentProject.toMap().value(QStringLiteral("rootFolder")).toString();
    SetLoadingList(true);
    ClearRows();
    ThenOnThreadOf(
        this, integrationService->GetFolder(PageRequest(page), id.toStdString()),
        [this, page](const std::pair<Corvanta::Backend::DAMFolderEntity, Corvanta::Backend::DAMPageEntity> &answer) {
            // The loading flag falls last, when rows, counters and path already belong to the new
            // folder. `page` is the page asked for, carried along by the lambda.
            ShowRows(answer.first.items, answer.second, page);
            SetPath(DAMPathList(answer.first.path));
            SetLoadingList(false);
        })
        .onFailed(this, [this](Corvanta::Backend::Exception) { SetLoadingList(false); });
}

void DAMItemsListModel::SearchFiles(const QString &text, int page)
{
    if (!integrationService)
        return;
    SetLoadingList(true);
    ClearRows();
    // Unlike LoadFolder, a search leaves the path alone, so it goes on naming the last folder
    // loaded.
    ThenOnThreadOf(
        this, integrationService->FilterFiles(PageRequest(page), text.toStdString()),
        [this, page](
            const std::pair<std::vector<Corvanta::Backend::DAMItemEntity>, Corvanta::Backend::DAMPageEntity> &answer) {
            // Nothing found: the counters go on showing the listing before the search.
            if (!answer.first.empty())
                ShowRows(answer.first, answer.second, page);
            SetLoadingList(false);
        })
        .onFailed(this, [this](Corvanta::Backend::Exception) { SetLoadingList(false); });
}

void DAMItemsListModel::ClearRows()
{
    if (rows.empty())
        return;
    // The last index is inclusive: 20 rows are removed as 0 to 19. An empty list has to return
    // earlier, since its range would end at -1.
    beginRemoveRows({}, 0, static_cast<int>(rows.size()) - 1);
    rows.clear();
    endRemoveRows();
}

// Requests are not matched to answers: when two overlap, the one that arrives last is shown.
void DAMItemsListModel::ShowRows(std::vector<Corvanta::Backend::DAMItemEntity> items,
                                 const Corvanta::Backend::DAMPageEntity &entity, int page)
{
    // The request has emptied the rows already, but the answer to an overlapping one may have
    // filled them since.
    ClearRows();
    if (!items.empty()) {
        // The size is read before the move below, which takes the items out of the vector.
        beginInsertRows({}, 0, static_cast<int>(items.size()) - 1);
        rows = std::move(items);
        endInsertRows();
    }
    SetItemsCount(entity.totalItems);
    SetCurrentPage(page);
    SetTotalPages(DAMTotalPages(entity));
}

// Returns to the state before any project, with the loading flag on until a load ends. The
// service, the sort settings and the streaming marks stay.
void DAMItemsListModel::Reset()
{
    SetItemsCount(0);
    SetTotalPages(0);
    SetCurrentPage(1);
    searchText.clear();
    SetLoadingList(true);
    ClearRows();
    SetProjectList(QVariantList());
    currentProject = QVariant();
    SetPath(QVariantList());
}

// Loads nothing by itself; LoadProjects has to follow.
void DAMItemsListModel::SetIntegrationService(std::shared_ptr<Corvanta::DAMIntegrationService> service)
{
    integrationService = std::move(service);
}

void DAMItemsListModel::SwitchProject(const QString &projectId)
{
    // An id that is not in the list changes nothing. A known one opens the first page of that
    // project's root folder, even if the project is current already.
    for (const QVariant &project : projectList.toList())
        if (project.toMap().value(QStringLiteral("id")).toString() == projectId) {
            SetCurrentProject(project);
            LoadFolder({}, 1);
            return;
        }
}

QString DAMItemsListModel::GetCurrentFolderId() const
{
    const QVariantList folders = path.toList();
    // "0" is the answer while no path is known, as after Reset.
    if (folders.isEmpty())
        return QStringLiteral("0");
    return folders.last().toMap().value(QStringLiteral("fileId")).toString();
}

// Adds the file or updates its entry, so each id is listed once. A listed file is either loading
// or streaming; RemoveStreamingFile ends both.
void DAMItemsListModel::SetFileStreaming(const std::string &fileId, bool loading)
{
    const auto it = std::find_if(streamingFiles.begin(), streamingFiles.end(),
                                 [&](const StreamingFile &file) { return file.fileId == fileId; });
    if (it != streamingFiles.end())
        it->loading = loading;
    else
        streamingFiles.push_back({fileId, loading});
    AnnounceStreamingChange();
}

void DAMItemsListModel::RemoveStreamingFile(const std::string &fileId)
{
    const auto it = std::find_if(streamingFiles.begin(), streamingFiles.end(),
                                 [&](const StreamingFile &file) { return file.fileId == fileId; });
    if (it != streamingFiles.end())
        streamingFiles.erase(it);
    AnnounceStreamingChange();
}

// Every row's streaming roles may change: "streamActionAvailable" is the same for all of them.
void DAMItemsListModel::AnnounceStreamingChange()
{
    if (rows.empty())
        return;
    // Without a list of roles, dataChanged tells the views that any role may have changed.
    emit dataChanged(index(0), index(static_cast<int>(rows.size()) - 1));
}

// The pointer leads into the vector, so it holds only until streamingFiles changes next; null
// means the file is not listed.
const DAMItemsListModel::StreamingFile *DAMItemsListModel::FindStreamingFile(const std::string &fileId) const
{
    for (const auto &file : streamingFiles)
        if (file.fileId == fileId)
            return &file;
    return nullptr;
}

// This setter and those below signal on every call, also when the value stays the same.
void DAMItemsListModel::SetItemsCount(int value)
{
    itemsCount = value;
    emit ItemsCountChanged();
}

void DAMItemsListModel::SetTotalPages(int value)
{
    totalPages = value;
    emit TotalPagesChanged();
}

void DAMItemsListModel::SetCurrentPage(int value)
{
    currentPage = value;
    emit CurrentPageChanged();
}

void DAMItemsListModel::SetLoadingList(bool value)
{
    loadingList = value;
    emit LoadingListChanged();
}

// Only the next request uses the new order; the rows shown are not loaded again. The same goes for
// the sort criterion.
void DAMItemsListModel::SetSortOrder(Corvanta::Backend::PageSortOrder value)
{
    sortOrder = value;
    emit SortOrderChanged();
}

void DAMItemsListModel::SetSortCriterion(Corvanta::Backend::PageSort value)
{
    sortCriterion = value;
    emit SortCriterionChanged();
}

void DAMItemsListModel::SetProjectList(QVariant value)
{
    projectList = std::move(value);
    emit ProjectListChanged();
}

void DAMItemsListModel::SetCurrentProject(QVariant value)
{
    currentProject = std::move(value);
    emit CurrentProjectChanged();
}

void DAMItemsListModel::SetPath(QVariant value)
{
    path = std::move(value);
    emit PathChanged();
}

int DAMItemsListModel::rowCount(const QModelIndex &) const
{
    return static_cast<int>(rows.size());
}

QString DAMItemsListModel::ImageUrl(const Corvanta::Backend::DAMItemEntity &item) const
{
    if (!item.hasThumbnail || !integrationService)
        return {};
    const auto providerId = Corvanta::GetImageProviderId(integrationService->GetIntegrationType());
    return QStringLiteral("image://%1/%2").arg(QString::fromStdString(providerId), QString::fromStdString(item.id));
}

QVariant DAMItemsListModel::data(const QModelIndex &index, int role) const
{
    // The role check makes the cast to Role below valid. It relies on NameRole being the first
    // role and StreamActionAvailableRole the last, so a new role belongs between them.
    if (!index.isValid() || index.row() >= static_cast<int>(rows.size()) || role < NameRole
        || role > StreamActionAvailableRole)
        return {};
    const auto &item = rows[static_cast<size_t>(index.row())];
    const StreamingFile *streaming = FindStreamingFile(item.id);
    switch (static_cast<Role>(role)) {
    case NameRole:
        return QString::fromStdString(item.name);
    case ImageUrlRole:
        return ImageUrl(item);
    case FileIdRole:
        return QString::fromStdString(item.id);
    case ModifiedAtRole:
        return QString::fromStdString(item.modifiedAt);
    case TypeRole:
        return item.type;
    // Excludes StreamLoadingRole: an unlisted file gives false for both, a listed one gives true
    // for exactly one.
    case StreamingRole:
        return streaming && !streaming->loading;
    case StreamLoadingRole:
        return streaming && streaming->loading;
    // Looks at all listed files, not just this row's: while one of them is loading, every row
    // answers false. Files already streaming do not count.
    case StreamActionAvailableRole:
        return std::none_of(streamingFiles.begin(), streamingFiles.end(),
                            [](const StreamingFile &file) { return file.loading; });
    }
    return {};
}

// QML delegates read the roles by these names, so renaming one here breaks the delegates that use
// it.
QHash<int, QByteArray> DAMItemsListModel::roleNames() const
{
    return {{NameRole, "name"},
            {ImageUrlRole, "imageUrl"},
            {FileIdRole, "fileId"},
            {ModifiedAtRole, "modifiedAt"},
            {TypeRole, "type"},
            {StreamingRole, "streaming"},
            {StreamLoadingRole, "streamLoading"},
            {StreamActionAvailableRole, "streamActionAvailable"}};
}
