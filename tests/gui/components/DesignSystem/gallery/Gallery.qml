import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import gui

// Developer gallery of the design system: every token family and component on one dark page.
Window {
    id: gallery

    width: 1600
    height: 1000
    visible: true
    color: Colors.background_theme_dark
    title: "Corvanta design system"

    component Section: ColumnLayout {
        property alias title: heading.text
        default property alias content: body.data

        spacing: 10
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true

        Text {
            id: heading
            font: Fonts.overline_semibold
            color: Colors.text_7
        }

        ColumnLayout {
            id: body
            spacing: 10
            Layout.fillWidth: true
        }
    }

    component Swatch: Rectangle {
        property string token
        width: 46
        height: 46
        radius: 6
        color: Colors[token]
        border.width: 1
        border.color: Colors.background_theme_light_stroke

        Text {
            anchors.top: parent.bottom
            anchors.topMargin: 3
            width: parent.width
            text: parent.token.replace("background_", "").replace("system_", "")
            font: Fonts.overline_regular
            color: Colors.text_6
            elide: Text.ElideRight
        }
    }

    ListModel {
        id: cameras
        ListElement { name: "Studio camera"; value: "studio"; isEnabled: true; isDetected: true }
        ListElement { name: "Capture card 2"; value: "card"; isEnabled: false; isDetected: false }
        ListElement { name: "Laptop camera"; value: "laptop"; isEnabled: true; isDetected: false }
    }

    Rectangle {
        id: topBar
        width: parent.width
        height: 56
        color: Colors.background_theme_light
        border.color: Colors.background_theme_light_stroke

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            spacing: 16

            CVIcon {
                source: IconSources.filled.corvanta_logo
                Layout.preferredWidth: 113
                Layout.preferredHeight: 24
            }
            Item { Layout.fillWidth: true }
            CVChip { chipType: CVChip.ChipType.PanelInfo; chipText: "12" }
            CVChip { chipType: CVChip.ChipType.PanelInfo; chipText: "3"; chipIcon: IconSources.filled.message_text }
            CVRecordingButton { id: recording; isRecording: true; Layout.preferredWidth: width
                                Component.onCompleted: recordingTime = 3725 }
            CVRecordingButton { canStartRecording: true; Layout.preferredWidth: width }
            CVAvatar { avatarType: CVAvatar.AvatarType.ListView; avatarText: "AL"; isActiveSpeaker: true }
        }
    }

    RowLayout {
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        spacing: 36

        // Column 1: tokens.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 360
            spacing: 26

            Section {
                title: "COLOURS"
                Grid {
                    columns: 6
                    rowSpacing: 22
                    columnSpacing: 10
                    Repeater {
                        model: ["background_dark_100", "background_theme_light", "background_theme_med", "background_light_10",
                                "background_light_20", "background_light_80", "text_1", "text_6", "text_9",
                                "system_warning_4", "system_error_4", "system_success_4", "system_info_4",
                                "system_info_6", "comboBox_hover", "toast_info", "gradient_4_color_1", "text_disabled_1"]
                        Swatch { required property string modelData; token: modelData }
                    }
                }
                Row {
                    spacing: 10
                    Repeater {
                        model: [Colors.gradient_1, Colors.gradient_2, Colors.gradient_3, Colors.gradient_4,
                                Colors.gradient_5, Colors.gradient_6]
                        Rectangle { required property var modelData; width: 46; height: 24; radius: 6; gradient: modelData }
                    }
                }
            }

            Section {
                title: "TYPOGRAPHY"
                Text { text: "Heading medium 3"; font: Fonts.heading_medium_3; color: Colors.text_1 }
                Text { text: "Heading regular 6"; font: Fonts.heading_regular_6; color: Colors.text_1 }
                Text { text: "Title semibold 1 — crisp text"; font: Fonts.title_semibold_1; color: Colors.text_1 }
                Text { text: "Text regular 2: the quick brown fox jumps over the lazy dog."; font: Fonts.text_regular_2; color: Colors.text_9 }
                Text { text: "Caption medium"; font: Fonts.caption_medium; color: Colors.text_8 }
                Text { text: "overline semibold"; font: Fonts.overline_semibold; color: Colors.text_6 }
                Text { text: "WATERMARK"; font: Fonts.watermark_main; color: Colors.text_6 }
            }

            Section {
                title: "ICONS"
                Grid {
                    columns: 12
                    spacing: 8
                    Repeater {
                        model: ["microphone", "microphone_crossed", "camera", "camera_crossed", "speaker_03", "speaker_04",
                                "share", "pin", "settings", "users", "message_text", "recordings",
                                "play", "pause", "stop", "skip_next", "full_screen", "pop_out",
                                "lock", "unlock", "trash", "warning", "info_i", "key"]
                        CVIcon { required property string modelData; size: 22; source: IconSources.filled[modelData] }
                    }
                    Repeater {
                        model: ["microphone", "camera", "settings", "users", "search", "link", "copy", "exit",
                                "sort_by", "alert", "connection", "brush"]
                        CVIcon { required property string modelData; size: 22; source: IconSources.outline[modelData];
                                 colorize: true; color: Colors.system_info_6 }
                    }
                }
            }
        }

        // Column 2: buttons, labels, inputs.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 440
            Layout.maximumWidth: 440
            spacing: 26

            Section {
                title: "BUTTONS"
                RowLayout {
                    spacing: 10
                    CVBackgroundButton { buttonText: "CANCEL"; theme: CVBackgroundButton.Theme.Dark }
                    CVBackgroundButton { buttonText: "CONFIRM"; theme: CVBackgroundButton.Theme.Light }
                    CVBackgroundButton { buttonText: "Large"; size: CVBackgroundButton.Size.Large; theme: CVBackgroundButton.Theme.Light }
                    CVBackgroundButton { buttonText: "Disabled"; enabled: false }
                }
                RowLayout {
                    spacing: 10
                    CVActionButton { implicitWidth: 130; implicitHeight: 36; actionText: "Enter room" }
                    CVActionButton { implicitWidth: 130; implicitHeight: 36; actionText: "Start stream"; outlineTheme: true }
                    CVActionButton { implicitWidth: 100; implicitHeight: 36; actionText: "x"; actionTextClicked: "Stop stream"; clicked: true }
                }
                RowLayout {
                    spacing: 14
                    CVButton { iconSource: IconSources.filled.settings }
                    CVCircleButton { implicitWidth: 40; implicitHeight: 40; iconSource: IconSources.filled.play; iconWidth: 16; iconHeight: 16 }
                    CVTextOnlyButton { buttonText: "Show details"; textColor: Colors.text_1 }
                    CVArrowButton { arrowType: CVButtons.Arrow.Down }
                    CVTextButton { text: "Forgot password?" }
                    CVLabelPill { title: "THEATER MODE"; clickable: false; color: Colors.background_light_5 }
                    CVLabelPill { title: "Reset" }
                }
            }

            Section {
                title: "TOOL BAR"
                RowLayout {
                    spacing: 18
                    CVToolBarButton { buttonText: "Mic"; iconSource: IconSources.filled.microphone; micLevel: 0.45 }
                    CVToolBarButton { buttonText: "Camera"; iconSource: IconSources.filled.camera_crossed; buttonDown: true }
                    CVToolBarButton { buttonText: "Draw"; iconSource: IconSources.filled.brush; disabled: true }
                    CVToolBarButton { buttonText: "Layout"; iconSource: IconSources.filled.grid_01; buttonState: "Active" }
                    CVToolBarButton { buttonText: "Exit"; iconSource: IconSources.filled.doors; buttonState: "Outline"; layoutSize: 80 }
                }
            }

            Section {
                title: "INPUTS"
                CVFloatingLabel { Layout.fillWidth: true; Layout.maximumWidth: 420; placehoder: "E-mail address" }
                CVFloatingLabel { Layout.fillWidth: true; Layout.maximumWidth: 420; placehoder: "Display name"; text: "Ada Lovelace" }
                CVLinkInput { Layout.fillWidth: true; Layout.maximumWidth: 420; onOpenLink: (link) => console.info("open", link) }
                CVComboBox {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 420
                    model: cameras
                    textRole: "name"
                    valueRole: "value"
                    enabledRole: "isEnabled"
                    detectedRole: "isDetected"
                    iconSource: IconSources.filled.camera
                    smallLayout: true
                    font: Fonts.text_regular_2
                }
                RowLayout {
                    spacing: 16
                    CVToggle { checked: true }
                    CVToggle {}
                    CVRadioButton { buttonText: "Grid view"; checked: true; font: Fonts.text_medium_3 }
                    CVRadioButton { buttonText: "Active speaker"; font: Fonts.text_medium_3 }
                    CVRadioButton { buttonText: "Off"; disabled: true; font: Fonts.text_medium_3 }
                }
            }

            Section {
                title: "LABELS"
                RowLayout {
                    spacing: 16
                    CVLabel { text: "Design label" }
                    CVLabel { text: "Caption"; font: Fonts.small_medium; color: Colors.text_6 }
                    CVExternalURLText {
                        content: "Need help? "
                        link: "<a href='https://example.com/help' style='color:#ffffff;'>Read the guide</a>."
                    }
                }
                CVTitleColumnLayout {
                    Layout.preferredWidth: 220
                    Layout.maximumWidth: 220
                    title: "Step 2"
                    content: Text { text: "A1B2C3"; color: Colors.text_1; font: Fonts.text_medium_2; verticalAlignment: Text.AlignVCenter }
                }
            }
        }

        // Column 3: surfaces.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 26

            Section {
                title: "DROPDOWN AND MENU ROWS"
                RowLayout {
                    spacing: 20
                    CVDropdownBase {
                        Layout.fillWidth: false
                        Layout.preferredWidth: 230
                        dropdownItem: ColumnLayout {
                            spacing: 0
                            CVInactiveText { type: CVInactiveText.Type.ValueText; headerText: "Signed in as"; footerText: "ada@example.com"; maxLength: 200 }
                            CVDropdownItem { type: CVDropdownItem.Type.Divider }
                            CVDropdownItem { style: CVDropdownItem.Style.Icon; buttonIcon: IconSources.filled.pin; buttonText: "Pin stream"; checked: true }
                            CVDropdownItem { style: CVDropdownItem.Style.Toggle; buttonText: "Noise suppression"; checked: true; showActiveOnChecked: false }
                            CVDropdownItem { style: CVDropdownItem.Style.IconArrow; buttonIcon: IconSources.filled.speaker_03; buttonText: "Audio mixer" }
                            CVDropdownItem { style: CVDropdownItem.Style.OpenWindow; buttonText: "Pop out" }
                            CVDropdownItem { buttonText: "Beta feature"; buttonChip: IconSources.chips.beta; buttonChipAspectRatio: 37 / 15 }
                            CVDropdownItem { buttonText: "Remove participant"; enabled: false }
                            CVDropdownItem { type: CVDropdownItem.Type.PrimaryAction; buttonIcon: IconSources.filled.stream_start; buttonText: "Start stream" }
                        }
                    }
                    ColumnLayout {
                        spacing: 14
                        Layout.alignment: Qt.AlignTop
                        CVDropdownBase {
                            size: CVDropdownBase.Size.Small
                            dropdownItem: CVDropdownItem { size: CVDropdownItem.Size.Small; isActiveItem: false; textColor: Colors.text_1;
                                                           buttonText: "Drawings are off in this room" }
                        }
                        CVChip { chipText: "Camera 1 — Studio A" }
                        CVChip { chipType: CVChip.ChipType.RegularName; chipText: "Main stage" }
                        CVChip { chipText: "Stop"; chipBackgroundColor: Colors.system_warning_4; chipHoverBackgroundColor: Colors.system_warning_4;
                                 chipFont: Fonts.overline_semibold; chipIcon: IconSources.filled.stop_stream; showIcon: true; backgroundRadius: 3 }
                        RowLayout {
                            spacing: 12
                            CVAvatar { avatarText: "+4" }
                            CVAvatar { avatarType: CVAvatar.AvatarType.ListView; avatarText: "JD"; isMuted: true }
                            CVAvatar { avatarType: CVAvatar.AvatarType.ListView; avatarText: "MK" }
                            Item { width: 40; height: 40; CVLoadingWheel { width: 28; height: 28 } }
                        }
                    }
                }
            }

            Section {
                title: "MODAL"
                Item {
                    id: modalArea
                    Layout.preferredWidth: 470
                    Layout.preferredHeight: 230

                    CVModal {
                        id: modal
                        modalContainer: modalArea
                        modalSize: CVModal.ModalSize.Regular
                        title: "Delete room"
                        titleIconPath: IconSources.filled.trash
                        description: "The room and its recordings are removed for <b>everyone</b>. This cannot be undone."
                        showCancelButton: true
                        showCustomLeftButton: true
                        confirmButtonText: "DELETE"
                    }

                    // A popup opens once its window is on screen.
                    Timer {
                        interval: 50
                        running: true
                        onTriggered: modal.open()
                    }
                }
            }

            Section {
                title: "SIDE PANEL, SCROLL BAR, WEB-CAM TILE"
                RowLayout {
                    spacing: 20
                    Item {
                        id: panelArea
                        Layout.preferredWidth: 200
                        Layout.preferredHeight: 190
                        clip: true

                        Item {
                            id: controller
                            property bool opened: true
                            width: 180
                            height: panelArea.height
                            anchors.left: panelArea.right

                            CVSidePanel {
                                way: CVSidePanel.Way.FromRight

                                ListView {
                                    id: participants
                                    anchors.fill: parent
                                    anchors.margins: 10
                                    clip: true
                                    model: 12
                                    spacing: 6
                                    delegate: RowLayout {
                                        required property int index
                                        spacing: 8
                                        CVAvatar { avatarType: CVAvatar.AvatarType.ListView; avatarText: "P" + (index + 1) }
                                        CVTextElide { text: "Participant " + (index + 1); font: Fonts.text_medium_2; maxNameLength: 110 }
                                    }
                                    ScrollBar.vertical: CVScrollBar {
                                        frame: participants
                                        policy: ScrollBar.AlwaysOn
                                        isScrollBarNeeded: participants.contentHeight > participants.height
                                    }
                                }
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.preferredHeight: 190
                        CVWebCam { size: CVWebCam.Size.Small; webCamHeight: 120 }
                    }
                }
            }
        }
    }
}
