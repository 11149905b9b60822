#pragma once

#include <Corvanta/Backend/DAMEntities.h>

#include <QAbstractListModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvanta {
class DAMIntegrationService;
}

// One page of the items of the asset-library folder or search that the side panel shows, with its
// counters, sort settings, folder path, the account's projects and the files this user streams. It
// asks the back end only through the provider's integration service; its answers are applied on the
// model's thread and dropped once the model has gone. Its only trace of a failed request is
// `loadingList` turning false.
class DAMItemsListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int itemsCount READ GetItemsCount WRITE SetItemsCount NOTIFY ItemsCountChanged)
    Q_PROPERTY(int totalPages READ GetTotalPages WRITE SetTotalPages NOTIFY TotalPagesChanged)
    Q_PROPERTY(int currentPage READ GetCurrentPage WRITE SetCurrentPage NOTIFY CurrentPageChanged)
    Q_PROPERTY(bool loadingList READ GetLoadingList WRITE SetLoadingList NOTIFY LoadingListChanged)
    Q_PROPERTY(Corvanta::Backend::PageSortOrder sortOrder READ GetSortOrder WRITE SetSortOrder NOTIFY SortOrderChanged)
    Q_PROPERTY(Corvanta::Backend::PageSort sortCriterion READ GetSortCriterion WRITE SetSortCriterion NOTIFY
                   SortCriterionChanged)
    Q_PROPERTY(QVariant path READ GetPath NOTIFY PathChanged)
    Q_PROPERTY(QVariant projectList READ GetProjectList NOTIFY ProjectListChanged)
    Q_PROPERTY(QVariant currentProject READ GetCurrentProject NOTIFY CurrentProjectChanged)

public:
    enum Role {
        // The item's name.
        NameRole = Qt::UserRole + 1,
        // "image://<provider id>/<item id>", or "" for an item without a thumbnail.
        ImageUrlRole,
        // The item's id.
        FileIdRole,
        // The modification time as the back end wrote it (ISO 8601).
        ModifiedAtRole,
        // 0 file, 1 folder.
        TypeRole,
        // This user streams the file.
        StreamingRole,
        // A start or stop of the file's stream is under way.
        StreamLoadingRole,
        // No start or stop of any stream is under way: the same for every row.
        StreamActionAvailableRole,
    };

    static constexpr int PageSize = 8;

    DAMItemsListModel();
    ~DAMItemsListModel() override;

    // Asks for the projects; the answer selects the first one and lists its root folder.
    void LoadProjects();
    // One page of a folder; an empty id is the current project's root folder.
    void LoadFolder(const QString &folderId, int page);
    void SearchFiles(const QString &text, int page);
    // Back to the empty listing, waiting for its first answer; sort settings and streaming marks stay.
    void Reset();
    void SetIntegrationService(std::shared_ptr<Corvanta::DAMIntegrationService> service);
    // Lists the root folder of the listed project of that id; an id not listed changes nothing.
    void SwitchProject(const QString &projectId);
    QString GetSearchText() const { return searchText; }
    void SetSearchText(const QString &text) { searchText = text; }
    // The listed folder's id; "0" while no folder has been listed.
    QString GetCurrentFolderId() const;
    // Loading true: a start or stop is under way; false: the file streams.
    void SetFileStreaming(const std::string &fileId, bool loading);
    void RemoveStreamingFile(const std::string &fileId);

    int GetItemsCount() const { return itemsCount; }
    void SetItemsCount(int value);
    int GetTotalPages() const { return totalPages; }
    void SetTotalPages(int value);
    int GetCurrentPage() const { return currentPage; }
    void SetCurrentPage(int value);
    bool GetLoadingList() const { return loadingList; }
    void SetLoadingList(bool value);
    Corvanta::Backend::PageSortOrder GetSortOrder() const { return sortOrder; }
    void SetSortOrder(Corvanta::Backend::PageSortOrder value);
    Corvanta::Backend::PageSort GetSortCriterion() const { return sortCriterion; }
    void SetSortCriterion(Corvanta::Backend::PageSort value);
    QVariant GetPath() const { return path; }
    QVariant GetProjectList() const { return projectList; }
    QVariant GetCurrentProject() const { return currentProject; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void ItemsCountChanged();
    void TotalPagesChanged();
    void LoadingListChanged();
    void SortOrderChanged();
    void SortCriterionChanged();
    void CurrentPageChanged();
    void PathChanged();
    void ProjectListChanged();
    void CurrentProjectChanged();

private:
    struct StreamingFile {
        std::string fileId;
        bool loading = false;
    };

    Corvanta::Backend::PageSettings PageRequest(int page) const;
    void ClearRows();
    void ShowRows(std::vector<Corvanta::Backend::DAMItemEntity> items, const Corvanta::Backend::DAMPageEntity &entity,
                  int page);
    void OnProjects(const std::vector<Corvanta::Backend::DAMProjectEntity> &projects);
    void SetProjectList(QVariant value);
    void SetCurrentProject(QVariant value);
    void SetPath(QVariant value);
    void AnnounceStreamingChange();
    const StreamingFile *FindStreamingFile(const std::string &fileId) const;
    QString ImageUrl(const Corvanta::Backend::DAMItemEntity &item) const;

    int itemsCount = 0;
    int totalPages = 0;
    int currentPage = 1;
    QString searchText;
    Corvanta::Backend::PageSortOrder sortOrder = Corvanta::Backend::PageSortOrder::Ascending;
    Corvanta::Backend::PageSort sortCriterion = Corvanta::Backend::PageSort::Name;
    bool loadingList = true;
    std::shared_ptr<Corvanta::DAMIntegrationService> integrationService;
    std::vector<Corvanta::Backend::DAMItemEntity> rows;
    QVariant projectList;
    QVariant currentProject;
    QVariant path;
    std::vector<StreamingFile> streamingFiles;
};
