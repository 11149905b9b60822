/*
 * Turns the core's listing of screens and windows into an ordered set of tiles with at most one
 * selected source. LoadSources queries both kinds, sorts each, and hands the pair to UpdateSources
 * on the list's own thread, since the containers have no lock. UpdateSources matches sources to
 * tiles by id. Selection runs both ways: SelectItem marks the tiles, and a tile that becomes
 * selected by itself calls back into SelectItem.
 */
#include "ScreensharePreviewListModel.h"

#include "ScreensharePreviewItemController.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/StreamSourceUtils.h>

#include <QFuture>
#include <QQuickItem>

#include <algorithm>

namespace {

using ScreensharePreviewListSources = std::vector<std::pair<int32_t, std::string>>;

// Kind gives both futures a type of their own although they hold the same data; std::get by type
// in LoadSources would not compile with two equal alternatives.
template<typename Kind>
Kind ScreensharePreviewListSorted(const ScreensharePreviewListSources &sources)
{
    return Kind{ScreensharePreviewListModel::SortByName({sources.begin(), sources.end()})};
}

} // namespace

std::vector<std::pair<int, std::string>>
ScreensharePreviewListModel::SortByName(std::vector<std::pair<int, std::string>> sources)
{
    std::sort(sources.begin(), sources.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    return sources;
}

ScreensharePreviewListModel::ScreensharePreviewListModel(std::weak_ptr<ViewContext> window) : window(std::move(window))
{
}

ScreensharePreviewListModel::~ScreensharePreviewListModel() = default;

void ScreensharePreviewListModel::SetPreviewsParent(QQuickItem *parent)
{
    previewsParent = parent;
}

void ScreensharePreviewListModel::LoadSources()
{
    using Corvanta::ScreenshareSource;
    namespace Sources = Corvanta::StreamSourceUtils;
    QFuture<Screens> screens = Sources::GetAvailableScreenshareSources(ScreenshareSource::Screens)
                                   .then(&ScreensharePreviewListSorted<Screens>);
    QFuture<Windows> windows = Sources::GetAvailableScreenshareSources(ScreenshareSource::Windows)
                                   .then(&ScreensharePreviewListSorted<Windows>);
    // Merged on this object's thread; a list that is gone by then takes nothing. The list is made
    // thread-bound, so a last release in the core's thread still destroys it on its own.
    QtFuture::whenAll(screens, windows)
        .then([weak = weak_from_this()](const QList<std::variant<QFuture<Screens>, QFuture<Windows>>> &results) {
            const auto list = weak.lock();
            if (!list || results.size() != 2)
                return;
            // whenAll keeps the order of its arguments, so index 0 is the screens. Swapping the
            // arguments alone would make std::get throw.
            auto screensDone = std::get<QFuture<Screens>>(results[0]);
            auto windowsDone = std::get<QFuture<Windows>>(results[1]);
            // A failed or cancelled query of either kind drops the whole refresh.
            if (screensDone.isCanceled() || windowsDone.isCanceled() || screensDone.resultCount() == 0
                || windowsDone.resultCount() == 0)
                return;
            Screens screensCopy;
            Windows windowsCopy;
            // result() rethrows an exception stored by the query. Returning here leaves the
            // previous tiles and selection in place.
            try {
                screensCopy = screensDone.result();
                windowsCopy = windowsDone.result();
            } catch (...) {
                return;
            }
            // Captured weakly again, since the list can be destroyed between this hand-off and the
            // moment it runs.
            RunOnThreadOf(list.get(), [weak = std::weak_ptr(list), screensCopy, windowsCopy] {
                if (const auto merged = weak.lock())
                    merged->UpdateSources(screensCopy, windowsCopy);
            });
        });
}

void ScreensharePreviewListModel::SetSelectedItem(const std::optional<ScreenshareSourceInfo> &item)
{
    SelectItem(item ? item->id : -1);
}

void ScreensharePreviewListModel::SelectItem(int sourceId)
{
    // With nothing selected this check does not hold, even for -1, so a refresh without a
    // selection still emits SelectedItemChanged.
    if (selection && selection->id == sourceId)
        return;
    // Cleared first, so an id that no entry has ends with no selection and all entries unmarked.
    selection.reset();
    for (const auto &[id, entry] : entries) {
        if (entry.source.id == sourceId)
            selection = entry.source;
        // Marking a tile emits its signal, which calls SelectItem again with the same id. The
        // selection is already stored by then, so the inner call returns at once; setting it after
        // this line would recurse.
        entry.tile->SetIsSelected(entry.source.id == sourceId);
    }
    emit SelectedItemChanged();
}

ScreensharePreviewItemController *ScreensharePreviewListModel::MakeTile(const ScreenshareSourceInfo &source)
{
    // A source whose tile cannot be made gets no entry, so the next refresh tries it again.
    auto *tile = ScreensharePreviewItemController::Create(window, source, this, previewsParent);
    if (!tile)
        return nullptr;
    const int id = tile->GetSourceID();
    connect(tile, &ScreensharePreviewItemController::IsSelectedChanged, this, [this, id](bool selected) {
        // Only true counts. When the choice moves from source 3 to source 5, tile 3 reports false,
        // and acting on that would disturb the selection being made.
        if (selected)
            SelectItem(id);
    });
    return tile;
}

void ScreensharePreviewListModel::UpdateSources(const Screens &screens, const Windows &windows)
{
    std::vector<ScreenshareSourceInfo> sources;
    sources.reserve(screens.sources.size() + windows.sources.size());
    for (const auto &[id, name] : screens.sources)
        sources.push_back({id, name, false});
    for (const auto &[id, name] : windows.sources)
        sources.push_back({id, name, true});

    std::unordered_map<int, PreviewEntry> kept;
    std::optional<ScreenshareSourceInfo> keptSelection;
    // Rebuilt from the sorted sources, because the entries map has no order of its own.
    previews.clear();
    for (const auto &source : sources) {
        const auto known = entries.find(source.id);
        // A source that stays keeps its tile as it is, its first name included.
        ScreensharePreviewItemController *tile = known != entries.end() ? known->second.tile : MakeTile(source);
        if (tile) {
            tile->setParentItem(previewsParent);
            previews.append(tile);
            // The entry takes the newly listed name while a reused tile goes on showing its first
            // one.
            kept[source.id] = PreviewEntry{source, tile};
        }
        if (selection && selection->id == source.id)
            keptSelection = source;
    }
    // A vanished source's tile leaves the view but lives on, as a child of the list, until the list goes.
    for (const auto &[id, entry] : entries)
        if (!kept.count(entry.tile->GetSourceID()))
            entry.tile->setParentItem(nullptr);
    // Must precede the selection step, which walks entries to mark tiles. If the selected source
    // vanished, keptSelection is empty and the call clears the marks of those that remain.
    entries = std::move(kept);
    SetSelectedItem(keptSelection);
    // Sent last, so a reader finds previews, entries and selection in agreement.
    emit PreviewsChanged();
}
