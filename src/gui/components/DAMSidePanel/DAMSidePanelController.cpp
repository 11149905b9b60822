/*
 * Turns the panel's actions into calls on one list model, the chosen provider's integration
 * service and the room's sidecar playback manager. Two provider services can be held, but one at a
 * time is current, and the account state, the provider's texts and the item requests follow it.
 * The search text and folder id stay in the list model, so paging and sorting repeat whatever was
 * last browsed. SetIntegrationService has to fill a provider's slot before
 * setCurrentIntegrationService can choose it. Sign-in addresses and stream results arrive later
 * and are handed back to the controller's thread.
 */
#include "DAMSidePanelController.h"

#include "assetlibrary/DAMIntegrationService.h"
#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "room/StreamRoom.h"
#include "services/AppToast.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>
#include <Corvanta/PlaybackControlPrivileges.h>

#include <QDesktopServices>
#include <QUrl>

namespace {

constexpr auto DAMSidePanelCategory = "DAM";

// What the panel shows of a provider, and where the provider's web application shows a file.
struct DAMProvider {
    const char *appName;
    const char *appURL;
    const char *logoPath;
    bool projectsEnabled;
    // The encoded file id is appended directly, so the address has to end with a slash.
    const char *filePageAddress;
};

constexpr DAMProvider DAMBoxProvider{"Box", "Box.com", "qrc:/images/box.png", false, "https://app.box.com/file/"};
constexpr DAMProvider DAMFrameIOProvider{"Frame.io", "Frame.io", "qrc:/images/frameIO.png", true,
                                         "https://app.frame.io/player/"};

// Null while no provider is chosen, which the getters turn into empty texts or false. An empty
// optional equals neither enumerator, so it needs no check of its own.
const DAMProvider *DAMProviderOf(std::optional<Corvanta::DAMIntegrationType> type)
{
    if (type == Corvanta::DAMIntegrationType::Box)
        return &DAMBoxProvider;
    if (type == Corvanta::DAMIntegrationType::FrameIO)
        return &DAMFrameIOProvider;
    return nullptr;
}

void DAMOpenInBrowser(const QString &address)
{
    // Tolerant parsing leaves valid percent sequences as they are, so an already encoded file id
    // is not encoded twice.
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

} // namespace

// The list model is made once and never replaced, which the CONSTANT property itemsListModel
// relies on.
DAMSidePanelController::DAMSidePanelController(QQuickItem *parent)
    : QQuickItem(parent), itemsListModel(std::make_shared<DAMItemsListModel>())
{
    connect(this, &DAMSidePanelController::OpenedChanged, this, &DAMSidePanelController::OnOpenedChanged);
}

DAMSidePanelController::~DAMSidePanelController() = default;

void DAMSidePanelController::SetStreamRoom(std::weak_ptr<StreamRoom> value)
{
    // The room is held weakly, so the panel does not keep it alive; each later use locks it again
    // and copes with its absence.
    room = std::move(value);
    const auto locked = room.lock();
    if (!locked)
        return;
    connect(locked.get(), &StreamRoom::ContentStreamListChanged, this, &DAMSidePanelController::StreamsCountChanged);
    if (const auto sidecar = locked->GetServices().GetDAMSidecarPlaybackManager())
        connect(sidecar.get(), &DAMSidecarPlaybackManager::DAMSidecarStreamRemoved, this,
                &DAMSidePanelController::OnDAMSidecarStreamRemoved);
}

void DAMSidePanelController::SetIntegrationService(std::shared_ptr<Corvanta::DAMIntegrationService> service, int index)
{
    std::shared_ptr<Corvanta::DAMIntegrationService> *slot = index == 0 ? &boxService
                                                           : index == 1 ? &frameIOService
                                                                        : nullptr;
    if (!slot)
        return;
    *slot = std::move(service);
    // A null service empties the slot and has nothing to connect.
    if (!*slot)
        return;
    // A report of the provider that is not shown changes nothing.
    const Corvanta::DAMIntegrationService *reporter = slot->get();
    // Both services stay connected whichever one is shown, so a switch needs no rewiring. The
    // lambda holds a raw pointer, used just for the comparison: a shared pointer stored in the
    // service's own connection would keep the service alive.
    connect(reporter, &Corvanta::DAMIntegrationService::AccountStateChanged, this,
            [this, reporter](Corvanta::Backend::IntegrationsAccountState state) {
                if (currentService.get() == reporter)
                    OnAccountStateChanged(state);
            });
}

Corvanta::DAMIntegrationType DAMSidePanelController::ParseIntegrationType(const QString &integrationType)
{
    // The comparison is case-sensitive: "frameio" gives Box.
    return integrationType == QLatin1String("FrameIO") ? Corvanta::DAMIntegrationType::FrameIO
                                                       : Corvanta::DAMIntegrationType::Box;
}

std::optional<Corvanta::DAMIntegrationType> DAMSidePanelController::CurrentType() const
{
    if (!currentService)
        return std::nullopt;
    return currentService->GetIntegrationType();
}

void DAMSidePanelController::setCurrentIntegrationService(QString integrationType)
{
    const auto type = ParseIntegrationType(integrationType);
    // Choosing the current provider again keeps its listing. Before the first choice CurrentType()
    // is empty and differs from both types, so that choice goes through.
    if (CurrentType() == type)
        return;
    const auto &chosen = type == Corvanta::DAMIntegrationType::FrameIO ? frameIOService : boxService;
    // A provider whose slot is still empty leaves the current one in place.
    if (!chosen)
        return;
    currentService = chosen;
    // The model is emptied and given the new service before the account state is applied, because
    // a signed-in account with the panel open loads its projects at once, and that request has to
    // go to the new provider.
    itemsListModel->Reset();
    itemsListModel->SetIntegrationService(currentService);
    // The state is asked for here because reports that came while this provider was not shown were
    // dropped.
    OnAccountStateChanged(currentService->GetAccountState());
    // These texts are worked out from currentService on each read, so their signals have to follow
    // the switch.
    emit AppNameChanged();
    emit LogoPathChanged();
    emit AppURLChanged();
    emit IsProjectsEnabledChanged();
}

void DAMSidePanelController::OnAccountStateChanged(Corvanta::Backend::IntegrationsAccountState state)
{
    if (!currentService)
        return;
    accountState = state;
    const auto account = currentService->GetIntegrationAccount();
    emit AccountStateChanged();
    if (state != Corvanta::Backend::IntegrationsAccountState::LoggedIn)
        return;
    // The account may be absent even in the signed-in state; the e-mail shown then stays as it
    // was.
    if (account)
        SetEmail(QString::fromStdString(account->email));
    // A closed panel requests nothing; OnOpenedChanged catches up at the next opening.
    if (opened)
        itemsListModel->LoadProjects();
}

void DAMSidePanelController::SetOpened(bool value)
{
    if (opened == value)
        return;
    opened = value;
    emit OpenedChanged();
}

void DAMSidePanelController::OnOpenedChanged()
{
    // The first opening of a signed-in provider lists its projects; later ones keep what was browsed.
    // A provider switch leaves an empty path, not a null one: a provider signed in while the panel was
    // closed has browsed nothing either, and would otherwise show its loading state for good.
    if (accountState == Corvanta::Backend::IntegrationsAccountState::LoggedIn && opened
        && itemsListModel->GetItemsCount() == 0 && itemsListModel->GetPath().toList().isEmpty())
        itemsListModel->LoadProjects();
}

void DAMSidePanelController::SetEmail(QString value)
{
    email = std::move(value);
    emit EmailChanged();
}

QString DAMSidePanelController::GetAppName() const
{
    const auto *provider = DAMProviderOf(CurrentType());
    return provider ? QString::fromLatin1(provider->appName) : QString();
}

QString DAMSidePanelController::GetLogoPath() const
{
    const auto *provider = DAMProviderOf(CurrentType());
    return provider ? QString::fromLatin1(provider->logoPath) : QString();
}

QString DAMSidePanelController::GetAppURL() const
{
    const auto *provider = DAMProviderOf(CurrentType());
    return provider ? QString::fromLatin1(provider->appURL) : QString();
}

bool DAMSidePanelController::IsProjectsEnabled() const
{
    const auto *provider = DAMProviderOf(CurrentType());
    return provider && provider->projectsEnabled;
}

int DAMSidePanelController::GetStreamsCount() const
{
    const auto locked = room.lock();
    return locked ? locked->GetStreamQueries().GetContentStreamCount() : 0;
}

void DAMSidePanelController::appLogin()
{
    if (!currentService)
        return;
    // The address arrives asynchronously, and the browser is opened from the controller's thread.
    ThenOnThreadOf(this, currentService->GetAuthorizationURL(),
                   [](const std::string &address) { DAMOpenInBrowser(QString::fromStdString(address)); });
}

void DAMSidePanelController::appLogout()
{
    // accountState is not touched here; it follows the service's AccountStateChanged report.
    if (currentService)
        currentService->SignOut();
}

// A stored search text means the listing is a search; otherwise the listed folder is loaded. With
// "logo" stored and page 2 current, nextPage calls SearchFiles("logo", 3).
void DAMSidePanelController::LoadPage(int page)
{
    const QString searchText = itemsListModel->GetSearchText();
    if (!searchText.isEmpty())
        itemsListModel->SearchFiles(searchText, page);
    else
        itemsListModel->LoadFolder(itemsListModel->GetCurrentFolderId(), page);
}

void DAMSidePanelController::nextPage()
{
    LoadPage(itemsListModel->GetCurrentPage() + 1);
}

void DAMSidePanelController::previousPage()
{
    LoadPage(itemsListModel->GetCurrentPage() - 1);
}

void DAMSidePanelController::openFolder(QString folderId, QString)
{
    // Cleared first, or LoadPage would later page through the old search instead of this folder.
    itemsListModel->SetSearchText({});
    itemsListModel->LoadFolder(folderId, 1);
}

void DAMSidePanelController::searchFiles(QString fileName)
{
    // An empty text is how LoadPage recognises folder browsing, so it cannot stand for a search.
    if (fileName.isEmpty())
        return;
    itemsListModel->SetSearchText(fileName);
    itemsListModel->SearchFiles(fileName, 1);
}

void DAMSidePanelController::switchProject(QString projectId)
{
    itemsListModel->SwitchProject(projectId);
}

void DAMSidePanelController::sortFiles(Corvanta::Backend::PageSortOrder sortOrder, Corvanta::Backend::PageSort sortCriterion)
{
    // Both settings are stored before the reload so that it asks in the new order. The page number
    // is kept: sorting on page 3 requests page 3 again.
    itemsListModel->SetSortOrder(sortOrder);
    itemsListModel->SetSortCriterion(sortCriterion);
    LoadPage(itemsListModel->GetCurrentPage());
}

std::shared_ptr<DAMSidecarPlaybackManager> DAMSidePanelController::RoomSidecar() const
{
    const auto locked = room.lock();
    return locked ? locked->GetServices().GetDAMSidecarPlaybackManager() : nullptr;
}

// The continuations name the controller as their context: they run on its thread, where the list
// model and the main window live, and end with it when a request outlives the panel.
void DAMSidePanelController::streamFile(QString fileId)
{
    const auto sidecar = RoomSidecar();
    if (!sidecar || !currentService)
        return;
    const std::string id = fileId.toStdString();
    // Marked before the request, so the row shows loading at once and stream actions are
    // unavailable on every row. Success turns the mark into streaming; failure removes it.
    itemsListModel->SetFileStreaming(id, true);
    const auto started = sidecar->StartDAMSidecarStream(id, currentService->GetIntegrationType(),
                                                        Corvanta::PlaybackControlPrivileges::AllParticipants);
    ThenOnThreadOf(this, started, [this, id] {
        itemsListModel->SetFileStreaming(id, false);
    }).onFailed(this, [this, id](Corvanta::Backend::Exception failure) {
        ReportStreamFailure(failure, "Failed to start a stream");
        itemsListModel->RemoveStreamingFile(id);
    });
}

void DAMSidePanelController::stopStreamFile(QString fileId)
{
    const auto sidecar = RoomSidecar();
    if (!sidecar)
        return;
    const std::string id = fileId.toStdString();
    itemsListModel->SetFileStreaming(id, true);
    // The manager stops all its sidecar streams, while this continuation drops just the given
    // file's mark; other marks go through OnDAMSidecarStreamRemoved.
    ThenOnThreadOf(this, sidecar->StopAllDAMSidecarStreams(), [this, id] {
        itemsListModel->RemoveStreamingFile(id);
    }).onFailed(this, [this, id](Corvanta::Backend::Exception failure) {
        ReportStreamFailure(failure, "Failed to remove a stream");
        itemsListModel->RemoveStreamingFile(id);
    });
}

void DAMSidePanelController::ReportStreamFailure(const Corvanta::Backend::Exception &failure, const std::string &message)
{
    // The description goes through "%s" so that percent signs in it are not read as format
    // directives. The user sees just the fixed message.
    LOG(Corvanta::Logger::Error, DAMSidePanelCategory, "%s", failure.GetDescription().c_str());
    ShowAppToast(Toast::Type::Error, {}, message);
}

// An id "a/b" is appended as "a%2Fb", so its slash does not start a new path segment.
void DAMSidePanelController::openInApp(QString fileId)
{
    const auto *provider = DAMProviderOf(CurrentType());
    if (!provider)
        return;
    // The id comes from the library: it names one file and cannot lead elsewhere on the provider's site.
    DAMOpenInBrowser(QString::fromLatin1(provider->filePageAddress) + QString::fromLatin1(QUrl::toPercentEncoding(fileId)));
}

// Clears the mark of a stream that ended without stopStreamFile being called for that file.
void DAMSidePanelController::OnDAMSidecarStreamRemoved(std::string fileId)
{
    itemsListModel->RemoveStreamingFile(fileId);
}
