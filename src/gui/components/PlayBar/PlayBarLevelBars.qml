import QtQuick

// One level bar per audio channel, channel 0 on top, coloured by where it reaches on the scale (not
// on the bar): the first colour up to 5 sections, the second up to 8, the third beyond.
Column {
    id: root

    property var controller
    // The width of a bar at level 1.
    property real levelWidth
    property real sectionSize
    property color lowColor
    property color middleColor
    property color highColor
    readonly property int channelCount: controller.audioChannelCount
    // The scale's height for the number of channels; the bars may overhang it a little.
    readonly property int contentHeight: channelCount <= 3 ? 15
                                       : channelCount === 4 ? 18
                                       : channelCount === 5 ? 20
                                       : channelCount <= 8 ? 22 : Math.min(2 * channelCount - 3, 23)
    readonly property int itemHeight: channelCount <= 2 ? 4 : channelCount <= 6 ? 3 : channelCount <= 8 ? 2 : 1
    // The levels read once per meter step for all the bars; none while out of sight.
    readonly property var levels: visible ? controller.audioLevels : []

    spacing: channelCount <= 2 ? 3 : channelCount <= 4 ? 2 : 1

    // One bar per channel, made once for the channel count: a level that moves changes a bar's width,
    // never the bars themselves. Hidden (its play bar hidden, a tile that is not shown) a bar follows no
    // level: a bar resized where nothing shows it still changes the window's scene, at the meter's rate
    // for every stream.
    Repeater {
        model: root.channelCount

        Rectangle {
            required property int index
            readonly property real modelData: root.levels[index] ?? 0
            readonly property real positionSize: (root.sectionSize / root.levelWidth) / modelData

            width: Math.max(1, root.levelWidth * modelData)
            height: root.itemHeight
            opacity: modelData === 0 ? 0 : 1
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.lowColor }
                GradientStop { position: 5 * positionSize; color: root.lowColor }
                GradientStop { position: 5.01 * positionSize; color: root.middleColor }
                GradientStop { position: 8 * positionSize; color: root.middleColor }
                GradientStop { position: 8.01 * positionSize; color: root.highColor }
                GradientStop { position: 10 * positionSize; color: root.highColor }
            }
        }
    }
}
