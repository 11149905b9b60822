import QtQuick

// What a resting room card shows in place of its face: the copy of the face the card drew once,
// texel for device pixel, so that a scrolled frame draws five textured pieces a card instead of its
// picture, edge, texts and icons. The inside, where the copy is opaque, is drawn without blending, so
// nothing beneath it is shaded; the rest, the rounded corners and the smoothed edge, is drawn blended
// in four pieces around it that never overlap it or each other. The pieces' edges lie on device
// pixel boundaries, so each pixel belongs to exactly one piece.
// The card's layer sets `source` and places this item over the face.
Item {
    id: copy

    // The copy, as the layer hands it over.
    property Item source
    // Device pixels of the copy, and where the face's top-left corner lies within the first one.
    property size texels
    property point phase
    property real pixelRatio: 1
    // The part of the face where it is opaque, in the face's coordinates.
    property rect opaqueRect

    // Texel columns and rows of the inside: those whose pixel lies wholly in the opaque part.
    readonly property int insideLeft: Math.max(0, Math.ceil(opaqueRect.x * pixelRatio + phase.x))
    readonly property int insideTop: Math.max(0, Math.ceil(opaqueRect.y * pixelRatio + phase.y))
    readonly property int insideRight: Math.max(insideLeft, Math.min(texels.width,
                                                                     Math.floor((opaqueRect.x + opaqueRect.width) * pixelRatio + phase.x)))
    readonly property int insideBottom: Math.max(insideTop, Math.min(texels.height,
                                                                     Math.floor((opaqueRect.y + opaqueRect.height) * pixelRatio + phase.y)))
    // In texels: the inside first, then the bands above and below it and the strips beside it.
    readonly property var pieces: [
        Qt.rect(insideLeft, insideTop, insideRight - insideLeft, insideBottom - insideTop),
        Qt.rect(0, 0, texels.width, insideTop),
        Qt.rect(0, insideBottom, texels.width, texels.height - insideBottom),
        Qt.rect(0, insideTop, insideLeft, insideBottom - insideTop),
        Qt.rect(insideRight, insideTop, texels.width - insideRight, insideBottom - insideTop)
    ]

    Repeater {
        model: copy.pieces.length

        delegate: ShaderEffect {
            required property int index

            readonly property rect piece: copy.pieces[index]
            readonly property Item source: copy.source
            readonly property vector4d pieceInCopy: Qt.vector4d(piece.x / copy.texels.width, piece.y / copy.texels.height,
                                                                piece.width / copy.texels.width,
                                                                piece.height / copy.texels.height)

            objectName: index === 0 ? "roomCopyInside" : "roomCopyEdge"
            x: (piece.x - copy.phase.x) / copy.pixelRatio
            y: (piece.y - copy.phase.y) / copy.pixelRatio
            width: piece.width / copy.pixelRatio
            height: piece.height / copy.pixelRatio
            visible: piece.width > 0 && piece.height > 0
            blending: index !== 0
            fragmentShader: "shaders/roomcardcopy.frag.qsb"
        }
    }
}
