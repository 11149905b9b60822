import QtQuick
import gui

// The main viewer: in the active-speaker layouts the thumbnail panel floats at the top (the user can
// drag it away and dock it again) above the large frame; in the grid the panel's tiles share the whole
// viewer.
MainViewerLayoutController {
    id: root

    property bool isThumbnailsDocked: true
    property var isFullScreenStreamMode: false
    property bool isDrawMode: false

    objectName: "mainViewerLayoutController"

    // The docked strip follows the viewer: a row under the active speaker, the grid otherwise. A hidden
    // strip (detached or closed) keeps its layout until it comes back.
    function updateThumbnailsLayout() {
        if (!thumbnailsPanel.hidden)
            thumbnailsPanel.setThumbnailsLayout(root.isActiveSpeakerLayout ? Thumbnails.ThumbnailsLayout.Horizontal
                                                                           : Thumbnails.ThumbnailsLayout.Grid);
        root.isThumbnailsDocked = true;
    }

    onMainViewerLayoutChanged: updateThumbnailsLayout()
    onIsActiveSpeakerLayoutChanged: updateThumbnailsLayout()

    states: [
        State {
            name: "dragging"
            when: thumbnailsPanel.isDragging || !root.isThumbnailsDocked
            AnchorChanges {
                target: thumbnailsPanel
                anchors.top: undefined
                anchors.horizontalCenter: undefined
            }
        },
        State {
            name: "setThumbnailsDocked"
            when: (!thumbnailsPanel.isDragging && root.isThumbnailsDocked) || thumbnailsPanel.hidden
            AnchorChanges {
                target: thumbnailsPanel
                anchors.top: root.top // qmllint disable type
                anchors.horizontalCenter: root.horizontalCenter // qmllint disable type
            }
        }
    ]
    // Only docking animates: an animation on releasing the anchors would pull the panel back to its
    // old place while the user drags it away.
    transitions: Transition {
        to: "setThumbnailsDocked"
        AnchorAnimation { duration: 150 }
    }

    // Declared first: the live room finds the frame's children by name before the tiles' namesakes.
    ActiveSpeakerWrapper {
        id: activeSpeakerWrapper

        visible: root.isActiveSpeakerLayout && streamController !== null
        isRecordingMode: root.isRecordingMode
        isDrawMode: root.isDrawMode
        parentWindow: root.parent
        anchors.top: dropArea.bottom
        anchors.left: root.left
        anchors.right: root.right
        anchors.bottom: root.bottom
        anchors.topMargin: root.isFullScreenStreamMode || root.isPrimaryStreamLayout ? 0
                           : thumbnailsPanel.hidden ? 10 : 20
        anchors.bottomMargin: root.isFullScreenStreamMode || root.isPrimaryStreamLayout ? 0 : 10

        // With the panel away from its place (undocked or hidden) the frame takes the whole viewer.
        states: [
            State {
                name: "activeSpeaker"
                when: (!root.isThumbnailsDocked && root.isActiveSpeakerLayout) || thumbnailsPanel.hidden
                AnchorChanges {
                    target: activeSpeakerWrapper
                    anchors.top: root.top // qmllint disable type
                    anchors.left: root.left // qmllint disable type
                    anchors.right: root.right // qmllint disable type
                    anchors.bottom: root.bottom // qmllint disable type
                }
            },
            State {
                when: !root.isActiveSpeakerLayout
                PropertyChanges { activeSpeakerWrapper.opacity: 0 }
            }
        ]
        transitions: Transition {
            AnchorAnimation { duration: 300 }
        }

        onFullScreenStreamModeChanged: isFullScreen => {
            if (isFullScreen && thumbnailsPanel.canReceiveFrames && !thumbnailsPanel.hidden) {
                thumbnailsPanel.setHidden(true);
                thumbnailsPanel.setCanReceiveFrames(false);
            } else if (!isFullScreen && !thumbnailsPanel.canReceiveFrames && thumbnailsPanel.hidden) {
                thumbnailsPanel.setHidden(false);
                thumbnailsPanel.setCanReceiveFrames(true);
            }
            root.isFullScreenStreamMode = isFullScreen;
        }
    }

    ThumbnailsPanel {
        id: thumbnailsPanel

        // An undocked panel whose header left the viewer comes back to the viewer's centre.
        function intersected(rect1, rect2) {
            const width = Math.min(rect1.x + rect1.width, rect2.x + rect2.width) - Math.max(rect1.x, rect2.x);
            const height = Math.min(rect1.y + rect1.height, rect2.y + rect2.height) - Math.max(rect1.y, rect2.y);
            return width > 0 && height > 0;
        }

        function updateVisibility() {
            const viewer = Qt.rect(0, 0, root.width, root.height);
            const grip = Qt.rect(x, y, width, 36);
            if (!root.isThumbnailsDocked && !intersected(viewer, grip)) {
                x = root.width / 2 - width / 2;
                y = root.height / 2 - height / 2;
            }
        }

        isActiveSpeakerLayout: root.isActiveSpeakerLayout
        isDrawMode: root.isDrawMode
        isRecordingMode: root.isRecordingMode
        anchors.top: root.top
        anchors.topMargin: root.isActiveSpeakerLayout ? 10 : 0
        anchors.horizontalCenter: root.horizontalCenter
        // A hidden panel keeps its own size; only its opacity changes.
        width: hidden ? implicitWidth : root.isActiveSpeakerLayout ? Math.min(implicitWidth, root.width) : root.width
        height: hidden || root.isActiveSpeakerLayout ? implicitHeight : root.height
        opacity: hidden ? 0 : 1

        // Its size changes at once: with Qt 6.4 a Behavior on the size of this anchored panel crashes
        // the animation timer when the room view is torn down while it runs.
        Behavior on opacity {
            NumberAnimation { duration: 700; easing.type: Easing.InOutCubic }
        }

        onHiddenChanged: root.updateThumbnailsLayout()
        onIsDraggingChanged: updateVisibility()
    }

    DropArea {
        id: dropArea

        objectName: "thumbnailsDropArea"
        anchors.top: root.top
        anchors.left: root.left
        anchors.right: root.right
        height: thumbnailsPanel.height
        keys: ["thumbnails_drag"]
        enabled: !thumbnailsPanel.hidden && root.isActiveSpeakerLayout

        onEntered: root.isThumbnailsDocked = true
        onExited: root.isThumbnailsDocked = false
        onDropped: root.isThumbnailsDocked = true
    }
}
