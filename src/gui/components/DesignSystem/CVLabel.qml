import QtQuick
import QtQuick.Controls
import gui

// The design system's single-line label: white, 14 px, the family and weight of `currentFont`,
// centred and elided. With `hoverTooltip` it shows its full text while the mouse rests on it and the
// text is cut. Labels show names of streams and people, so their text is plain unless a caller asks.
Text {
    id: cvLabel

    // Quick rendering clears faster over the video surfaces; native rendering is for very small text.
    property var customRenderType: Text.QtRendering
    // Kept for the play bars' read-outs; it selects no other face, so their look stays as designed.
    property bool monospace: false
    property bool hoverTooltip: false
    property font currentFont: Fonts.heading_medium_1

    function loadTooltip() {
        tooltipLoader.source = "CVLabelTooltip.qml";
    }

    textFormat: Text.PlainText
    font.family: currentFont.family
    font.weight: currentFont.weight
    font.pixelSize: 14
    color: "white"
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    renderTypeQuality: Text.HighRenderTypeQuality
    renderType: customRenderType

    // The tooltip machinery is loaded on the first change of the flag and never unloaded.
    onHoverTooltipChanged: loadTooltip()
    Component.onCompleted: {
        if (hoverTooltip)
            loadTooltip();
    }

    Loader {
        id: tooltipLoader
    }
}
