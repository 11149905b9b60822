/*
 * Keeps the participant list in step with the room. A StreamsChanged from the ordering handler
 * runs OnStreamsChanged, which detaches the rows it has, walks the ordered streams, puts each into
 * its column through PlaceStreamRow and then deletes the rows left without one. The rows live in
 * three maps keyed by stream id, one per column, so a rebuild can reuse them. The counts come
 * straight from the room's queries and are announced by ParticipantListChanged, apart from the
 * rebuild.
 */
#include "ParticipantListController.h"

#include "ParticipantListItemController.h"
#include "ViewerListItemController.h"
#include "components/DoNotDisturb/WaitingParticipantListController.h"
#include "components/Stream/StreamController.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "room/StreamsOrderingHandler.h"

#include <Corvanta/StreamTypeText.h>

namespace {

// Apple TV, dummy and recording-agent streams watch the room like viewers do.
bool IsWatchingStream(Corvanta::StreamType type)
{
    return type == Corvanta::StreamType::AppleTV || type == Corvanta::StreamType::Dummy
           || type == Corvanta::StreamType::RecordingAgent;
}

// Clears the visual parent of each live row, which is the mark DropUnplacedRows later looks for;
// the QObject parent, and with it ownership, stays. Entries whose row was destroyed elsewhere hold
// a null QPointer and are erased.
template<typename Rows>
void DetachRows(Rows &rows)
{
    for (auto entry = rows.begin(); entry != rows.end();) {
        if (entry->second) {
            entry->second->setParentItem(nullptr);
            ++entry;
        } else {
            entry = rows.erase(entry);
        }
    }
}

// Rows that found no column in this rebuild go, with the tile they own.
template<typename Rows>
void DropUnplacedRows(Rows &rows)
{
    for (auto entry = rows.begin(); entry != rows.end();) {
        if (entry->second && entry->second->parentItem()) {
            ++entry;
            continue;
        }
        // deleteLater spares a row that is still handling an event; the map entry goes at once, so
        // the same id can get a new row in the next rebuild.
        if (entry->second)
            entry->second->deleteLater();
        entry = rows.erase(entry);
    }
}

} // namespace

ParticipantListController::ParticipantListController(QQuickItem *parent) : QQuickItem(parent) {}

ParticipantListController::~ParticipantListController() = default;

void ParticipantListController::InitializeColumns(const std::shared_ptr<StreamRoom> &value)
{
    room = value;
    // The lookups go by object name among the descendants, so the QML tree must be complete before
    // this call; a column not found stays null.
    auto *waitingList = findChild<WaitingParticipantListController *>(QStringLiteral("waitingParticipantListController"));
    publishersColumn = findChild<QQuickItem *>(QStringLiteral("publishersColumn"));
    viewersColumn = findChild<QQuickItem *>(QStringLiteral("viewersColumn"));
    contentStreamsColumn = findChild<QQuickItem *>(QStringLiteral("contentStreamsColumn"));
    if (waitingList)
        waitingList->SetStreamRoom(value);
    if (!value)
        return;
    connect(value.get(), &StreamRoom::ParticipantListChanged, this, &ParticipantListController::ParticipantListChanged);
    connect(value.get(), &StreamRoom::ContentStreamListChanged, this,
            &ParticipantListController::ParticipantListChanged);
    // The counts read 0 until a room is bound, so QML has to read them again now.
    emit ParticipantListChanged();
    emit RoomModeChanged();
}

void ParticipantListController::SetWindow(std::weak_ptr<VulkanWindow> value)
{
    window = std::move(value);
}

void ParticipantListController::SetStreamsOrderingHandler(const std::shared_ptr<StreamsOrderingHandler> &handler)
{
    ordering = handler;
    if (ordering)
        connect(ordering.get(), &StreamsOrderingHandler::StreamsChanged, this,
                &ParticipantListController::OnStreamsChanged);
    // Builds the first rows at once instead of waiting for a change. With a null handler the
    // rebuild returns early and existing rows stay as they are.
    OnStreamsChanged();
}

int ParticipantListController::GetParticipantCount() const
{
    const auto locked = room.lock();
    return locked ? locked->GetStreamQueries().GetParticipantCount() : 0;
}

