import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import gui

Item {
    id: scene

    width: 480
    height: 320

    Item {
        id: anchorArea
        x: 100
        y: 80
        width: 100
        height: 30
    }

    Component {
        id: tooltipComponent
        CVTooltip { parent: anchorArea; text: "Drawings are off in this room"; closingDelay: 150 }
    }
    Component {
        id: windowComponent
        CVTooltipWindow {
            anchorItem: anchorArea
            Rectangle { width: 100.6; height: 40; color: "red" }
        }
    }
    Component {
        id: emptyWindowComponent
        CVTooltipWindow {}
    }

    TestCase {
        name: "Tooltips"
        when: windowShown

        function test_tooltipIsCentredBelowItsItem() {
            const tooltip = createTemporaryObject(tooltipComponent, scene);
            tooltip.open();
            tryVerify(() => tooltip.opened);
            compare(tooltip.y, anchorArea.height);
            compare(tooltip.x, Math.floor((anchorArea.width - tooltip.width) / 2 + 0.5));
            const row = tooltip.contentItem.contentItem.children[0];
            compare(row.buttonText, "Drawings are off in this room");
            verify(!row.isActiveItem);
            verify(Qt.colorEqual(row.textColor, Colors.text_1));
            compare(tooltip.contentItem.size, CVDropdownBase.Size.Small);
            tryVerify(() => !tooltip.visible, 1000);
        }

        function test_tooltipStaysWhileItsItemIsHovered() {
            const tooltip = createTemporaryObject(tooltipComponent, scene, { parentHovered: true });
            tooltip.open();
            wait(400);
            verify(tooltip.visible);
            tooltip.parentHovered = false;
            tryVerify(() => !tooltip.visible, 1000);
        }

        function test_halfPixelCentringRoundsUp() {
            const tooltip = createTemporaryObject(tooltipComponent, scene);
            tooltip.open();
            tooltip.width = 111;
            compare(tooltip.x, -5);
            tooltip.close();
        }

        function test_windowTakesItsContentSizePlusMargins() {
            const window = createTemporaryObject(windowComponent, scene);
            compare(window.width, 116);
            compare(window.height, 56);
            compare(window.maximumWidth, 116);
            window.contentMargin = 0;
            compare(window.width, 100);
            const empty = createTemporaryObject(emptyWindowComponent, scene);
            compare(empty.width, 16);
            compare(empty.height, 16);
        }

        function test_windowOpensAtItsAnchorAndFollowsIt() {
            const window = createTemporaryObject(windowComponent, scene, { autoHide: false });
            window.open();
            verify(window.visible);
            verify(window.opened);
            const expected = anchorArea.mapToGlobal(0, 0);
            compare(window.x, expected.x);
            compare(window.y, expected.y);
            window.anchorOffset = Qt.point(-10, 20);
            compare(window.x, expected.x - 10);
            compare(window.y, expected.y + 20);
            anchorArea.x += 7;
            compare(window.x, anchorArea.mapToGlobal(0, 0).x - 10);
            anchorArea.x -= 7;
            window.opened = false;
            verify(!window.visible);
        }

        function test_windowWithoutAnchorStaysWhereItIs() {
            const window = createTemporaryObject(emptyWindowComponent, scene, { x: 33, y: 44, autoHide: false });
            window.open();
            compare(window.x, 33);
            compare(window.y, 44);
            window.close();
        }

        function test_windowHidesWhenAnotherWindowBecomesActive() {
            const window = createTemporaryObject(windowComponent, scene);
            window.open();
            tryVerify(() => window.active);
            scene.Window.window.requestActivate();
            tryVerify(() => !window.visible);
        }
    }
}
