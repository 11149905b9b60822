import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import gui

// The client's standard dialog: a dark rounded frame centred on an item, with an optional title row,
// a body and/or a description, and up to three action buttons. It never closes itself: it reports the
// user's choice through signals and the caller closes it.
CVDropdownPopup {
    id: modal

    enum ModalSize { Narrow, Small, Regular, Wide, Auto }

    property var modalContainer
    property bool blockBackgroundInteraction: false
    property int modalSize: CVModal.ModalSize.Auto
    readonly property int modalSizeWidth: {
        switch (modalSize) {
        case CVModal.ModalSize.Narrow: return 243;
        case CVModal.ModalSize.Small: return 314;
        case CVModal.ModalSize.Regular: return 468;
        case CVModal.ModalSize.Wide: return 640;
        case CVModal.ModalSize.Auto: return Math.trunc(popupContent.implicitWidth);
        default: return 314;
        }
    }
    property alias title: modalHeader.title
    property alias titleIconPath: modalHeader.titleIconPath
    property alias modalBody: bodyLoader.sourceComponent
    property alias description: descriptionText.text
    // Rich by default; a description that carries outside text (a room's name) is shown as plain text.
    property alias descriptionFormat: descriptionText.textFormat
    property var bodyItem: null
    property int sideMargin: 15
    // A body that scrolls its own content: where the container is too small for the whole frame, it
    // is handed the smaller area instead of being scrolled as a whole.
    property bool bodyScrolls: false
    // The frame never grows past its container, less this margin on every side: the body's area gives
    // way, so that the title and the action row stay in reach.
    property int containerMargin: 8
    readonly property real maximumWidth: modal.containerExtent(true)
    readonly property real maximumHeight: modal.containerExtent(false)
    property alias showConfirmButton: modalActions.showConfirmButton
    property alias showCancelButton: modalActions.showCancelButton
    property alias showCustomLeftButton: modalActions.showCustomLeftButton
    property alias confirmEnabled: modalActions.confirmEnabled
    property alias cancelEnabled: modalActions.cancelEnabled
    property alias confirmButtonText: modalActions.confirmButtonText
    property alias cancelButtonText: modalActions.cancelButtonText
    property alias leftActionButtonText: modalActions.leftActionButtonText

    signal confirm()
    signal cancel()
    signal leftAction()
    // Called by the header's close button by name; the close button acts like cancel.
    signal closeButtonClicked()

    // The container's width or height less the margins; unbounded while it has no size yet.
    function containerExtent(horizontal) {
        const container = modal.modalContainer ? modal.modalContainer : modal.parent;
        const extent = container ? (horizontal ? container.width : container.height) : 0;
        return extent > 2 * modal.containerMargin ? extent - 2 * modal.containerMargin : Number.POSITIVE_INFINITY;
    }

    onCloseButtonClicked: cancel()

    // Centred on the container's centre whatever the parent is; a container that only moves does not
    // move an open modal. The container may have moved while the modal was closed (a layout settles
    // after the modal was made), so the position is taken again each time the modal opens. The frame
    // stands on whole pixels: on a half pixel, an area of the body that clips loses its edge lines.
    property int placement: 0
    onAboutToShow: placement++
    x: {
        void placement;
        if (modalContainer)
            return Math.round(modalContainer.mapToItem(parent, modalContainer.width / 2 - width / 2,
                                                       modalContainer.height / 2 - height / 2).x);
        return parent ? Math.round((parent.width - width) / 2) : 0;
    }
    y: {
        void placement;
        if (modalContainer)
            return Math.round(modalContainer.mapToItem(parent, modalContainer.width / 2 - width / 2,
                                                       modalContainer.height / 2 - height / 2).y);
        return parent ? Math.round((parent.height - height) / 2) : 0;
    }
    modal: blockBackgroundInteraction
    focus: blockBackgroundInteraction
    implicitWidth: modalSizeWidth
    width: Math.min(implicitWidth, maximumWidth)
    height: Math.min(implicitHeight, maximumHeight)
    persistPopup: true
    closesOthers: false

    popupContent: CVDropdownBase {
        id: frame

        // Without a body, an automatic width is what the title, the buttons and the description need;
        // a long description wraps at the regular dialog width instead of widening the dialog.
        readonly property real naturalContentWidth: Math.max(
            modalHeader.visible ? modalHeader.implicitWidth - 2 * modal.sideMargin : 0,
            modalActions.implicitWidth,
            descriptionText.visible ? Math.min(descriptionText.implicitWidth, 468 - 2 * modal.sideMargin) : 0)

        size: CVDropdownBase.Size.Medium
        theme: CVDropdownBase.Theme.Dark
        verticalPadding: 0
        horizontalPadding: 0
        implicitWidth: Math.max(bodyArea.Layout.preferredWidth, naturalContentWidth) + 2 * modal.sideMargin
        implicitHeight: column.implicitHeight

        // Above the frame's background, beneath the column: drags the frame by its empty parts.
        CVDragHandler {
            z: -0.5
        }

        dropdownItem: ColumnLayout {
            id: column

            CVModalHeader {
                id: modalHeader

                visible: title !== ""
                Layout.minimumHeight: implicitHeight
            }

            // Only the body gives way when the frame is held below its natural size (the other rows keep
            // their heights as their minimum).
            Flickable {
                id: bodyArea

                readonly property real bodyWidth: bodyLoader.item ? (bodyLoader.item as Item).implicitWidth : 0
                readonly property real bodyHeight: bodyLoader.item ? (bodyLoader.item as Item).implicitHeight : 0
                readonly property bool squeezed: Math.ceil(width) < Math.floor(bodyWidth)
                                                 || Math.ceil(height) < Math.floor(bodyHeight)

                objectName: "modalBodyArea"
                Layout.leftMargin: modal.sideMargin
                Layout.rightMargin: modal.sideMargin
                Layout.preferredWidth: bodyWidth
                Layout.preferredHeight: bodyHeight
                // A layout gives way only where an item may fill: at its natural size the area is the body's.
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: bodyLoader.width
                contentHeight: bodyLoader.height
                // A body shown whole neither clips nor takes drags from the frame.
                clip: squeezed
                interactive: squeezed && !modal.bodyScrolls
                boundsBehavior: Flickable.StopAtBounds

                ScrollBar.vertical: CVScrollBar {
                    id: bodyScrollBar

                    frame: bodyArea
                    isScrollBarNeeded: bodyArea.interactive && bodyArea.height < bodyArea.contentHeight
                }

                WheelHandler {
                    enabled: bodyArea.interactive
                    onWheel: (wheel) => bodyScrollBar.scrollElements(wheel)
                }

                Loader {
                    id: bodyLoader

                    width: modal.bodyScrolls ? bodyArea.width : bodyArea.bodyWidth
                    height: modal.bodyScrolls ? bodyArea.height : bodyArea.bodyHeight
                    clip: false
                    onLoaded: modal.bodyItem = item
                }
            }

            // Callers use bold and line-break markup in descriptions.
            Text {
                id: descriptionText

                visible: text !== ""
                horizontalAlignment: Text.AlignLeft
                font: Fonts.text_regular_2
                color: Colors.background_light_100
                wrapMode: Text.Wrap
                textFormat: Text.AutoText
                Layout.topMargin: 12
                Layout.leftMargin: modal.sideMargin
                Layout.rightMargin: modal.sideMargin
                Layout.fillWidth: true
                Layout.minimumHeight: implicitHeight
            }

            CVModalActions {
                id: modalActions

                Layout.fillWidth: true
                Layout.minimumHeight: implicitHeight
                onConfirm: modal.confirm()
                onCancel: modal.cancel()
                onLeftAction: modal.leftAction()
            }
        }
    }
}
