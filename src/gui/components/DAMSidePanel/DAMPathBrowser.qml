import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The bar above the library's grid: the path from the outermost folder to the listed one, where any
// folder of it can be opened again, the sort toggle (by name) and the search by file name.
RowLayout {
    id: folderPathNav

    enum PageSort { Name, Size, Date }
    enum PageSortOrder { Ascending, Descending }

    readonly property var pathEntries: controller.itemsListModel.path ? controller.itemsListModel.path : []
    readonly property int pathLength: pathEntries.length

    function isSegmentShown(index) {
        return pathLength <= 3 || index <= 1 || index === pathLength - 1;
    }

    function segmentLabel(index, name) {
        return pathLength > 3 && index === 1 ? "..." : name.toUpperCase();
    }

    spacing: 0
    Layout.fillWidth: true
    Layout.leftMargin: 10

    RowLayout {
        id: folderPathNavRow

        objectName: "folderPathNavRow"
        visible: !searchBox.visible
        spacing: 2
        clip: true
        Layout.leftMargin: 5
        Layout.maximumWidth: 300

        Repeater {
            id: repeater

            model: folderPathNav.pathEntries

            RowLayout {
                id: pathItem

                required property int index
                required property var modelData
                readonly property bool isCurrent: index === folderPathNav.pathLength - 1

                objectName: "pathItem"
                spacing: 2
                visible: folderPathNav.isSegmentShown(index)

                Text {
                    id: pathText

                    objectName: "pathText"
                    text: folderPathNav.segmentLabel(pathItem.index, pathItem.modelData.name)
                    textFormat: Text.PlainText
                    font: Fonts.small_medium
                    color: mouseArea.containsMouse ? Colors.text_8 : pathItem.isCurrent ? Colors.text_1 : Colors.text_6
                    elide: Text.ElideRight
                    Layout.maximumWidth: 90

                    ToolTip {
                        objectName: "pathToolTip"
                        x: pathText.x
                        y: folderPathNav.y - 40
                        delay: 500
                        visible: mouseArea.containsMouse && pathText.width === 90

                        contentItem: Text {
                            text: pathItem.modelData.name
                            textFormat: Text.PlainText
                            font: pathText.font
                            color: Colors.text_6
                        }

                        background: Rectangle {
                            color: Colors.background_theme_light
                            radius: 3
                        }
                    }

                    MouseArea {
                        id: mouseArea

                        objectName: "pathMouseArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onEntered: {
                            if (folderPathNav.pathLength > 3)
                                pathOverflow.open();
                        }
                        onClicked: controller.openFolder(pathItem.modelData.fileId, pathItem.modelData.name)
                    }
                }

                CVArrowButton {
                    objectName: "pathArrow"
                    arrowType: CVButtons.Arrow.Right
                    visible: !pathItem.isCurrent
                }
            }
        }

        Item {
            Layout.fillWidth: true
        }

        HoverHandler {
            id: rowHover

            enabled: true
        }

        CVDropdownPopup {
            id: pathOverflow

            objectName: "pathOverflow"
            parentHovered: rowHover.hovered
            x: folderPathNav.x - 20
            y: folderPathNav.y + folderPathNavRow.height
            popupContent: CVDropdownBase {
                theme: CVDropdownBase.Theme.Light
                dropdownItem: ColumnLayout {
                    spacing: 0

                    Repeater {
                        id: pathOverflowRepeater

                        model: folderPathNav.pathEntries

                        CVDropdownItem {
                            required property int index
                            required property var modelData

                            objectName: "pathOverflowItem"
                            style: CVDropdownItem.Style.None
                            size: CVDropdownItem.Size.Small
                            buttonText: modelData.name
                            buttonColor: index === folderPathNav.pathLength - 1 ? Colors.text_1 : Colors.text_8
                            onClicked: {
                                controller.openFolder(modelData.fileId, modelData.name);
                                pathOverflow.close();
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        Layout.fillWidth: true
    }

    CVButton {
        id: toggleButton

        objectName: "sortToggle"
        visible: !searchBox.visible
        iconSource: IconSources.outline.sort_by
        iconWidth: 16
        iconHeight: 16
        checked: controller.itemsListModel.sortOrder === DAMPathBrowser.PageSortOrder.Ascending
        onClicked: {
            const ascending = controller.itemsListModel.sortOrder === DAMPathBrowser.PageSortOrder.Ascending;
            controller.sortFiles(ascending ? DAMPathBrowser.PageSortOrder.Descending : DAMPathBrowser.PageSortOrder.Ascending,
                                 DAMPathBrowser.PageSort.Name);
        }
    }

    Rectangle {
        id: searchBox

        objectName: "searchBox"
        visible: false
        color: Colors.background_dark_40
        border.color: Colors.background_light_20
        border.width: 0.5
        radius: 52
        Layout.preferredWidth: 335
        Layout.preferredHeight: 28

        CVButton {
            id: innerSearchButton

            objectName: "innerSearchButton"
            anchors.left: parent.left
            anchors.leftMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            iconSource: IconSources.outline.search
            iconWidth: 16
            iconHeight: 16
            iconColor: Colors.text_1
            onClicked: searchBox.visible = !searchBox.visible
        }

        TextInput {
            id: searchInput

            objectName: "damSidePanelTextInput"
            anchors.fill: parent
            anchors.leftMargin: 35
            anchors.rightMargin: 10
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            font: Fonts.small_medium
            color: Colors.text_1
            maximumLength: 80
            onDisplayTextChanged: {
                if (displayText !== "")
                    controller.searchFiles(displayText);
            }
            onAccepted: {
                if (displayText === "")
                    return;
                searchBox.visible = false;
                controller.searchFiles(displayText);
                clear();
            }
        }
    }

    CVButton {
        id: searchButton

        objectName: "searchButton"
        visible: !searchBox.visible
        iconSource: IconSources.outline.search
        iconWidth: 16
        iconHeight: 16
        onClicked: searchBox.visible = !searchBox.visible
    }
}
