#include "DrawingsActionEngine.h"

#include "DrawingsAction.h"
#include "DrawingsShape.h"

using namespace DrawingsAction;

DrawingsActionEngine::DrawingsActionEngine() = default;
DrawingsActionEngine::~DrawingsActionEngine() = default;

bool DrawingsActionEngine::IsCreatedInEpoch(const std::string &controlId) const
{
    for (size_t i = epochStart; i < position; ++i)
        if (records[i]->GetType() == CreateShapeType
            && static_cast<const CreateShape &>(*records[i]).shape->GetControlId() == controlId)
            return true;
    return false;
}

bool DrawingsActionEngine::IsDeletedInEpoch(const std::string &controlId) const
{
    for (size_t i = epochStart; i < position; ++i)
        if (records[i]->GetType() == DeleteShapeType
            && static_cast<const DeleteShape &>(*records[i]).controlId == controlId)
            return true;
    return false;
}

bool DrawingsActionEngine::PushAction(std::shared_ptr<BaseAction> action)
{
    const bool couldRedo = CanRedo();
    const bool couldUndo = CanUndo();
    records.resize(position);
    records.push_back(std::move(action));
    position = records.size();
    if (couldRedo != CanRedo())
        emit CanRedoChanged();
    if (couldUndo != CanUndo())
        emit CanUndoChanged();
    return true;
}

bool DrawingsActionEngine::RecordCreateShape(const std::shared_ptr<DrawingsShape> &shape)
{
    if (!shape || IsCreatedInEpoch(shape->GetControlId()))
        return false;
    return PushAction(std::make_shared<CreateShape>(shape));
}

bool DrawingsActionEngine::RecordDeleteShape(const std::string &controlId)
{
    if (!IsCreatedInEpoch(controlId) || IsDeletedInEpoch(controlId))
        return false;
    return PushAction(std::make_shared<DeleteShape>(controlId));
}

bool DrawingsActionEngine::RecordClearAll()
{
    if (position > 0 && records[position - 1]->GetType() == ClearAllType)
        return false;
    PushAction(std::make_shared<ClearAll>());
    epochStart = position;
    return true;
}

bool DrawingsActionEngine::Undo()
{
    if (!CanUndo())
        return false;
    const bool couldRedo = CanRedo();
    --position;
    if (records[position]->GetType() == ClearAllType) {
        epochStart = 0;
        for (size_t i = position; i-- > 0;)
            if (records[i]->GetType() == ClearAllType) {
                epochStart = i;
                break;
            }
    }
    if (couldRedo != CanRedo())
        emit CanRedoChanged();
    if (!CanUndo())
        emit CanUndoChanged();
    return true;
}

bool DrawingsActionEngine::Redo(int &kind)
{
    if (!CanRedo())
        return false;
    const bool couldUndo = CanUndo();
    ++position;
    kind = records[position - 1]->GetType();
    if (kind == ClearAllType)
        epochStart = position - 1;
    if (!CanRedo())
        emit CanRedoChanged();
    if (couldUndo != CanUndo())
        emit CanUndoChanged();
    return true;
}

bool DrawingsActionEngine::Clear()
{
    if (records.empty())
        return false;
    records.clear();
    epochStart = position = 0;
    emit CanUndoChanged();
    emit CanRedoChanged();
    return true;
}

std::vector<std::shared_ptr<DrawingsShape>> DrawingsActionEngine::GetShapes() const
{
    std::vector<std::shared_ptr<DrawingsShape>> shapes;
    for (size_t i = epochStart; i < position; ++i)
        if (records[i]->GetType() == CreateShapeType) {
            const auto &shape = static_cast<const CreateShape &>(*records[i]).shape;
            if (!IsDeletedInEpoch(shape->GetControlId()))
                shapes.push_back(shape);
        }
    return shapes;
}
