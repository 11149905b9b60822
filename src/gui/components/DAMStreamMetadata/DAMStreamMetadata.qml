import QtQuick
import gui

// The pop-up under a library stream's name chip with the record of the stream's file. The sidecar
// manager fills the controller once `initialize` has handed it over.
CVDropdownPopup {
    id: streamMetadataDropdown

    property string streamItemId: ""
    property var streamController: null
    property Item anchorItem: null
    // Any item may anchor the pop-up; one that tracks hovering (the name chip) keeps it open. Untyped,
    // so that `hovered`, which Item lacks, is looked up on whatever item it is.
    readonly property var anchorHover: anchorItem

    function initialize() {
        if (streamController && streamController.initializeDAMPanel)
            streamController.initializeDAMPanel(metadataController);
    }

    y: anchorItem ? anchorItem.height : parent ? parent.height / 2 + 15 : 0
    parentHovered: anchorHover ? anchorHover.hovered === true : false
    // A newer pop-up closed it: an anchor that pins it (the name chip) lets go too.
    onClosed: {
        if (anchorHover && anchorHover.panelPinned !== undefined && anchorHover.hovered !== true)
            anchorHover.panelPinned = false;
    }
    popupContent: DAMStreamMetadataPanel {
        metadataController: metadataController
    }

    DAMStreamMetadataController {
        id: metadataController

        property string streamItemId: streamMetadataDropdown.streamItemId
        property string fileName: ""
        property string fileOwner: ""
        property string created: ""
        property string modified: ""
        property string size: ""

        objectName: "damStreamMetadataController"
        onStreamItemIdChanged: updateFileInfo()
    }
}
