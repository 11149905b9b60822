import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// What the asset-library panel shows: the room's stream count and the close button, then either the
// provider's log-in tile or, once the account is signed in, its files.
CVSidePanel {
    id: damSidePanel

    enum IntegrationsAccountState { FetchingInfo, LoggedIn, Unavailable }

    readonly property bool loggedIn: controller.accountState === DAMSidePanelContent.IntegrationsAccountState.LoggedIn
    readonly property var itemsListModel: controller.itemsListModel

    clip: true
    way: CVSidePanel.Way.FromRight

    RowLayout {
        id: topPanel

        height: 24
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 6
        anchors.leftMargin: 9
        anchors.rightMargin: 9

        CVChip {
            id: streamsChip

            objectName: "streamsChip"
            chipType: CVChip.ChipType.PanelInfo
            chipIcon: IconSources.filled.stream_start
            chipText: controller.streamsCount
            hoverEnabled: false
        }

        Item {
            Layout.fillWidth: true
        }

        CVButton {
            objectName: "damSidePanelCloseButton"
            iconSource: IconSources.filled.close_window
            iconWidth: 16
            iconHeight: 16
            onClicked: controller.opened = false
        }
    }

    Item {
        id: content

        anchors.top: topPanel.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 9
        anchors.rightMargin: 9
        anchors.bottomMargin: 10
        anchors.topMargin: appLoginItem.visible ? 13 : 0

        AppLoginItem {
            id: appLoginItem

            objectName: "appLoginItem"
            visible: !damSidePanel.loggedIn
        }

        ColumnLayout {
            id: fileView

            objectName: "fileView"
            width: content.width
            height: content.height
            visible: damSidePanel.loggedIn

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    Layout.bottomMargin: 6

                    CVDropdownItem {
                        type: CVDropdownItem.Type.Divider
                        Layout.fillWidth: true
                    }
                }

                RowLayout {
                    spacing: 9
                    Layout.fillWidth: true
                    Layout.bottomMargin: 10

                    Item {
                        id: logo

                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        Layout.leftMargin: 8

                        Image {
                            anchors.fill: parent
                            source: controller.logoPath
                            fillMode: Image.PreserveAspectFit
                            antialiasing: true
                        }

                        MouseArea {
                            id: logoutMouseArea

                            objectName: "logoutMouseArea"
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.ArrowCursor
                            onEntered: logoutDropdown.open()
                        }

                        LogoutDropdown {
                            id: logoutDropdown

                            objectName: "logoutDropdown"
                            parentHovered: logoutMouseArea.containsMouse
                        }
                    }

                    CVChip {
                        id: userChip

                        objectName: "userChip"
                        chipType: CVChip.ChipType.SmallName
                        chipText: controller.email
                        hoverEnabled: controller.isProjectsEnabled
                        onHoveredChanged: projectsDropdown.open()

                        CVDropdownPopup {
                            id: projectsDropdown

                            objectName: "projectsDropdown"
                            x: 0
                            y: userChip.height + 15
                            parentHovered: userChip.hovered
                            popupContent: CVDropdownBase {
                                theme: CVDropdownBase.Theme.Dark
                                dropdownItem: ColumnLayout {
                                    spacing: 0

                                    Repeater {
                                        model: damSidePanel.itemsListModel.projectList

                                        CVDropdownItem {
                                            required property var modelData

                                            objectName: "projectItem"
                                            style: CVDropdownItem.Style.None
                                            size: CVDropdownItem.Size.Small
                                            buttonText: modelData.name
                                            buttonColor: modelData.id === damSidePanel.itemsListModel.currentProject?.id
                                                         ? Colors.text_1 : Colors.text_6
                                            onClicked: {
                                                controller.switchProject(modelData.id);
                                                projectsDropdown.close();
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
                }

                RowLayout {
                    id: fileBrowser

                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ColumnLayout {
                        spacing: 6
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        DAMPathBrowser {
                            id: pathBrowser

                            objectName: "pathBrowser"
                        }

                        GridView {
                            id: itemGrid

                            objectName: "itemGrid"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.leftMargin: 5
                            cellWidth: width * 0.5
                            cellHeight: 149
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            model: damSidePanel.itemsListModel

                            delegate: LibraryItem {
                                required property string imageUrl
                                required type
                                required fileId
                                required name
                                required modifiedAt
                                required streaming
                                required streamLoading
                                required streamActionAvailable

                                url: imageUrl
                            }

                            ScrollBar.vertical: CVScrollBar {
                                id: scrollBar

                                objectName: "itemGridScrollBar"
                                frame: itemGrid
                                isScrollBarNeeded: itemGrid.height < itemGrid.cellHeight * itemGrid.count / 2
                            }

                            WheelHandler {
                                onWheel: (wheel) => scrollBar.scrollElements(wheel)
                            }

                            CVLoadingWheel {
                                id: loadingEllipse

                                objectName: "loadingEllipse"
                                equidistant: false
                                visible: itemGrid.count === 0 && damSidePanel.itemsListModel.loadingList
                                anchors.bottom: noItemsText.top
                                anchors.bottomMargin: 25
                                anchors.horizontalCenter: parent.horizontalCenter
                            }

                            Text {
                                id: noItemsText

                                objectName: "noItemsText"
                                visible: itemGrid.count === 0
                                anchors.centerIn: parent
                                font: Fonts.text_medium_1
                                color: Colors.text_1
                                text: damSidePanel.itemsListModel.loadingList ? qsTr("Files loading...") : qsTr("Empty Folder")
                            }
                        }
                    }
                }

                RowLayout {
                    id: pagination

                    objectName: "pagination"
                    spacing: 3
                    Layout.fillWidth: true

                    PaginationText {
                        objectName: "totalItems"
                        text: damSidePanel.itemsListModel.itemsCount
                        color: Colors.text_1
                    }

                    PaginationText {
                        objectName: "filesPageText"
                        text: damSidePanel.itemsListModel.itemsCount === 1 ? qsTr("File, Page") : qsTr("Files, Page")
                        color: Colors.text_6
                    }

                    PaginationText {
                        objectName: "pageCount"
                        text: damSidePanel.itemsListModel.currentPage
                        color: Colors.text_1
                    }

                    PaginationText {
                        text: qsTr("of")
                        color: Colors.text_6
                    }

                    PaginationText {
                        objectName: "totalPages"
                        text: damSidePanel.itemsListModel.totalPages
                        color: Colors.text_1
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    PageButton {
                        objectName: "previousPageButton"
                        arrowType: CVButtons.Arrow.Left
                        onClicked: {
                            if (damSidePanel.itemsListModel.currentPage > 1)
                                controller.previousPage();
                        }
                    }

                    // It lights up over its arrow rather than over the whole square.
                    PageButton {
                        objectName: "nextPageButton"
                        arrowType: CVButtons.Arrow.Right
                        hoverOnArrow: true
                        onClicked: {
                            if (damSidePanel.itemsListModel.currentPage < damSidePanel.itemsListModel.totalPages)
                                controller.nextPage();
                        }
                    }
                }
            }
        }
    }

    component PaginationText: Text {
        font: Fonts.overline_medium
    }

    // A square page button; it lights up while hovered when there is more than one page to go through.
    component PageButton: Rectangle {
        id: pageButton

        property alias arrowType: arrow.arrowType
        property bool hoverOnArrow: false
        readonly property bool lit: hoverOnArrow ? hoverHandlerRight.hovered : hoverHandlerLeft.hovered
        readonly property bool severalPages: damSidePanel.itemsListModel.totalPages > 1

        signal clicked()

        Layout.preferredWidth: 16
        Layout.preferredHeight: 16
        border.width: 1
        border.color: Colors.background_light_10
        color: lit && severalPages ? Colors.background_light_20 : Colors.background_light_5
        opacity: severalPages ? 1 : 0.5

        HoverHandler {
            id: hoverHandlerLeft

            enabled: !pageButton.hoverOnArrow
        }

        CVArrowButton {
            id: arrow

            x: -1
            y: -3
            onClicked: pageButton.clicked()

            HoverHandler {
                id: hoverHandlerRight

                enabled: pageButton.hoverOnArrow
            }
        }
    }
}
