#pragma once

class QQuickItem;

// Whether Qt Quick's renderer may clip a scene with its stencil buffer, read from the scene graph a
// synchronisation left: a clip that is no rectangle, or a rectangle that a transform turns (by other
// than quarter turns), shears or puts in perspective, as the renderer cannot cut it with a scissor;
// and a node that draws itself, which may use the depth-stencil buffer. Transforms are judged one at
// a time: two turns that cancel out still count as turned. A scene not synchronised yet counts as
// needing it.
bool SceneMayUseStencil(QQuickItem *content);
