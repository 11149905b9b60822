#pragma once

#include <QObject>

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

class DrawingsActionEngine;
class DrawingsShape;

// The drawing canvas of one stream: every participant's shapes by author, in the order they were
// added, and the undo history of the local user's drawing there. Any thread may call it; readers get
// copies, and DrawingsChanged is emitted on the calling thread after the lock is released.
class DrawingsSource : public QObject {
    Q_OBJECT
public:
    DrawingsSource();
    ~DrawingsSource() override;

    // Ignored when a shape of the same controlId is already on the canvas, whoever drew it.
    void AddShape(const std::string &authorId, const std::shared_ptr<DrawingsShape> &shape, bool record = true);
    // Rebuilds the received shape records of a JSON array for the author; a malformed record costs
    // only itself. An empty array, or `replace`, first removes the author's shapes.
    void ApplyShapeRecords(const std::string &authorId, const nlohmann::json &records, bool replace);
    void ClearShapes();
    bool RemoveShapesOf(const std::string &authorId);
    std::vector<std::shared_ptr<DrawingsShape>> GetShapesOf(const std::string &authorId) const;
    std::unordered_set<std::string> GetAuthors() const;
    std::shared_ptr<DrawingsActionEngine> GetActionEngine() const { return actionEngine; }

signals:
    void DrawingsChanged();

private:
    struct Entry {
        std::string authorId;
        std::shared_ptr<DrawingsShape> shape;
    };

    mutable std::mutex mutex;
    std::deque<Entry> entries;
    const std::shared_ptr<DrawingsActionEngine> actionEngine;
};
