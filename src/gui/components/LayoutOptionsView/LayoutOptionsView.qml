import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import gui

// The live room's layout picker: grid, active speaker or auto-adjusted, and the grid's size from 2 × 2
// to 5 × 5, with a schematic preview. It reports a choice and stores nothing itself.
Item {
    id: root

    enum MainViewerLayout { ActiveSpeaker, Grid, AutoAdjusted }

    property var selectedLayout: LayoutOptionsView.MainViewerLayout.AutoAdjusted
    readonly property int gridSize: Math.round(gridViewSlider.value)

    signal layoutSaved(int selectedLayout, int count)
    signal cancel()

    function showWithSelectedLayout(layout, maxThumbnailsCount) {
        visible = true;
        gridViewSlider.value = Math.round(Math.sqrt(Math.max(0, maxThumbnailsCount)));
        selectedLayout = layout;
        applyPreviewState();
    }

    function applyPreviewState() {
        switch (selectedLayout) {
        case LayoutOptionsView.MainViewerLayout.Grid:
            gridViewLayout.visible = true;
            activeSpeakerViewLayout.visible = false;
            autoAdjustIcon.visible = false;
            break;
        case LayoutOptionsView.MainViewerLayout.ActiveSpeaker:
            gridViewLayout.visible = false;
            activeSpeakerViewLayout.visible = true;
            autoAdjustIcon.visible = false;
            break;
        case LayoutOptionsView.MainViewerLayout.AutoAdjusted:
            gridViewLayout.visible = false;
            activeSpeakerViewLayout.visible = true;
            autoAdjustIcon.visible = true;
            break;
        }
    }

    // The header's close button acts as CANCEL.
    function closeButtonClicked() {
        root.cancel();
    }

    width: 326
    height: 352

    onSelectedLayoutChanged: applyPreviewState()

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        propagateComposedEvents: false
        preventStealing: true
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: Colors.background_theme_light

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 15

            CVModalHeader {
                title: qsTr("Layout")
            }

            // The buttons stand flush with the panel's margins: with the style's padding on both sides of
            // each, the three texts need more than the panel's width.
            RowLayout {
                id: layoutActions

                Layout.fillWidth: true
                Layout.preferredHeight: 22
                spacing: 8

                CVRadioButton {
                    id: gridButton

                    objectName: "gridButton"
                    buttonText: qsTr("Grid view")
                    font: Fonts.text_medium_3
                    textSize: 10
                    horizontalPadding: 0
                    checked: root.selectedLayout === LayoutOptionsView.MainViewerLayout.Grid
                    onClicked: root.selectedLayout = LayoutOptionsView.MainViewerLayout.Grid
                }
                Item { Layout.fillWidth: true }
                CVRadioButton {
                    id: activeSpeakerButton

                    objectName: "activeSpeakerButton"
                    buttonText: qsTr("Active speaker view")
                    font: Fonts.text_medium_3
                    textSize: 10
                    horizontalPadding: 0
                    checked: root.selectedLayout === LayoutOptionsView.MainViewerLayout.ActiveSpeaker
                    onClicked: root.selectedLayout = LayoutOptionsView.MainViewerLayout.ActiveSpeaker
                }
                Item { Layout.fillWidth: true }
                CVRadioButton {
                    id: autoAdjustButton

                    objectName: "autoAdjustButton"
                    buttonText: qsTr("Auto-adjust")
                    font: Fonts.text_medium_3
                    textSize: 10
                    horizontalPadding: 0
                    checked: root.selectedLayout === LayoutOptionsView.MainViewerLayout.AutoAdjusted
                    onClicked: root.selectedLayout = LayoutOptionsView.MainViewerLayout.AutoAdjusted
                }
            }

            Rectangle {
                id: contentPanel

                objectName: "contentPanel"
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 6
                color: Colors.background_dark_100

                Item {
                    id: previewArea

                    anchors.fill: parent
                    anchors.topMargin: 14
                    anchors.bottomMargin: 14
                    anchors.leftMargin: 19
                    anchors.rightMargin: 19

                    GridLayout {
                        id: gridViewLayout

                        objectName: "gridViewLayout"
                        anchors.fill: parent
                        columns: root.gridSize
                        rows: root.gridSize
                        rowSpacing: 6
                        columnSpacing: 6

                        Repeater {
                            model: root.gridSize * root.gridSize

                            Rectangle {
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                radius: 6
                                color: "#333333"
                            }
                        }
                    }

                    GridLayout {
                        id: activeSpeakerViewLayout

                        objectName: "activeSpeakerViewLayout"
                        anchors.fill: parent
                        columns: 5
                        rows: 2
                        rowSpacing: 6
                        columnSpacing: 6

                        Repeater {
                            model: 5

                            Rectangle {
                                required property int index

                                Layout.row: 0
                                Layout.column: index
                                Layout.fillWidth: true
                                Layout.preferredHeight: 44
                                radius: 6
                                color: "#333333"
                            }
                        }

                        Rectangle {
                            Layout.row: 1
                            Layout.column: 0
                            Layout.columnSpan: 5
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            color: "#333333"
                        }
                    }

                    Image {
                        id: autoAdjustIcon

                        objectName: "autoAdjustIcon"
                        width: 64
                        height: 64
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 10
                        source: IconSources.outline.auto_adjust_layout
                        sourceSize.width: 64
                        sourceSize.height: 64
                    }
                }
            }

            RowLayout {
                objectName: "sizeRow"
                Layout.fillWidth: true
                visible: root.selectedLayout !== LayoutOptionsView.MainViewerLayout.ActiveSpeaker

                ColumnLayout {
                    Layout.alignment: Qt.AlignLeft

                    CVLabel {
                        objectName: "sizeTitle"
                        Layout.alignment: Qt.AlignLeft
                        currentFont: Fonts.overline_medium
                        font.pixelSize: 8
                        color: Colors.text_6
                        text: root.selectedLayout === LayoutOptionsView.MainViewerLayout.Grid ? qsTr("SIZE")
                                                                                             : qsTr("GRID SIZE")
                    }
                    CVLabel {
                        objectName: "sizeLabel"
                        Layout.alignment: Qt.AlignHCenter
                        visible: root.selectedLayout !== LayoutOptionsView.MainViewerLayout.Grid
                        currentFont: Fonts.overline_medium
                        font.pixelSize: 8
                        color: Colors.text_6
                        text: root.gridSize + "x" + root.gridSize
                    }
                }

                Slider {
                    id: gridViewSlider

                    objectName: "gridViewSlider"
                    Layout.fillWidth: true
                    from: 2
                    to: 5
                    stepSize: 1
                    snapMode: Slider.SnapAlways

                    background: Rectangle {
                        x: gridViewSlider.leftPadding
                        y: gridViewSlider.topPadding + gridViewSlider.availableHeight / 2 - height / 2
                        width: gridViewSlider.availableWidth
                        height: 1
                        color: Colors.text_6
                    }

                    handle: Rectangle {
                        x: gridViewSlider.leftPadding + gridViewSlider.visualPosition * (gridViewSlider.availableWidth - width)
                        y: gridViewSlider.topPadding + gridViewSlider.availableHeight / 2 - height / 2
                        width: 8
                        height: 8
                        radius: 8
                        color: "#D9D9D9"
                    }
                }
            }

            CVModalActions {
                objectName: "modalActions"
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                showCancelButton: true
                onCancel: root.cancel()
                onConfirm: root.layoutSaved(root.selectedLayout, root.gridSize * root.gridSize)
            }
        }
    }
}
