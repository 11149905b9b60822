import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import gui

Item {
    id: scene

    width: 800
    height: 600

    Item {
        id: container
        x: 400
        y: 100
        width: 300
        height: 300
    }

    Component {
        id: modalComponent
        CVModal {
            title: "Delete room"
            description: "This cannot be undone."
            showCancelButton: true
        }
    }
    Component {
        id: bodyModalComponent
        CVModal {
            modalSize: CVModal.ModalSize.Auto
            modalBody: Rectangle {
                property int resets: 0
                function reset() { resets++; }
                implicitWidth: 400
                implicitHeight: 120
                color: "transparent"
            }
        }
    }
    // A container lower than a tall body, as a room view at 1280 x 720 is for the larger stream dialogs.
    Item {
        id: lowContainer
        x: 20
        y: 20
        width: 760
        height: 400
    }
    Component {
        id: tallModalComponent
        CVModal {
            modalContainer: lowContainer
            title: "Stream"
            showCancelButton: true
            modalBody: Rectangle {
                implicitWidth: 500
                implicitHeight: 900
                color: "transparent"
            }
        }
    }
    Component {
        id: backdropComponent
        CVBackdrop {
            property alias panel: panel
            Rectangle {
                id: panel
                x: 100
                y: 100
                width: 200
                height: 150
                color: "grey"
                CVDragHandler {}
            }
        }
    }
    Component {
        id: headerComponent
        Item {
            property int closes: 0
            property alias header: header
            width: 300
            function closeButtonClicked() { closes++; }
            CVModalHeader { id: header; width: 300; title: "Layout" }
        }
    }
    Component {
        id: actionsComponent
        RowLayout {
            width: 400
            property alias actions: actions
            CVModalActions { id: actions }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "Modal"
        when: windowShown

        function openAndWait(modal) {
            modal.open();
            tryVerify(() => modal.opened);
        }

        function test_widthBySizeClass_data() {
            return [
                { tag: "narrow", size: CVModal.ModalSize.Narrow, width: 243 },
                { tag: "small", size: CVModal.ModalSize.Small, width: 314 },
                { tag: "regular", size: CVModal.ModalSize.Regular, width: 468 },
                { tag: "wide", size: CVModal.ModalSize.Wide, width: 640 },
                { tag: "outside the enumeration", size: 9, width: 314 },
            ];
        }

        function test_widthBySizeClass(data) {
            const modal = createTemporaryObject(modalComponent, scene, { modalSize: data.size });
            compare(modal.modalSizeWidth, data.width);
            compare(modal.implicitWidth, data.width);
        }

        function test_centredInItsParentOrOnTheContainer() {
            const modal = createTemporaryObject(modalComponent, scene, { modalSize: CVModal.ModalSize.Regular });
            openAndWait(modal);
            compare(modal.x, (scene.width - modal.width) / 2);
            compare(modal.y, (scene.height - modal.height) / 2);
            modal.modalContainer = container;
            compare(modal.x + modal.width / 2, container.x + container.width / 2);
            compare(modal.y + modal.height / 2, container.y + container.height / 2);
            modal.close();
        }

        // The modal never closes itself: each choice is only reported.
        function test_actionsAreReportedAndTheCloseButtonCancels() {
            const modal = createTemporaryObject(modalComponent, scene);
            const confirms = createTemporaryObject(spyComponent, scene, { target: modal, signalName: "confirm" });
            const cancels = createTemporaryObject(spyComponent, scene, { target: modal, signalName: "cancel" });
            const closes = createTemporaryObject(spyComponent, scene, { target: modal, signalName: "closeButtonClicked" });
            openAndWait(modal);
            const column = modal.contentItem.contentItem;
            const header = column.children[0];
            const actions = column.children[3];
            mouseClick(header.children[2]);
            compare(closes.count, 1);
            compare(cancels.count, 1);
            mouseClick(actions.children[3]);
            compare(confirms.count, 1);
            mouseClick(actions.children[2]);
            compare(cancels.count, 2);
            verify(modal.visible);
            modal.close();
        }

        // The frame stays inside its container with its title and action row whole; only the body's
        // area gives way, handed to a body that scrolls itself, or else scrolled as a whole.
        function test_fitsALowContainer_data() {
            return [
                { tag: "body that scrolls itself", bodyScrolls: true, bodyHeight: 900 },
                { tag: "body scrolled whole", bodyScrolls: false, bodyHeight: 900 },
                { tag: "body that fits", bodyScrolls: false, bodyHeight: 200 },
            ];
        }

        function test_fitsALowContainer(data) {
            const modal = createTemporaryObject(tallModalComponent, scene, { bodyScrolls: data.bodyScrolls });
            modal.bodyItem.implicitHeight = data.bodyHeight;
            openAndWait(modal);
            const column = modal.contentItem.contentItem;
            const area = column.children[1];
            const actions = column.children[3];
            const squeezed = data.bodyHeight === 900;
            tryVerify(() => modal.height <= lowContainer.height - 2 * modal.containerMargin);
            const frameTop = modal.contentItem.mapToItem(lowContainer, 0, 0).y;
            verify(frameTop >= 0);
            const actionsBottom = actions.mapToItem(lowContainer, 0, actions.height).y;
            verify(actionsBottom <= lowContainer.height, actionsBottom);
            compare(column.children[0].height, column.children[0].implicitHeight);
            compare(area.interactive, squeezed && !data.bodyScrolls);
            compare(modal.bodyItem.height, data.bodyScrolls ? area.height : data.bodyHeight);
            if (!squeezed)
                compare(area.height, data.bodyHeight);
            modal.close();
        }

        function test_emptyTitleHidesTheHeaderRow() {
            const modal = createTemporaryObject(modalComponent, scene, { title: "" });
            const header = modal.contentItem.contentItem.children[0];
            verify(!header.visible);
        }

        function test_bodyIsCreatedWithTheModalAndSizesAnAutomaticWidth() {
            const modal = createTemporaryObject(bodyModalComponent, scene);
            verify(modal.bodyItem !== null);
            compare(modal.bodyItem.implicitWidth, 400);
            compare(modal.modalSizeWidth, 400 + 2 * 15);
            modal.bodyItem.reset();
            compare(modal.bodyItem.resets, 1);
        }

        // Without a body an automatic width still fits the title, the description and the buttons.
        function test_automaticWidthWithoutBody() {
            const modal = createTemporaryObject(modalComponent, scene);
            const column = modal.contentItem.contentItem;
            verify(modal.modalSizeWidth >= column.children[0].implicitWidth);
            verify(modal.modalSizeWidth >= column.children[3].implicitWidth + 30);
            verify(modal.modalSizeWidth <= 468);
        }

        function test_descriptionUnderTheBody() {
            const modal = createTemporaryObject(bodyModalComponent, scene, { description: "Notes" });
            openAndWait(modal);
            const column = modal.contentItem.contentItem;
            const body = column.children[1];
            const description = column.children[2];
            verify(description.visible);
            verify(description.y > body.y);
            compare(description.font.pixelSize, Fonts.text_regular_2.pixelSize);
            modal.close();
        }

        function test_blockingMakesItModal() {
            const modal = createTemporaryObject(modalComponent, scene, { blockBackgroundInteraction: true });
            verify(modal.modal);
            verify(modal.focus);
            compare(modal.persistPopup, true);
        }

        function test_leftButtonFollowsCancelEnabled() {
            const modal = createTemporaryObject(modalComponent, scene, { showCustomLeftButton: true, cancelEnabled: false });
            openAndWait(modal);
            const actions = modal.contentItem.contentItem.children[3];
            verify(actions.children[0].visible);
            verify(!actions.children[0].enabled);
            verify(!actions.children[2].enabled);
            verify(actions.children[3].enabled);
            modal.close();
        }

        function test_draggingTheFrameMovesIt() {
            const modal = createTemporaryObject(modalComponent, scene, { modalSize: CVModal.ModalSize.Regular });
            openAndWait(modal);
            const frame = modal.contentItem;
            const startX = frame.x;
            // The header row's empty middle is the label; the gap under the description is empty frame.
            const grip = frame.mapToItem(scene, frame.width / 2, frame.height - 3);
            mouseDrag(scene, grip.x, grip.y, 60, 40);
            tryVerify(() => frame.x > startX + 20);
            modal.close();
        }

        function test_backdropClosesOnlyOutsideItsPanel() {
            const backdrop = createTemporaryObject(backdropComponent, scene);
            const spy = createTemporaryObject(spyComponent, scene, { target: backdrop, signalName: "close" });
            mouseClick(backdrop.panel, 20, 20);
            compare(spy.count, 0);
            mouseClick(scene, 20, 20);
            compare(spy.count, 1);
            mouseClick(scene, 20, 20, Qt.RightButton);
            compare(spy.count, 1);
        }

        function test_panelDragsFreely() {
            const backdrop = createTemporaryObject(backdropComponent, scene);
            mouseDrag(backdrop.panel, 20, 20, -200, 0);
            tryVerify(() => backdrop.panel.x < 0);
        }

        function test_headerIconMovesTheTitle() {
            const holder = createTemporaryObject(headerComponent, scene);
            const header = holder.header;
            const icon = header.children[0];
            const title = header.children[1];
            verify(!icon.visible);
            compare(title.Layout.leftMargin, 15);
            header.titleIconPath = IconSources.filled.apple;
            verify(icon.visible);
            compare(icon.width, 20);
            compare(title.Layout.leftMargin, 6);
            header.titleIconPath = "";
            compare(title.Layout.leftMargin, 15);
            compare(title.elide, Text.ElideRight);
        }

        // The close button reaches `closeButtonClicked` of the document that declares the header.
        function test_headerCloseButtonCallsTheEnclosingDocument() {
            const holder = createTemporaryObject(headerComponent, scene);
            mouseClick(holder.header.children[2]);
            compare(holder.closes, 1);
        }

        function test_actionRowDefaultsAndEnabling() {
            const holder = createTemporaryObject(actionsComponent, scene);
            const actions = holder.actions;
            const confirms = createTemporaryObject(spyComponent, scene, { target: actions, signalName: "confirm" });
            const cancels = createTemporaryObject(spyComponent, scene, { target: actions, signalName: "cancel" });
            const left = actions.children[0];
            const cancel = actions.children[2];
            const confirm = actions.children[3];
            verify(!left.visible);
            verify(!cancel.visible);
            verify(confirm.visible);
            compare(confirm.buttonText, "CONFIRM");
            compare(confirm.theme, CVBackgroundButton.Theme.Light);
            compare(cancel.theme, CVBackgroundButton.Theme.Dark);
            mouseClick(confirm);
            compare(confirms.count, 1);
            actions.showCancelButton = true;
            actions.cancelEnabled = false;
            mouseClick(cancel);
            compare(cancels.count, 0);
            actions.confirmButtonText = "START";
            compare(confirm.buttonText, "START");
            // Cancel sits left of confirm, 12 apart.
            actions.cancelEnabled = true;
            tryVerify(() => confirm.x - (cancel.x + cancel.width) === 12);
        }
    }
}
