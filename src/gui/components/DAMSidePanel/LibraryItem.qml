import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// One cell of the library's grid: a folder, which opens when clicked, or a file with its thumbnail,
// name and date. A file with a thumbnail can be streamed from its play button, its hover menu or a
// double click, and opened in the provider's web application.
AbstractButton {
    id: libraryItem

    enum Type { File, Folder }
    enum Status { Default, Streaming, Disabled }

    property int type: LibraryItem.Type.Folder
    property string name: "No Name"
    property string url: ""
    property string modifiedAt: "No Date Available"
    property string fileId: ""
    property bool streaming: false
    property bool streamLoading: false
    property bool streamActionAvailable: false
    readonly property bool hasThumbnail: url !== ""
    readonly property bool isFolder: type === LibraryItem.Type.Folder
    readonly property bool streamable: type === LibraryItem.Type.File && hasThumbnail
    readonly property int status: (!streamable && !isFolder) || streamLoading ? LibraryItem.Status.Disabled
                                : streaming ? LibraryItem.Status.Streaming : LibraryItem.Status.Default
    readonly property bool contentHovered: (hovered || dropdown.hovered) && status !== LibraryItem.Status.Disabled
    readonly property bool canStartStream: status === LibraryItem.Status.Default && streamActionAvailable

    // "Modified 2024/03/15" for 2024-03-15T10:22:33Z.
    function dateText(value) {
        return qsTr("Modified ") + value.split("T")[0].replace(/-/g, "/");
    }

    objectName: "libraryItem"
    width: 168
    height: 142
    hoverEnabled: true

    onClicked: {
        if (status !== LibraryItem.Status.Disabled && isFolder)
            controller.openFolder(fileId, name);
    }
    onDoubleClicked: {
        if (streamable && canStartStream)
            controller.streamFile(fileId);
    }
    onHoveredChanged: {
        if (streamable && !dropdown.opened)
            dropdown.open();
    }

    background: Rectangle {
        id: libraryItemBackground

        radius: 3
        border.width: 1
        color: libraryItem.contentHovered ? Colors.background_dark_20 : Colors.background_light_5
        border.color: libraryItem.contentHovered ? Colors.background_light_20
                    : libraryItem.status === LibraryItem.Status.Streaming ? Colors.text_1 : Colors.background_light_10
    }

    Rectangle {
        objectName: "dimmingLayer"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.3)
        radius: 3
        visible: libraryItem.status === LibraryItem.Status.Disabled
                 || (libraryItem.streamable && !libraryItem.streamActionAvailable)
    }

    contentItem: GridLayout {
        id: fileContent

        rowSpacing: 0
        columns: 1

        Rectangle {
            id: libraryItemContent

            color: "transparent"
            radius: 4
            Layout.preferredWidth: 156
            Layout.preferredHeight: 92
            Layout.leftMargin: 6
            Layout.topMargin: 6
            Layout.rightMargin: 6
            Layout.bottomMargin: 0
            Layout.alignment: Qt.AlignTop | Qt.AlignHCenter

            Image {
                objectName: "preview"
                anchors.centerIn: parent
                source: libraryItem.isFolder ? IconSources.filled.folder
                      : libraryItem.hasThumbnail ? libraryItem.url : IconSources.filled.pdf
                width: libraryItem.hasThumbnail ? 156 : 90
                height: libraryItem.hasThumbnail ? 92 : 90
                fillMode: Image.PreserveAspectFit
                antialiasing: true
            }

            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, 0.5)
                radius: 3
                visible: (libraryItem.hovered || dropdown.hovered) && libraryItem.hasThumbnail
            }
        }

        RowLayout {
            spacing: 0
            Layout.bottomMargin: 5
            Layout.leftMargin: 3

            CVToolBarButton {
                id: playButton

                objectName: "playButton"
                buttonType: CVToolBarButton.ButtonType.Stream
                buttonSize: 28
                iconSize: 12
                visible: libraryItem.hasThumbnail
                iconSource: libraryItem.status === LibraryItem.Status.Default ? IconSources.filled.play
                                                                            : IconSources.filled.stop_stream
                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight

                eventHandler.onClicked: {
                    if (!libraryItem.streamActionAvailable)
                        return;
                    if (libraryItem.status === LibraryItem.Status.Default)
                        controller.streamFile(libraryItem.fileId);
                    else if (libraryItem.status === LibraryItem.Status.Streaming)
                        controller.stopStreamFile(libraryItem.fileId);
                }

                CVLoadingWheel {
                    objectName: "streamLoadingMark"
                    equidistant: false
                    anchors.fill: parent
                    visible: libraryItem.streamLoading
                }
            }

            ColumnLayout {
                spacing: 4
                Layout.leftMargin: libraryItem.hasThumbnail ? 2 : 10

                Text {
                    objectName: "nameText"
                    text: libraryItem.name
                    textFormat: Text.PlainText
                    font: Fonts.text_regular_2
                    color: Colors.text_1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    Layout.preferredWidth: libraryItem.hasThumbnail ? 120 : 150
                }

                Text {
                    objectName: "dateText"
                    text: libraryItem.dateText(libraryItem.modifiedAt)
                    textFormat: Text.PlainText
                    font: Fonts.overline_medium
                    color: Colors.text_8
                    horizontalAlignment: Text.AlignLeft
                    Layout.bottomMargin: 1
                }
            }
        }
    }

    CVDropdownPopup {
        id: dropdown

        objectName: "streamMenu"
        x: 20
        y: 5
        closingDelay: 200
        parentHovered: hoverHandler.hovered
        popupContent: CVDropdownBase {
            size: CVDropdownBase.Size.Small
            theme: CVDropdownBase.Theme.Dark
            implicitWidth: 131

            dropdownItem: ColumnLayout {
                spacing: 0

                CVDropdownItem {
                    objectName: "streamFileItem"
                    type: CVDropdownItem.Type.PrimaryAction
                    style: CVDropdownItem.Style.Icon
                    size: CVDropdownItem.Size.Small
                    buttonIcon: IconSources.filled.play
                    buttonText: qsTr("Stream file")
                    onClicked: {
                        if (!libraryItem.canStartStream)
                            return;
                        controller.streamFile(libraryItem.fileId);
                        dropdown.close();
                    }
                }

                CVDropdownItem {
                    type: CVDropdownItem.Type.Divider
                    size: CVDropdownItem.Size.Small
                    Layout.fillWidth: true
                }

                CVDropdownItem {
                    objectName: "openInAppItem"
                    type: CVDropdownItem.Type.MenuItem
                    style: CVDropdownItem.Style.Icon
                    iconPosition: CVDropdownItem.IconPosition.Right
                    size: CVDropdownItem.Size.Small
                    buttonIcon: IconSources.filled.send_to
                    buttonText: qsTr("Open in ") + controller.appName
                    onClicked: {
                        controller.openInApp(libraryItem.fileId);
                        dropdown.close();
                    }
                }
            }

            WheelHandler {
                onWheel: (wheel) => scrollBar.scrollElements(wheel)
            }
        }
    }

    HoverHandler {
        id: hoverHandler

        objectName: "itemHoverHandler"
        cursorShape: libraryItem.status === LibraryItem.Status.Disabled ? Qt.ArrowCursor : Qt.PointingHandCursor
    }
}
