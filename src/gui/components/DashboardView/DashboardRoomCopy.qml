import QtQuick

// What a resting room card shows in place of its face: the copy of the face the card drew once over
// the grid's backdrop, texel for device pixel, so that a scrolled frame draws one opaque textured
// piece a card instead of its picture, edge, border, texts and icons. The copy is opaque everywhere,
// so it is drawn without blending and nothing beneath it is shaded. Its edges lie on device pixel
// boundaries.
// The card's layer sets `source` and places this item over the face.
Item {
    id: copy

    // The copy, as the layer hands it over.
    property Item source
    // Device pixels of the copy, and where the face's top-left corner lies within the first one.
    property size texels
    property point phase
    property real pixelRatio: 1

    // Qt Quick's own shader draws `source` as it is.
    ShaderEffect {
        readonly property Item source: copy.source

        objectName: "roomCopyInside"
        x: -copy.phase.x / copy.pixelRatio
        y: -copy.phase.y / copy.pixelRatio
        width: copy.texels.width / copy.pixelRatio
        height: copy.texels.height / copy.pixelRatio
        blending: false
    }
}
