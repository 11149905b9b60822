#pragma once

#include <vulkan/vulkan.h>

#include <QRegion>

#include <vector>

class QQuickItem;

// Where a QML scene's image holds anything (framebuffer pixels), read from its items after a
// synchronisation: the visible items that draw, each over its bounding rectangle, clipped by its
// clipping ancestors. An item that is only a container, a video item (its pictures are layers under
// the scene), and a Rectangle whose fill and border are both transparent, draw nothing; a Rectangle with a transparent fill draws along its border only. What
// cannot be judged (effects, layers, other item types) counts as drawing over its whole rectangle. An
// effect that writes without blending and says it clears the scene (a true `clearsScene` property)
// takes away what was drawn under it, in Qt Quick's order of painting. The pieces handed out are the
// region's bands with those that stand one on another at the same left edge and width joined, so a
// tall edge beside many short items comes as one piece; they cover the region exactly, once.
class SceneDrawnAreas {
public:
    // Past this many pieces the scene counts as drawing everywhere.
    static constexpr int MaxPieces = 96;
    // Antialiased edges and glyphs reach a little past their items.
    static constexpr int Margin = 2;

    // Everywhere: what a scene never read is taken to cover the whole frame.
    SceneDrawnAreas() = default;
    // `scale` turns the scene's coordinates into framebuffer pixels.
    static SceneDrawnAreas Collect(QQuickItem *content, qreal scale);

    bool IsEverywhere() const { return everywhere; }
    const QRegion &GetRegion() const { return region; }
    // The parts of `areas` (disjoint) where the scene holds something, themselves disjoint; `areas`
    // as they are when the scene counts as drawing everywhere.
    std::vector<VkRect2D> Within(const std::vector<VkRect2D> &areas) const;

    bool operator==(const SceneDrawnAreas &other) const
    {
        return everywhere == other.everywhere && region == other.region;
    }

private:
    bool everywhere = true;
    QRegion region;
};
