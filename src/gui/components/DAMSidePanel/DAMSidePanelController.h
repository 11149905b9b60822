#pragma once

#include "DAMItemsListModel.h"

#include <Corvanta/Backend/DAMEntities.h>
#include <Corvanta/DAMIntegrationType.h>

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

class DAMSidecarPlaybackManager;
class StreamRoom;
namespace Corvanta {
class DAMIntegrationService;
namespace Backend {
class Exception;
}
}

// The root of the live room's asset-library panel: one of the two providers (Box or Frame.io) with its
// account, signing in through the system browser and out, the browsing of its projects, folders,
// searches, pages and order in the list model, opening a file in the provider's web application,
// and the sidecar streams of library files that this user starts and stops.
class DAMSidePanelController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Corvanta::Backend::IntegrationsAccountState accountState READ GetAccountState NOTIFY AccountStateChanged)
    Q_PROPERTY(bool opened READ GetOpened WRITE SetOpened NOTIFY OpenedChanged)
    Q_PROPERTY(QString email READ GetEmail WRITE SetEmail NOTIFY EmailChanged)
    Q_PROPERTY(QString appName READ GetAppName NOTIFY AppNameChanged)
    Q_PROPERTY(QString logoPath READ GetLogoPath NOTIFY LogoPathChanged)
    Q_PROPERTY(QString appURL READ GetAppURL NOTIFY AppURLChanged)
    Q_PROPERTY(DAMItemsListModel *itemsListModel READ GetItemsListModel CONSTANT)
    Q_PROPERTY(bool isProjectsEnabled READ IsProjectsEnabled NOTIFY IsProjectsEnabledChanged)
    // Read from the room each time: its content streams.
    Q_PROPERTY(int streamsCount READ GetStreamsCount NOTIFY StreamsCountChanged)

public:
    explicit DAMSidePanelController(QQuickItem *parent = nullptr);
    ~DAMSidePanelController() override;

    // Bound once, by the live room's view.
    void SetStreamRoom(std::weak_ptr<StreamRoom> room);
    // Index 0 is the Box service, 1 the Frame.io service; any other index is ignored.
    void SetIntegrationService(std::shared_ptr<Corvanta::DAMIntegrationService> service, int index);

    Corvanta::Backend::IntegrationsAccountState GetAccountState() const { return accountState; }
    bool GetOpened() const { return opened; }
    void SetOpened(bool value);
    QString GetEmail() const { return email; }
    void SetEmail(QString value);
    QString GetAppName() const;
    QString GetLogoPath() const;
    QString GetAppURL() const;
    DAMItemsListModel *GetItemsListModel() const { return itemsListModel.get(); }
    bool IsProjectsEnabled() const;
    int GetStreamsCount() const;

    Q_INVOKABLE void appLogin();
    Q_INVOKABLE void appLogout();
    Q_INVOKABLE void openFolder(QString folderId, QString folderName);
    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void searchFiles(QString fileName);
    Q_INVOKABLE void switchProject(QString projectId);
    Q_INVOKABLE void sortFiles(Corvanta::Backend::PageSortOrder sortOrder, Corvanta::Backend::PageSort sortCriterion);
    Q_INVOKABLE void streamFile(QString fileId);
    Q_INVOKABLE void stopStreamFile(QString fileId);
    Q_INVOKABLE void openInApp(QString fileId);
    // "FrameIO" chooses Frame.io, any other text Box.
    Q_INVOKABLE void setCurrentIntegrationService(QString integrationType);

    static Corvanta::DAMIntegrationType ParseIntegrationType(const QString &integrationType);

signals:
    void OpenedChanged();
    void EmailChanged();
    void AccountStateChanged();
    void AppNameChanged();
    void LogoPathChanged();
    void AppURLChanged();
    void IsProjectsEnabledChanged();
    void StreamsCountChanged();

private:
    void LoadPage(int page);
    void OnAccountStateChanged(Corvanta::Backend::IntegrationsAccountState state);
    void OnDAMSidecarStreamRemoved(std::string fileId);
    void OnOpenedChanged();
    void ReportStreamFailure(const Corvanta::Backend::Exception &failure, const std::string &message);
    std::optional<Corvanta::DAMIntegrationType> CurrentType() const;
    // The sidecar manager of the room while the room lives; null otherwise.
    std::shared_ptr<DAMSidecarPlaybackManager> RoomSidecar() const;

    bool opened = false;
    QString email;
    Corvanta::Backend::IntegrationsAccountState accountState = Corvanta::Backend::IntegrationsAccountState::FetchingInfo;
    std::shared_ptr<DAMItemsListModel> itemsListModel;
    std::weak_ptr<StreamRoom> room;
    std::shared_ptr<Corvanta::DAMIntegrationService> currentService;
    std::shared_ptr<Corvanta::DAMIntegrationService> boxService;
    std::shared_ptr<Corvanta::DAMIntegrationService> frameIOService;
};
