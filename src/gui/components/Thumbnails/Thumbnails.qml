import QtQuick
import QtQuick.Controls
import gui
import "ThumbnailGrid.js" as ThumbnailGrid

// The strip of stream tiles: a row, a column or a grid. The native controller makes the tiles; this
// view sizes, places, shows and hides them and tells the controller which ones are on screen.
ThumbnailsController {
    id: root

    enum ThumbnailsLayout { Horizontal, Vertical, Grid }

    readonly property bool hidden: isThumbnailsHidden
    readonly property bool isScrollbarShown: horizontalBar.isShown
    property bool scrollbarMargin: false
    readonly property int scrollbarRightMargin: !scrollbarMargin && verticalBar.isShown ? verticalBar.totalWidth : 0
    readonly property int scrollbarBottomMargin: !scrollbarMargin && horizontalBar.isShown
                                                 ? horizontalBar.totalHeight : 0
    property size minContentSize: Qt.size(0, 0)
    property int maxContentHeight: 0
    readonly property bool isVertical: thumbnailsLayout === Thumbnails.ThumbnailsLayout.Vertical
    readonly property bool isHorizontal: thumbnailsLayout === Thumbnails.ThumbnailsLayout.Horizontal
    readonly property bool isGrid: thumbnailsLayout === Thumbnails.ThumbnailsLayout.Grid
    property int spacing: 0
    readonly property int borderWidth: isAttachedGridView ? 4 : 0
    property color backgroundColor: "transparent"
    property bool isAttachedGridView: false
    property bool isDrawMode: false
    property bool isRecordingMode: false

    objectName: "thumbnailsController"
    visible: thumbnails.length > 0 // qmllint disable type
    enabled: canReceiveFrames

    function clamp(value, min, max) {
        return Math.max(min, Math.min(max, value));
    }

    function contains(rect1, rect2) {
        return rect2.x >= rect1.x && rect2.y >= rect1.y && rect2.x + rect2.width <= rect1.x + rect1.width
               && rect2.y + rect2.height <= rect1.y + rect1.height;
    }

    function intersected(rect1, rect2) {
        const width = Math.min(rect1.x + rect1.width, rect2.x + rect2.width) - Math.max(rect1.x, rect2.x);
        const height = Math.min(rect1.y + rect1.height, rect2.y + rect2.height) - Math.max(rect1.y, rect2.y);
        return width > 0 && height > 0;
    }

    function isValid(rect) {
        return rect.width > 0 && rect.height > 0;
    }

    function scrollElements(wheel) {
        let bar = null;
        if (isVertical)
            bar = verticalBar;
        else if (isHorizontal)
            bar = horizontalBar;
        if (!bar)
            return;
        bar.active = true;
        if (wheel.angleDelta.y > 0)
            bar.decrease();
        else
            bar.increase();
    }

    function relayOut() {
        thumbnailsWrapper.updateLayout();
        thumbnailsWrapper.updateItemsVisibility();
    }

    onThumbnailsLayoutChanged: relayOut()
    onThumbnailsChanged: relayOut()
    onCanReceiveFramesChanged: thumbnailsWrapper.updateItemsVisibility()
    onWidthChanged: {
        if (hidden)
            return;
        thumbnailsWrapper.updateLayout();
        if (!isVertical)
            thumbnailsWrapper.updateItemsVisibility();
    }
    onHeightChanged: {
        if (hidden)
            return;
        thumbnailsWrapper.updateLayout();
        if (!isHorizontal)
            thumbnailsWrapper.updateItemsVisibility();
    }
    onBackgroundColorChanged: {
        for (const tile of thumbnails) {
            tile.backgroundColor = backgroundColor;
            tile.borderWidth = borderWidth;
        }
    }
    // Keeps the tile beyond the dragged one in view while a tile is dragged along the row.
    onDraggingUpdated: (visibilityIndex, dragIndex) => {
        if (!isHorizontal || visibilityIndex < 0 || visibilityIndex >= thumbnails.length)
            return;
        const tile = thumbnails[visibilityIndex];
        const safeArea = Qt.rect(horizontalBar.offset + tile.width, verticalBar.offset,
                                 width - 2 * tile.width, height);
        if (!isValid(safeArea))
            return;
        const tileRect = Qt.rect(tile.x, tile.y, tile.width, tile.height);
        if (contains(safeArea, tileRect))
            return;
        const distance = tile.x > safeArea.x ? (safeArea.x + safeArea.width) - (tile.x + tile.width)
                                             : safeArea.x - tile.x;
        const step = distance / flickable.contentWidth * (1 - horizontalBar.size);
        horizontalBar.position = clamp(horizontalBar.position - step, 0, 1 - horizontalBar.size);
    }

    Flickable {
        id: flickable

        anchors.fill: parent
        anchors.topMargin: !root.scrollbarMargin && horizontalBar.isShown ? -horizontalBar.totalHeight / 2 : 0
        anchors.leftMargin: !root.scrollbarMargin && verticalBar.isShown ? -verticalBar.totalWidth / 2 : 0
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: 0
        contentHeight: 0
        interactive: false

        ScrollBar.vertical: ScrollBar {
            id: verticalBar

            readonly property int totalWidth: 12
            property bool isShown: false
            readonly property real offset: size === 1 ? 0 : position * flickable.contentHeight

            parent: root
            x: root.width - width
            y: 0
            height: root.height
            width: 10
            policy: root.isVertical ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            hoverEnabled: isShown
            interactive: isShown
            wheelEnabled: true
            contentItem: Rectangle {
                implicitWidth: 16
                radius: 10
                color: Qt.rgba(0.69, 0.69, 0.69, 0.5)
                visible: verticalBar.isShown
            }
            onPositionChanged: {
                scrollViewController.verticalOffset = offset;
                thumbnailsWrapper.updateItemsVisibility();
            }
        }

        ScrollBar.horizontal: ScrollBar {
            id: horizontalBar

            readonly property int totalHeight: 12
            property bool isShown: false
            property bool everHovered: false
            readonly property real offset: size === 1 ? 0 : position * flickable.contentWidth

            parent: root
            x: 0
            y: flickable.y + flickable.height - height + (root.scrollbarMargin ? 12 : 0)
            width: root.width
            height: 10
            policy: everHovered && root.isHorizontal && isShown ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            hoverEnabled: isShown
            interactive: isShown
            wheelEnabled: true
            contentItem: Rectangle {
                implicitHeight: 12
                radius: 10
                color: Qt.rgba(0.69, 0.69, 0.69, 0.5)
                visible: horizontalBar.isShown
            }
            Behavior on position {
                NumberAnimation {
                    duration: 600
                    easing.type: Easing.InOutQuad
                }
            }
            onPositionChanged: {
                scrollViewController.horizontalOffset = offset;
                thumbnailsWrapper.updateItemsVisibility();
            }
        }

        WheelHandler {
            onWheel: wheel => root.scrollElements(wheel)
        }

        HoverHandler {
            onHoveredChanged: {
                if (hovered)
                    horizontalBar.everHovered = true;
            }
        }

        ScrollViewController {
            id: scrollViewController
            objectName: "scrollViewController"
        }

        OverflowThumbnail {
            id: overflowThumbnail
            objectName: "overflowThumbnail"
            visible: false

            Connections {
                target: overflowThumbnail.eventHandler

                function onClicked(mouse) {
                    if (mouse.button === Qt.LeftButton)
                        root.toggleParticipantList();
                }
            }
        }

        Item {
            id: thumbnailsWrapper

            property bool thumbRatioLarge: true
            readonly property size minThumbSize: Qt.size(213, thumbRatioLarge ? 120 : 160)
            property int columns: 0
            property int rows: 0
            readonly property real minWidth: minThumbSize.width * columns + Math.max(0, columns - 1) * root.spacing
            readonly property real minHeight: minThumbSize.height * rows + Math.max(0, rows - 1) * root.spacing
            property int thumbsToShow: root.thumbnails.length // qmllint disable type

            objectName: "thumbnailsWrapper"
            x: 0
            y: 0

            function updateLayout() {
                const tiles = root.thumbnails; // qmllint disable type
                const n = tiles.length;
                if (n === 0)
                    return;
                const plan = ThumbnailGrid.plan({
                    count: n, width: root.width, height: root.height, spacing: root.spacing,
                    layout: root.thumbnailsLayout, attachedGrid: root.isAttachedGridView,
                    maxCount: root.maxThumbnailsCount, ratioLarge: thumbRatioLarge
                });
                thumbRatioLarge = plan.ratioLarge;
                thumbsToShow = plan.thumbsToShow;
                if (root.isGrid && root.isAttachedGridView) {
                    overflowThumbnail.participants = n - plan.thumbsToShow;
                    root.visibleThumbnailsCount = plan.thumbsToShow;
                }
                if (plan.maxContentHeight >= 0)
                    root.maxContentHeight = plan.maxContentHeight;
                overflowThumbnail.visible = plan.overflow;
                columns = plan.columns;
                rows = plan.rows;
                const dragEnabledHere = !(root.isGrid && root.isAttachedGridView);
                for (let index = 0; index < plan.cells.length; ++index) {
                    const cell = plan.cells[index];
                    if (index < n) {
                        const tile = tiles[index];
                        tile.width = plan.width;
                        tile.height = plan.height;
                        tile.isAttachedGridView = root.isAttachedGridView;
                        tile.isDrawMode = root.isDrawMode;
                        tile.isRecordingMode = root.isRecordingMode;
                        tile.isDragEnabled = tile.streamDirection === Stream.StreamDirection.Incoming
                                             && tile.streamType === Stream.StreamType.Participant && dragEnabledHere;
                        if (!tile.isDragging) {
                            tile.x = cell.x;
                            tile.y = cell.y;
                        }
                        tile.backgroundColor = root.backgroundColor;
                        tile.borderWidth = root.borderWidth;
                    }
                    if (plan.overflow) {
                        overflowThumbnail.width = plan.width;
                        overflowThumbnail.height = plan.height;
                        overflowThumbnail.x = cell.x;
                        overflowThumbnail.y = cell.y;
                    }
                }
                if (plan.overflow) {
                    const first = plan.thumbsToShow;
                    overflowThumbnail.firstIntials = tiles[first].userNameInitials;
                    overflowThumbnail.thirdInitials = "";
                    if (first + 1 < n)
                        overflowThumbnail.secondInitials = tiles[first + 1].userNameInitials;
                    if (first + 2 < n)
                        overflowThumbnail.thirdInitials = tiles[first + 2].userNameInitials;
                }
                flickable.contentWidth = plan.contentWidth;
                flickable.contentHeight = plan.contentHeight;
                horizontalBar.isShown = root.width < flickable.contentWidth && !root.isVertical;
                verticalBar.isShown = root.height < flickable.contentHeight && root.isVertical;
                root.minContentSize = Qt.size(minWidth + root.scrollbarRightMargin,
                                              minHeight + root.scrollbarBottomMargin);
            }

            function updateItemsVisibility() {
                const tiles = root.thumbnails; // qmllint disable type
                if (tiles.length === 0)
                    return;
                const view = Qt.rect(horizontalBar.offset, verticalBar.offset, root.width, root.height);
                if (!root.isValid(view) && root.canReceiveFrames)
                    return;
                const attachedGrid = root.isGrid && root.isAttachedGridView;
                for (let index = 0; index < tiles.length; ++index) {
                    const tile = tiles[index];
                    if (tile.isDragging || tile.width > view.width || tile.height > view.height)
                        continue;
                    const onGrid = !attachedGrid || index < thumbsToShow;
                    const shown = root.canReceiveFrames && onGrid
                                  && root.intersected(view, Qt.rect(tile.x, tile.y, tile.width, tile.height));
                    tile.isVideoVisible = shown;
                    tile.visible = shown;
                }
                root.thumbnailsVisibilityUpdated();
            }
        }
    }
}
