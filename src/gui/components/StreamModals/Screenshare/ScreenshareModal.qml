import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The "Screenshare" dialog: live thumbnails of every screen and window in a scrolling grid of three
// columns, the video and audio settings below them. Only the tiles whose upper half shows capture.
ScreenshareModalController {
    id: screenshareModalController

    function open() {
        baseStreamModal.open();
    }

    component ModalComboBox: CVStreamComboBox {
        // Half-width boxes also grow, so that a row whose width settles late is still shared equally.
        Layout.fillWidth: true
        textRole: "name"
        valueRole: "value"
        enabledRole: "isEnabled"
    }

    component SwitchLabel: Text {
        font: Fonts.text_medium_2
        color: Colors.text_1
        elide: Text.ElideRight
        Layout.rightMargin: 10
        verticalAlignment: Text.AlignVCenter
    }

    objectName: "screenshareModalController"

    Component.onDestruction: baseStreamModal.close()

    StreamModal {
        id: baseStreamModal

        objectName: "screenshareModal"
        title: qsTr("Screenshare")
        modalContainer: screenshareModalController.parent
        controller: screenshareModalController

        modalBody: ColumnLayout {
            spacing: 12
            implicitWidth: 890
            implicitHeight: 600

            Text {
                text: qsTr("Select a screen or window to share")
                font: Fonts.heading_regular_7
                color: Colors.text_disabled
                horizontalAlignment: Text.AlignLeft
            }

            Flickable {
                id: scrollView

                property var previews: screenshareModalController.previews

                // The part of the grid in view, and which tiles show in it by their upper half.
                function isValid(rect) {
                    return rect.width > 0 && rect.height > 0;
                }

                function intersected(a, b) {
                    const overlapX = Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x);
                    const overlapY = Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y);
                    return overlapX > 0 && overlapY > 0;
                }

                function scrollOffset() {
                    if (scrollBar.size >= 1)
                        return 0;
                    return (1 - scrollBar.size) * scrollView.contentHeight * (scrollBar.position / (1 - scrollBar.size));
                }

                function updateItemsVisibility() {
                    if (!scrollView.previews || scrollView.previews.length === 0)
                        return;
                    const visible = Qt.rect(0, scrollView.scrollOffset(), scrollView.width, scrollView.height);
                    if (!scrollView.isValid(visible))
                        return;
                    for (let i = 0; i < scrollView.previews.length; ++i) {
                        const tile = scrollView.previews[i];
                        tile.isCaptureEnabled = scrollView.intersected(
                                    Qt.rect(tile.x, tile.y, tile.width, tile.height / 2), visible);
                    }
                }

                objectName: "scrollView"
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Layout.preferredHeight: 300
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.rightMargin: 10
                contentWidth: width
                contentHeight: Math.ceil((previews ? previews.length : 0) / gridLayout.columns)
                               * (gridLayout.itemHeight + gridLayout.rowSpacing)

                onPreviewsChanged: gridLayout.updateLayout()
                onContentHeightChanged: gridLayout.updateLayout()
                onWidthChanged: gridLayout.updateLayout()
                onHeightChanged: scrollView.updateItemsVisibility()

                ScrollBar.vertical: CVScrollBar {
                    id: scrollBar

                    objectName: "screenshareScrollBar"
                    policy: ScrollBar.AlwaysOn
                    stepSize: 0.025
                    frame: scrollView
                    isScrollBarNeeded: gridLayout.height < scrollView.contentHeight

                    onPositionChanged: {
                        scrollViewController.verticalOffset = scrollView.scrollOffset();
                        scrollView.updateItemsVisibility();
                    }
                }

                WheelHandler {
                    onWheel: (wheel) => scrollBar.scrollElements(wheel)
                }

                ScrollViewController {
                    id: scrollViewController
                }

                // The tiles are put here by the controller; this item only places them.
                Item {
                    id: gridLayout

                    readonly property int columns: 3
                    readonly property int columnSpacing: 8
                    readonly property int margins: 4
                    readonly property int rowSpacing: 8
                    readonly property real itemWidth: (scrollView.width - 2 * margins - columnSpacing * (columns - 1)) / columns
                    readonly property int itemHeight: 160

                    function updateLayout() {
                        const previews = scrollView.previews;
                        if (!previews || previews.length === 0)
                            return;
                        for (let i = 0; i < previews.length; ++i) {
                            const tile = previews[i];
                            const row = Math.floor(i / columns);
                            const column = i % columns;
                            tile.x = column * (itemWidth + columnSpacing);
                            tile.y = row * (itemHeight + rowSpacing);
                            tile.width = itemWidth;
                            tile.height = itemHeight;
                        }
                        scrollView.updateItemsVisibility();
                    }

                    objectName: "gridLayout"
                }
            }

            RowLayout {
                spacing: 10
                Layout.preferredHeight: 80
                Layout.fillWidth: true

                ModalComboBox {
                    objectName: "resolutionComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Resolution")
                    model: screenshareModalController.resolutionsList
                    currentIndex: indexOfValue(screenshareModalController.resolution)
                    onActivated: (index) => screenshareModalController.resolution = valueAt(index)
                }

                ModalComboBox {
                    objectName: "frameRateComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Frame rate (fps)")
                    displayText: ""
                    model: screenshareModalController.frameRatesList
                    onActivated: (index) => screenshareModalController.frameRate = valueAt(index)

                    TextInput {
                        objectName: "frameRateTextInput"
                        anchors.left: parent.left
                        anchors.leftMargin: 18
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 8
                        font: Fonts.heading_regular_7
                        color: Colors.text_1
                        selectByMouse: true
                        text: screenshareModalController.frameRate
                        onEditingFinished: {
                            const typed = parseFloat(text);
                            screenshareModalController.frameRate = isNaN(typed) ? 60 : typed;
                            text = Qt.binding(() => screenshareModalController.frameRate);
                        }
                    }
                }
            }

            RowLayout {
                spacing: 10
                Layout.preferredHeight: 20
                Layout.fillWidth: true

                CVToggle {
                    objectName: "threadloomToggle"
                    Layout.rightMargin: -10
                    checked: screenshareModalController.enableThreadloom
                    onClicked: screenshareModalController.enableThreadloom = !screenshareModalController.enableThreadloom
                }
                SwitchLabel {
                    text: qsTr("Enable Threadloom GPU acceleration")
                }

                CVToggle {
                    objectName: "wideColorToggle"
                    visible: screenshareModalController.wideColorAvailable
                    enabled: !screenshareModalController.enableHDR
                    Layout.rightMargin: -10
                    checked: screenshareModalController.enableWideColor || screenshareModalController.enableHDR
                    onClicked: screenshareModalController.enableWideColor = !screenshareModalController.enableWideColor
                }
                SwitchLabel {
                    visible: screenshareModalController.wideColorAvailable
                    text: qsTr("Enable wide-gamut color")
                }

                CVToggle {
                    objectName: "hdrToggle"
                    visible: screenshareModalController.hdrAvailable
                    Layout.rightMargin: -10
                    checked: screenshareModalController.enableHDR
                    onClicked: screenshareModalController.enableHDR = !screenshareModalController.enableHDR
                }
                SwitchLabel {
                    visible: screenshareModalController.hdrAvailable
                    text: qsTr("Enable HDR")
                }

                Item {
                    Layout.fillWidth: true
                }
            }

            RowLayout {
                spacing: 10
                Layout.preferredHeight: 80
                Layout.fillWidth: true

                ModalComboBox {
                    objectName: "audioSourceComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Audio source")
                    model: screenshareModalController.audioSources
                    currentIndex: indexOfValue(screenshareModalController.selectedAudioSourceIndex)
                    onActivated: (index) => screenshareModalController.selectedAudioSourceIndex = valueAt(index)
                }

                ModalComboBox {
                    objectName: "audioChannelLayoutComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Audio channel layout")
                    model: screenshareModalController.audioChannelLayoutList
                    currentIndex: indexOfValue(screenshareModalController.audioChannelLayoutSelected)
                    onActivated: (index) => screenshareModalController.audioChannelLayoutSelected = valueAt(index)
                }
            }

            Text {
                objectName: "channelOrderNote"
                visible: screenshareModalController.audioChannelLayoutSelected > 2
                Layout.fillWidth: true
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                wrapMode: Text.Wrap
                color: Colors.text_1
                text: qsTr("Corvanta supports the SMPTE standard for channel order. Please ensure your channel ordering is correct before streaming.")
            }

            RowLayout {
                spacing: 10
                Layout.preferredHeight: 80
                Layout.fillWidth: true

                CVBitrate {
                    objectName: "screenshareBitRate"
                    sliderWidth: 200
                    textBoxWidth: 200
                    textDisplay: qsTr("Max. bit rate (kbps)")
                    minBitRate: screenshareModalController.minBitRate
                    maxBitRate: screenshareModalController.maxBitRate
                    controller: screenshareModalController
                }

                CVToggle {
                    objectName: "enhanceQualityToggle"
                    Layout.leftMargin: 10
                    Layout.rightMargin: -10
                    checked: screenshareModalController.enhanceQuality
                    onClicked: screenshareModalController.enhanceQuality = !screenshareModalController.enhanceQuality
                }
                SwitchLabel {
                    text: qsTr("Enhance video quality")
                    Layout.fillWidth: true
                }
            }
        }
    }
}
