import QtQuick
import gui

// The main viewer: in the active-speaker layouts a strip of tiles along the top and the large frame
// under it; in the grid the tiles share the whole viewer.
MainViewerLayoutController {
    id: root

    property var isFullScreenStreamMode: false
    property bool isDrawMode: false
    readonly property bool thumbnailsShown: !thumbnails.isThumbnailsHidden && thumbnails.canReceiveFrames

    objectName: "mainViewerLayoutController"

    // Declared first: the live room finds the frame's children by name before the tiles' namesakes.
    ActiveSpeakerWrapper {
        id: activeSpeakerWrapper

        visible: root.isActiveSpeakerLayout && streamController !== null
        isRecordingMode: root.isRecordingMode
        isDrawMode: root.isDrawMode
        removeModalParent: root.parent
        anchors.top: root.thumbnailsShown && !root.isFullScreenStreamMode ? thumbnails.bottom : parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.topMargin: root.isFullScreenStreamMode || root.isPrimaryStreamLayout ? 0
                           : root.thumbnailsShown ? 20 : 10
        anchors.bottomMargin: root.isFullScreenStreamMode || root.isPrimaryStreamLayout ? 0 : 10

        onFullScreenStreamModeChanged: isFullScreen => {
            if (isFullScreen && thumbnails.canReceiveFrames && !thumbnails.isThumbnailsHidden) {
                thumbnails.isThumbnailsHidden = true;
                thumbnails.canReceiveFrames = false;
            } else if (!isFullScreen && !thumbnails.canReceiveFrames && thumbnails.isThumbnailsHidden) {
                thumbnails.isThumbnailsHidden = false;
                thumbnails.canReceiveFrames = true;
            }
            root.isFullScreenStreamMode = isFullScreen;
        }
    }

    Thumbnails {
        id: thumbnails

        anchors.top: parent.top
        anchors.topMargin: root.isActiveSpeakerLayout && root.thumbnailsShown ? 10 : 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        height: root.isActiveSpeakerLayout ? (root.thumbnailsShown ? 120 : 0) : parent.height
        opacity: root.isActiveSpeakerLayout && !root.thumbnailsShown ? 0 : 1
        backgroundColor: "transparent"
        spacing: root.isActiveSpeakerLayout ? 6 : 20
        scrollbarMargin: true
        isAttachedGridView: !root.isActiveSpeakerLayout
        isDrawMode: root.isDrawMode
        isRecordingMode: root.isRecordingMode
    }
}
