#pragma once

#include <QObject>

#include <memory>
#include <string>
#include <vector>

class DrawingsShape;
namespace DrawingsAction {
struct BaseAction;
}

// The undo and redo history of the local user's drawing on one stream. It never touches the canvas:
// it answers which shapes the user currently has, and the exchange rebuilds the canvas from that.
// No lock: it is used on the GUI thread and, inside AddShape, under the canvas's mutex.
class DrawingsActionEngine : public QObject {
    Q_OBJECT
public:
    DrawingsActionEngine();
    ~DrawingsActionEngine() override;

    bool CanUndo() const { return position > 0; }
    bool CanRedo() const { return position < records.size(); }

    bool RecordCreateShape(const std::shared_ptr<DrawingsShape> &shape);
    bool RecordDeleteShape(const std::string &controlId);
    bool RecordClearAll();
    bool Undo();
    bool Redo(int &kind);
    bool Clear();
    std::vector<std::shared_ptr<DrawingsShape>> GetShapes() const;

signals:
    void CanUndoChanged();
    void CanRedoChanged();

private:
    bool PushAction(std::shared_ptr<DrawingsAction::BaseAction> action);
    bool IsCreatedInEpoch(const std::string &controlId) const;
    bool IsDeletedInEpoch(const std::string &controlId) const;

    std::vector<std::shared_ptr<DrawingsAction::BaseAction>> records;
    size_t epochStart = 0;
    size_t position = 0;
};
