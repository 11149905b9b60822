import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The app-integrations window's view: the application's name, the room, what is published with the
// start button (the window alone, with a capture card, or followed by an NDI source) and its settings.
AppIntegrationsController {
    id: controller

    enum AppIntegrationType { DavinciResolve, AutodeskFlame }

    readonly property bool screenshareSelected: controller.selectedStreamType === Stream.StreamType.Screenshare
    readonly property bool deckLinkSelected: controller.selectedStreamType === Stream.StreamType.DeckLink
    readonly property bool ndiSelected: controller.selectedStreamType === Stream.StreamType.NDI
    readonly property font labelHeaderTextFont: Fonts.small_medium
    readonly property font labelFooterTextFont: Fonts.title_medium_1
    readonly property bool isResolve: controller.integrationType === AppIntegrationsModal.AppIntegrationType.DavinciResolve
    readonly property bool isFlame: controller.integrationType === AppIntegrationsModal.AppIntegrationType.AutodeskFlame
    readonly property bool streamActive: controller.isCapturingScreenShare
                                         || (controller.deckLinkSelected && controller.isCapturingDeckLink)
                                         || (controller.ndiSelected && controller.isCapturingNDI)

    // A column of the settings summary, and one of its entries: each of a fixed width, so that the
    // entries' lengths, which follow their column's width, never move the column that lays them out.
    readonly property int summaryColumnWidth: 140

    component SummaryColumn: ColumnLayout {
        spacing: 10
        Layout.preferredWidth: controller.summaryColumnWidth
        Layout.maximumWidth: controller.summaryColumnWidth
        Layout.alignment: Qt.AlignTop
    }

    component SummaryEntry: CVInactiveText {
        type: CVInactiveText.Type.ValueText
        headerTextFont: controller.labelHeaderTextFont
        footerTextFont: controller.labelFooterTextFont
        maxLength: controller.summaryColumnWidth - Layout.leftMargin - Layout.rightMargin
    }

    objectName: "integrationsController"
    width: integrationsModal.width
    height: integrationsModal.height

    Rectangle {
        id: integrationsModal

        objectName: "integrationsModal"
        color: Colors.transparent
        width: 540
        height: deckLinkSettings.visible ? 700 : 331

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                Layout.alignment: Qt.AlignTop
                color: Colors.background_dark_100

                Rectangle {
                    id: minimizeButton

                    objectName: "minimizeButton"
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: 90
                    border.width: 1
                    border.color: minimizeArea.containsMouse ? "#74CD72" : Colors.background_light_60
                    color: minimizeArea.containsMouse ? "#388E3C" : "transparent"

                    MouseArea {
                        id: minimizeArea

                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: controller.minimizeWindow()
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 25
                Layout.topMargin: 16
                spacing: 10

                CVIcon {
                    Layout.leftMargin: 15
                    Layout.preferredWidth: 113
                    Layout.preferredHeight: 24
                    source: IconSources.filled.corvanta_logo
                }

                Item { Layout.fillWidth: true }

                CVChip {
                    id: integrationNameChip

                    objectName: "integrationNameChip"
                    chipType: CVChip.ChipType.PanelInfo
                    borderColor: Colors.text_1
                    chipFont: Fonts.small_medium
                    chipBackgroundColor: Colors.transparent
                    chipText: controller.isResolve ? "DAVINCI RESOLVE" : controller.isFlame ? "AUTODESK FLAME" : "UNKNOWN"
                    chipIcon: controller.isResolve ? IconSources.filled.davinci
                                                   : controller.isFlame ? IconSources.filled.flame : ""
                    showIcon: controller.isResolve || controller.isFlame
                }

                Item { Layout.fillWidth: true }

                CVIcon {
                    Layout.rightMargin: 30
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    size: 18
                    source: IconSources.outline.info_question_mark
                    colorize: true
                    color: Colors.text_1

                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: controller.openArticlePage()
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 25
                Layout.topMargin: 12
                spacing: 10

                CVLabel {
                    id: roomNameLabel

                    objectName: "roomNameLabel"
                    Layout.leftMargin: 10
                    Layout.maximumWidth: integrationsModal.width - 120
                    text: controller.roomName
                    color: Colors.text_1
                    currentFont: Fonts.heading_medium_5
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    hoverTooltip: true
                }

                Item { Layout.fillWidth: true }

                CVIcon {
                    objectName: "deckLinkSettingsButton"
                    Layout.rightMargin: 30
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    size: 18
                    visible: controller.isDeckLinkAvailable && controller.deckLinkSelected
                    source: IconSources.outline.settings
                    colorize: true
                    color: Colors.text_1

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            selectedSettings.visible = !selectedSettings.visible;
                            deckLinkSettings.visible = !deckLinkSettings.visible;
                        }
                    }
                }
            }

            DeckLinkSettingsController {
                id: deckLinkSettings

                objectName: "deckLinkSettingsController"
                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignLeft
                Layout.leftMargin: 25
                visible: false

                CVLoader {
                    visible: deckLinkSettings.visible
                    width: childrenRect.width
                    height: childrenRect.height
                    // As wide as the panel leaves it, with the same margin on the right as on the left.
                    contentComponent: DeckLinkSettingsContent {
                        width: deckLinkSettings.width - deckLinkSettings.Layout.leftMargin
                        deckLinkSettingsController: deckLinkSettings
                        hideImportExport: true
                    }
                }
            }

            Item {
                Layout.fillHeight: !deckLinkSettings.visible
                Layout.preferredHeight: 1
            }

            RowLayout {
                id: selectedSettings

                objectName: "selectedSettings"
                Layout.minimumWidth: 200
                Layout.leftMargin: 40
                Layout.bottomMargin: 16
                visible: !controller.ndiSelected

                SummaryColumn {
                    Layout.leftMargin: 10

                    SummaryEntry {
                        headerTextFont: Fonts.small_medium
                        headerText: controller.screenshareSelected ? "SCREEN NAME" : controller.deckLinkSelected ? "DECKLINK DEVICE" : "--"
                        footerText: controller.screenshareSelected
                                    ? (controller.isResolve ? "Davinci Resolve" : controller.isFlame ? "Autodesk Flame" : "Unknown")
                                    : controller.deckLinkSelected ? deckLinkSettings.deviceLabel : "--"
                    }

                    SummaryEntry {
                        visible: !controller.screenshareSelected
                        headerText: "SIGNAL FORMAT"
                        footerText: deckLinkSettings.displayModeLabel
                    }
                }

                SummaryColumn {
                    Layout.leftMargin: 15
                    Layout.rightMargin: 5

                    SummaryEntry {
                        headerText: controller.screenshareSelected ? "IMAGE QUALITY" : controller.deckLinkSelected ? "VIDEO MATRIX" : "--"
                        footerText: controller.screenshareSelected ? "1080p"
                                    : controller.deckLinkSelected ? deckLinkSettings.lumaChromaMatrixLabel : "--"
                    }

                    SummaryEntry {
                        visible: !controller.screenshareSelected
                        headerText: "RESOLUTION"
                        footerText: deckLinkSettings.resolutionLabel
                    }
                }

                SummaryColumn {
                    Layout.leftMargin: 15
                    Layout.rightMargin: 5

                    SummaryEntry {
                        headerText: "FRAME RATE"
                        footerText: controller.screenshareSelected ? "30.00" : deckLinkSettings.frameRateLabel
                    }

                    SummaryEntry {
                        visible: !controller.screenshareSelected
                        headerText: "PIXEL FORMAT"
                        footerText: deckLinkSettings.pixelFormatLabel
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBottom
                spacing: 0

                CVActionButton {
                    id: enterRoomButton

                    objectName: "enterRoomButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 80
                    cornerRadius: 0
                    textColor: Colors.text_1
                    font: Fonts.heading_medium_6
                    colorNormal: "#74CD72"
                    colorHovered: "#388E3C"
                    colorActive: "#FC2C03"
                    colorHoveredActive: "#D32F2F"
                    actionText: "Start stream with " + (controller.deckLinkSelected ? "DeckLink"
                                                        : controller.ndiSelected ? "NDI" : "screenshare only")
                    actionTextClicked: "Stop stream"
                    clicked: controller.streamActive
                    onClicked: {
                        if (controller.streamActive)
                            controller.stopStream();
                        else
                            controller.startStream();
                    }
                }

                Control {
                    id: button

                    objectName: "streamMenuButton"
                    Layout.preferredWidth: 70
                    Layout.preferredHeight: 80
                    hoverEnabled: true
                    background: Rectangle {
                        color: Colors.background_light_20

                        Behavior on color { ColorAnimation { duration: 150 } }
                    }

                    CVIcon {
                        id: streamMenuButton

                        anchors.centerIn: parent
                        size: 14
                        source: IconSources.filled.arrow
                        colorize: true
                        color: Colors.text_1
                    }

                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton
                        cursorShape: Qt.PointingHandCursor
                        onClicked: streamTypeMenu.visible = !streamTypeMenu.visible
                    }
                }
            }
        }
    }

    CVTooltipWindow {
        id: streamTypeMenu

        objectName: "optionsPopup"
        anchorItem: streamMenuButton
        contentWidth: menuColumn.implicitWidth
        contentHeight: menuColumn.implicitHeight

        Column {
            id: menuColumn

            CVDropdownItem {
                type: CVDropdownItem.Type.MenuItem
                style: CVDropdownItem.Style.None
                buttonText: "Screenshare only"
                onClicked: {
                    controller.selectedStreamType = Stream.StreamType.Screenshare;
                    streamTypeMenu.close();
                }
            }

            CVDropdownItem {
                type: CVDropdownItem.Type.MenuItem
                style: CVDropdownItem.Style.None
                buttonText: "Start DeckLink"
                textColor: Colors.text_1
                visible: controller.isDeckLinkAvailable
                onClicked: {
                    controller.selectedStreamType = Stream.StreamType.DeckLink;
                    streamTypeMenu.close();
                }
            }

            CVDropdownItem {
                type: CVDropdownItem.Type.MenuItem
                style: CVDropdownItem.Style.None
                buttonText: "Start NDI"
                textColor: Colors.text_1
                visible: controller.isFlame
                onClicked: {
                    controller.selectedStreamType = Stream.StreamType.NDI;
                    streamTypeMenu.close();
                }
            }
        }
    }
}
