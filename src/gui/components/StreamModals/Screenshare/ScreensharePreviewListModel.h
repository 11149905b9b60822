#pragma once

#include "ScreenshareSourceInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ViewContext;
class QQuickItem;
class ScreensharePreviewItemController;

// The tiles of the screen-share dialog: one per screen and window the core offers, screens first, each
// kind sorted by name, and the one selected source. A refresh asks the core for both kinds at once and
// merges the answer on this object's thread: a source that stays keeps its tile (and its running
// thumbnail), a new one gets a tile, the tile of a vanished one leaves the view. Made with
// std::make_shared; the tiles are its QObject children.
class ScreensharePreviewListModel : public QObject, public std::enable_shared_from_this<ScreensharePreviewListModel> {
    Q_OBJECT
public:
    // One kind's (id, name) pairs of one refresh, sorted by name.
    struct Screens {
        std::vector<std::pair<int, std::string>> sources;
    };
    struct Windows {
        std::vector<std::pair<int, std::string>> sources;
    };

    // One kind's sources in the order the dialog shows them: by name, compared as bytes, so uppercase
    // comes before lowercase and ASCII before the rest; equal names in either order.
    static std::vector<std::pair<int, std::string>> SortByName(std::vector<std::pair<int, std::string>> sources);

    explicit ScreensharePreviewListModel(std::weak_ptr<ViewContext> window);
    ~ScreensharePreviewListModel() override;

    // The item the tiles are shown in; the next merge moves every tile there.
    void SetPreviewsParent(QQuickItem *parent);
    // Starts one refresh; nothing waits for it.
    void LoadSources();
    QList<ScreensharePreviewItemController *> GetPreviews() const { return previews; }
    std::optional<ScreenshareSourceInfo> GetSelectedItem() const { return selection; }
    // Selects the value's source by its id, or nothing.
    void SetSelectedItem(const std::optional<ScreenshareSourceInfo> &item);
    void SelectItem(int sourceId);
    // The merge of one refresh.
    void UpdateSources(const Screens &screens, const Windows &windows);
    bool HasSource(int sourceId) const { return entries.count(sourceId) > 0; }

signals:
    void SelectedItemChanged();
    void PreviewsChanged();

private:
    struct PreviewEntry {
        ScreenshareSourceInfo source;
        ScreensharePreviewItemController *tile = nullptr;
    };

    ScreensharePreviewItemController *MakeTile(const ScreenshareSourceInfo &source);

    std::weak_ptr<ViewContext> window;
    QPointer<QQuickItem> previewsParent;
    std::optional<ScreenshareSourceInfo> selection;
    QList<ScreensharePreviewItemController *> previews;
    std::unordered_map<int, PreviewEntry> entries;
};
