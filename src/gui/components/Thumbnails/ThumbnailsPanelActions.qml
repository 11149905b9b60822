import QtQuick
import QtQuick.Layouts
import gui

// The header row of the thumbnail strip: the participant count opens the choice of layouts (each
// detaches the strip into its own window in that layout), then attach or detach, and close. It acts
// on the strip of the document that holds it, reached by the id `thumbnailsController`.
RowLayout {
    id: root

    property bool isAttached: false

    function detachThumbnails(thumbnailsLayout) {
        thumbnailsController.attachThumbnails(false, thumbnailsLayout);
    }

    function attachThumbnails(isAttached) {
        thumbnailsController.attachThumbnails(isAttached, thumbnailsController.thumbnailsLayout);
    }

    function closeThumbnails() {
        thumbnailsController.closeThumbnails();
    }

    spacing: 0
    height: 36
    anchors.top: parent.top
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.leftMargin: 9
    anchors.rightMargin: 9

    CVChip {
        id: participantsChip

        objectName: "participantsChip"
        chipType: CVChip.ChipType.PanelInfo
        chipText: String(thumbnailsController.participantCount)
        onClicked: thumbnailsLayoutTooltip.visible = !thumbnailsLayoutTooltip.visible
    }

    Item {
        Layout.fillWidth: true
    }

    CVButton {
        objectName: "attachButton"
        iconSource: root.isAttached ? IconSources.filled.send_to : IconSources.filled.pop_in
        iconWidth: 16
        iconHeight: 16
        noPadding: true
        onClicked: root.attachThumbnails(!root.isAttached)
    }

    CVButton {
        objectName: "closeThumbnailsButton"
        iconSource: IconSources.filled.close_window
        iconWidth: 16
        iconHeight: 16
        noPadding: true
        onClicked: root.closeThumbnails()
    }

    CVTooltipWindow {
        id: thumbnailsLayoutTooltip

        anchorItem: participantsChip
        visible: false

        ColumnLayout {
            spacing: 6

            LayoutMenuItem {
                objectName: "gridViewEntry"
                text: "Grid view"
                layout: Thumbnails.ThumbnailsLayout.Grid
                iconSource: "qrc:/icons/fix/gridView.png"
                iconSourceChecked: "qrc:/icons/fix/gridViewHover.png"
            }
            LayoutMenuItem {
                objectName: "horizontalViewEntry"
                text: "Horizontal view"
                layout: Thumbnails.ThumbnailsLayout.Horizontal
                iconSource: "qrc:/icons/fix/horizontalView.png"
                iconSourceChecked: "qrc:/icons/fix/horizontalViewHover.png"
            }
            LayoutMenuItem {
                objectName: "verticalViewEntry"
                text: "Vertical view"
                layout: Thumbnails.ThumbnailsLayout.Vertical
                iconSource: "qrc:/icons/fix/verticalView.png"
                iconSourceChecked: "qrc:/icons/fix/verticalViewHover.png"
            }
        }
    }

    component LayoutMenuItem: StreamMenuItem {
        property int layout: 0

        textColor: Colors.text_1
        iconColor: Colors.text_1
        checked: thumbnailsController.thumbnailsLayout === layout
        onClicked: {
            root.detachThumbnails(layout);
            thumbnailsLayoutTooltip.visible = false;
        }
    }
}