int ParticipantListController::GetActiveParticipantCount() const
{
    const auto locked = room.lock();
    return locked ? locked->GetStreamQueries().GetPublishingParticipantCount() : 0;
}

int ParticipantListController::GetViewerCount() const
{
    const auto locked = room.lock();
    return locked ? locked->GetStreamQueries().GetNonPublisherStreamCount() : 0;
}

int ParticipantListController::GetContentStreamCount() const
{
    const auto locked = room.lock();
    return locked ? locked->GetStreamQueries().GetContentStreamCount() : 0;
}

// Every row is taken out and put back in the room's order, so each column follows that order;
// only streams without a row yet cost a new QML row.
void ParticipantListController::OnStreamsChanged()
{
    const auto lockedRoom = room.lock();
    const auto lockedWindow = window.lock();
    if (!lockedRoom || !lockedWindow || !ordering)
        return;
    DetachRows(publisherRows);
    DetachRows(contentRows);
    DetachRows(viewerRows);
    // setParentItem appends to the column's children, so walking the streams in order restores the
    // order within each column. An id the room no longer finds places nothing, and its old row
    // falls to DropUnplacedRows.
    for (const auto &entry : ordering->GetOrderedStreams())
        if (const auto stream = lockedRoom->GetStream(entry.id))
            PlaceStreamRow(entry.id, stream, *lockedWindow, *lockedRoom);
    // A participant who stops publishing, for example, gets a row in viewerRows above, while the
    // old one in publisherRows stays detached and is deleted here.
    DropUnplacedRows(publisherRows);
    DropUnplacedRows(contentRows);
    DropUnplacedRows(viewerRows);
}

void ParticipantListController::PlaceStreamRow(const std::string &id, const std::shared_ptr<StreamItem> &stream,
                                               VulkanWindow &lockedWindow, const StreamRoom &lockedRoom)
{
    const auto type = stream->GetStreamType();
    const bool participant = type == Corvanta::StreamType::Participant;
    if ((participant && !stream->IsPublisher()) || IsWatchingStream(type)) {
        // operator[] adds a null entry for a new id. If CreateView fails, the entry stays null, is
        // dropped at the end of the rebuild, and the next rebuild tries again.
        auto &row = viewerRows[id];
        if (!row)
            row = ViewerListItemController::CreateView(lockedWindow.GetQmlEngine(), stream, this);
        if (row)
            row->setParentItem(viewersColumn);
        return;
    }
    auto &rows = participant ? publisherRows : contentRows;
    auto &row = rows[id];
    if (!row) {
        const QString name = participant ? stream->GetName() : ContentRowName(*stream, lockedRoom);
        StreamController *tile = StreamController::CreateView(lockedWindow.GetQmlEngine(), stream, this, nullptr, false,
                                                              viewContext);
        row = ParticipantListItemController::CreateView(
            lockedWindow.GetQmlEngine(),
            participant ? ParticipantListItemController::Participant : ParticipantListItemController::ContentStream,
            tile, name, this);
        if (row && tile)
            tile->setParent(row); // the row owns its tile: both go together
        else if (tile)
            tile->deleteLater();
    }
    // A null column leaves the row without a parent item, so DropUnplacedRows deletes it.
    if (row)
        row->setParentItem(participant ? publishersColumn : contentStreamsColumn);
}

// A content stream reads as its owner's name and its kind ("N - Screen") while the owner is in the room.
QString ParticipantListController::ContentRowName(const StreamItem &stream, const StreamRoom &lockedRoom) const
{
    const std::string owner = stream.GetStreamIdentifier().GetOwnerID();
    for (const auto &other : lockedRoom.GetStreams()) {
        // The type check keeps the owner's other streams, which carry the same owner id, from
        // matching. With no owner found, the stream's own name is used.
        if (other->GetStreamType() == Corvanta::StreamType::Participant
            && other->GetStreamIdentifier().GetOwnerID() == owner)
            return other->GetName() + QStringLiteral(" - ")
                   + QString::fromStdString(Corvanta::StreamTypeToString(stream.GetStreamType()));
    }
    return stream.GetName();
}
