import QtQuick
import QtQuick.Layouts
import gui

// What the user can publish into the room: stream keys, ingest, the web apps the room allows, library
// files, editing applications, devices, NDI, URLs, files and screens. While a kind is being captured
// its entry is disabled unless the room allows parallel streams.
CVDropdownPopup {
    id: root

    property var controller: null
    readonly property var access: controller ? controller.roomAccess : null
    readonly property bool parallel: access !== null && access.isParallelStreamsEnabled
    readonly property bool canStartRemoteApp: controller !== null && controller.canStartRemoteApp
    readonly property bool anyWebApp: access !== null
                                      && (access.isAppSyncSketchEnabled || access.isAppFlowProductionTrackingEnabled
                                          || access.isAppDisguiseCloudEnabled || access.isAppIconikEnabled
                                          || access.isAppMediaSiloEnabled || access.isAppFrameioEnabled
                                          || access.isAppBoxHubsEnabled)
    readonly property bool damEnabled: access !== null && access.isRoomDamEnabled

    signal openDAMSidePanel(bool open, string integrationType)
    signal openRemoteBoxHubsStartModal()
    signal openRemoteFrameIOStartModal()

    // Runs an entry's action and closes the dropdown.
    function act(action) {
        action();
        root.close();
    }

    x: Math.round((parent.width - width) / 2)
    y: -height
    height: implicitHeight
    // Fixed: a width that followed the entries' texts makes the pop-up's polish loop when a text
    // changes while it is open.
    width: 300

    // The remote web apps: title, room flag and address.
    // Inline components do not see this document's ids: what they follow is bound where they are used.
    component WebAppItem: CVDropdownItem {
        property bool shown: false
        property string title: ""
        property string address: ""

        visible: shown
        style: CVDropdownItem.Style.Icon
        buttonIcon: IconSources.filled.corvanta_sanctum
        isColorImage: true
        customIconWidth: 32
        customIconHeight: 16
        textColor: enabled ? Colors.text_1 : Colors.text_disabled_1
        Layout.fillWidth: true
    }

    // A source kind: disabled while captured, unless the room allows parallel streams.
    component SourceItem: CVDropdownItem {
        property bool capturing: false
        property bool parallel: false

        enabled: !capturing || parallel
        Layout.fillWidth: true
    }

    popupContent: CVDropdownBase {
        theme: CVDropdownBase.Theme.Light
        size: CVDropdownBase.Size.Medium

        dropdownItem: ColumnLayout {
            spacing: 0

            CVDropdownItem {
                objectName: "tidelineItem"
                buttonText: "Tideline stream keys"
                Layout.fillWidth: true
                onClicked: root.act(() => root.controller.showTidelineStreamSettingsModal())
            }

            CVDropdownItem {
                objectName: "whipItem"
                visible: root.access !== null && root.access.isWHIPIngestEnabled
                buttonText: "Stream with WHIP (OBS)"
                Layout.fillWidth: true
                onClicked: root.act(() => root.controller.showWHIPIngestModal())
            }

            CVDropdownItem {
                type: CVDropdownItem.Type.Divider
                Layout.fillWidth: true
            }

            WebAppItem {
                objectName: "syncSketchItem"
                enabled: root.canStartRemoteApp
                shown: root.access !== null && root.access.isAppSyncSketchEnabled
                buttonText: "Stream SyncSketch"
                title: "SyncSketch"
                address: "https://www.syncsketch.com/login"
                onClicked: root.act(() => root.controller.startRemoteWebApp(title, address))
            }

            WebAppItem {
                objectName: "flowProductionTrackingItem"
                enabled: root.canStartRemoteApp
                shown: root.access !== null && root.access.isAppFlowProductionTrackingEnabled
                buttonText: "Stream Flow Production Tracking"
                title: "Flow Production Tracking"
                address: "https://www.shotgridsoftware.com/"
                onClicked: root.act(() => root.controller.startRemoteWebApp(title, address))
            }

            WebAppItem {
                objectName: "disguiseItem"
                enabled: root.canStartRemoteApp
                shown: root.access !== null && root.access.isAppDisguiseCloudEnabled
                buttonText: "Stream Disguise Drive"
                title: "Disguise"
                address: "https://cloud.disguise.one/"
                onClicked: root.act(() => root.controller.startRemoteWebApp(title, address))
            }

            WebAppItem {
                objectName: "iconikItem"
                enabled: root.canStartRemoteApp
                shown: root.access !== null && root.access.isAppIconikEnabled
                buttonText: "Stream Iconik"
                title: "Iconik"
                address: "https://app.iconik.io/"
                onClicked: root.act(() => root.controller.startRemoteWebApp(title, address))
            }

            WebAppItem {
                objectName: "mediaSiloItem"
                enabled: root.canStartRemoteApp
                shown: root.access !== null && root.access.isAppMediaSiloEnabled
                buttonText: "Stream MediaSilo"
                title: "MediaSilo"
                address: "https://app.mediasilo.com/"
                onClicked: root.act(() => root.controller.startRemoteWebApp(title, address))
            }

            WebAppItem {
                objectName: "frameIOAppItem"
                enabled: root.canStartRemoteApp
                shown: root.access !== null && root.access.isAppFrameioEnabled
                buttonText: "Stream Frame.io"
                onClicked: root.act(() => root.openRemoteFrameIOStartModal())
            }

            WebAppItem {
                objectName: "boxHubsItem"
                enabled: root.canStartRemoteApp
                shown: root.access !== null && root.access.isAppBoxHubsEnabled
                buttonText: "Stream Box Hubs"
                onClicked: root.act(() => root.openRemoteBoxHubsStartModal())
            }

            CVDropdownItem {
                objectName: "webAppsDivider"
                visible: root.anyWebApp
                type: CVDropdownItem.Type.Divider
                Layout.fillWidth: true
            }

            CVDropdownItem {
                objectName: "boxFileItem"
                readonly property bool streaming: root.controller !== null && root.controller.isCapturingBox
                visible: root.damEnabled
                checked: streaming
                showActiveOnChecked: false
                buttonText: streaming ? "Stop streaming Box file" : "Stream Box file"
                textColor: streaming ? Colors.system_warning_5 : Colors.text_1
                Layout.fillWidth: true
                onClicked: root.act(() => streaming ? root.controller.stopDAMStream() : root.openDAMSidePanel(true, "Box"))
            }

            CVDropdownItem {
                objectName: "frameIOFileItem"
                readonly property bool streaming: root.controller !== null && root.controller.isCapturingFrameIO
                visible: root.controller !== null && root.controller.isFrameFeatureEnabled
                checked: streaming
                showActiveOnChecked: false
                buttonText: streaming ? "Stop streaming Frame.io file" : "Stream Frame.io file"
                textColor: streaming ? Colors.system_warning_5 : Colors.text_1
                Layout.fillWidth: true
                onClicked: root.act(() => streaming ? root.controller.stopDAMStream()
                                                    : root.openDAMSidePanel(true, "FrameIO"))
            }

            SourceItem {
                objectName: "avidItem"
                parallel: root.parallel
                visible: root.controller !== null && root.controller.lodestarEnabled
                capturing: root.controller !== null && root.controller.isCapturingLodestar
                enabled: (!capturing || root.parallel) && root.access !== null && root.access.isLodestarAvidEnabled
                buttonText: "Stream Avid Media Composer"
                buttonChip: IconSources.chips.beta
                buttonChipAspectRatio: 37 / 15
                onClicked: root.act(() => root.controller.showLodestarStreamModal(1))
            }

            SourceItem {
                objectName: "premiereProItem"
                parallel: root.parallel
                visible: root.controller !== null && root.controller.lodestarEnabled
                capturing: root.controller !== null && root.controller.isCapturingLodestar
                enabled: (!capturing || root.parallel) && root.access !== null
                         && root.access.isLodestarPremiereProEnabled
                buttonText: "Stream Premiere Pro"
                buttonChip: IconSources.chips.beta
                buttonChipAspectRatio: 37 / 15
                onClicked: root.act(() => root.controller.showLodestarStreamModal(2))
            }

            SourceItem {
                objectName: "deckLinkItem"
                parallel: root.parallel
                capturing: root.controller !== null && root.controller.isCapturingDeckLink
                buttonText: "Stream DeckLink"
                onClicked: root.act(() => root.controller.showDeckLinkStreamModal())
            }

            SourceItem {
                objectName: "elgatoItem"
                parallel: root.parallel
                visible: root.controller !== null && root.controller.elgatoEnabled
                capturing: root.controller !== null && root.controller.isCapturingElgato
                buttonText: "Stream Elgato"
                onClicked: root.act(() => root.controller.showElgatoStreamModal())
            }

            SourceItem {
                objectName: "otherDevicesItem"
                parallel: root.parallel
                capturing: root.controller !== null && root.controller.isCapturingDevice
                buttonText: "Stream other devices"
                onClicked: root.act(() => root.controller.showDeviceStreamModal())
            }

            SourceItem {
                objectName: "ndiItem"
                parallel: root.parallel
                capturing: root.controller !== null && root.controller.isCapturingNDI
                buttonText: "Stream NDI"
                onClicked: root.act(() => root.controller.showNDIStreamModal())
            }

            SourceItem {
                objectName: "urlItem"
                parallel: root.parallel
                capturing: root.controller !== null && root.controller.isCapturingURL
                buttonText: "Stream URL"
                onClicked: root.act(() => root.controller.showURLStreamModal())
            }

            SourceItem {
                objectName: "fileItem"
                parallel: root.parallel
                capturing: root.controller !== null && root.controller.isCapturingFile
                buttonText: "Stream file"
                onClicked: root.act(() => root.controller.showFileStreamModal())
            }

            SourceItem {
                objectName: "screenshareItem"
                parallel: root.parallel
                capturing: root.controller !== null && root.controller.isCapturingScreenShare
                buttonText: "Screenshare"
                onClicked: root.act(() => root.controller.showScreenShareModal())
            }

            CVDropdownItem {
                objectName: "streamPanelDivider"
                visible: streamPanelItem.visible
                type: CVDropdownItem.Type.Divider
                Layout.fillWidth: true
            }

            CVDropdownItem {
                id: streamPanelItem

                objectName: "streamPanelItem"
                visible: root.damEnabled
                type: CVDropdownItem.Type.PrimaryAction
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.stream_start
                buttonText: "Open stream panel"
                Layout.fillWidth: true
                onClicked: root.act(() => root.openDAMSidePanel(true, "Box"))
            }
        }
    }
}
