#include "modules/Renderer/SceneStencilUse.h"

#include <QMatrix4x4>
#include <QQuickItem>
#include <QSGClipNode>
#include <QSGNode>
#include <QSGTransformNode>
#include <QtQuick/private/qquickitem_p.h>

namespace {

// A 2D transform that keeps a rectangle's sides along the axes: a scale and a move, with or without a
// quarter turn.
bool KeepsAxes(const QMatrix4x4 &m)
{
    if (!qFuzzyIsNull(m(3, 0)) || !qFuzzyIsNull(m(3, 1)))
        return false;
    const bool straight = qFuzzyIsNull(m(0, 1)) && qFuzzyIsNull(m(1, 0));
    const bool quarterTurn = qFuzzyIsNull(m(0, 0)) && qFuzzyIsNull(m(1, 1));
    return straight || quarterTurn;
}

bool MayUseStencil(const QSGNode *node, bool alongAxes)
{
    for (const QSGNode *child = node->firstChild(); child; child = child->nextSibling()) {
        bool childAlongAxes = alongAxes;
        switch (child->type()) {
        case QSGNode::TransformNodeType:
            childAlongAxes = alongAxes && KeepsAxes(static_cast<const QSGTransformNode *>(child)->matrix());
            break;
        case QSGNode::ClipNodeType:
            if (!alongAxes || !static_cast<const QSGClipNode *>(child)->isRectangular())
                return true;
            break;
        case QSGNode::RenderNodeType:
            return true;
        default:
            break;
        }
        if (MayUseStencil(child, childAlongAxes))
            return true;
    }
    return false;
}

} // namespace

bool SceneMayUseStencil(QQuickItem *content)
{
    const QSGTransformNode *root = content ? QQuickItemPrivate::get(content)->itemNodeInstance : nullptr;
    if (!root)
        return true;
    // The content item's own node is a transform too.
    return MayUseStencil(root, KeepsAxes(root->matrix()));
}
