#pragma once

#include <memory>
#include <string>

class DrawingsShape;

// The records of the local user's drawing history on one stream.
namespace DrawingsAction {

enum Type : int {
    ClearAllType = 0,
    CreateShapeType = 1,
    DeleteShapeType = 2,
};

struct BaseAction {
    virtual ~BaseAction() = default;
    virtual int GetType() const = 0;
};

// The local user cleared their drawing on the stream.
struct ClearAll : BaseAction {
    int GetType() const override { return ClearAllType; }
};

struct CreateShape : BaseAction {
    explicit CreateShape(std::shared_ptr<DrawingsShape> shape) : shape(std::move(shape)) {}
    int GetType() const override { return CreateShapeType; }
    std::shared_ptr<DrawingsShape> shape;
};

struct DeleteShape : BaseAction {
    explicit DeleteShape(std::string controlId) : controlId(std::move(controlId)) {}
    int GetType() const override { return DeleteShapeType; }
    std::string controlId;
};

} // namespace DrawingsAction
