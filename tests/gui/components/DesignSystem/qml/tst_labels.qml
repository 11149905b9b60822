import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import gui

Item {
    id: scene

    width: 480
    height: 320

    Component {
        id: labelComponent
        CVLabel { x: 20; y: 20; text: "Stream name" }
    }
    Component {
        id: narrowLabelComponent
        CVLabel { x: 20; y: 20; width: 60; text: "A rather long stream name"; hoverTooltip: true }
    }
    Component {
        id: titledBoxComponent
        CVTitleColumnLayout { width: 200; title: "STEP 2" }
    }
    Component {
        id: pillComponent
        CVLabelPill { x: 40; y: 40; title: "RESET" }
    }
    Component {
        id: wheelComponent
        Item {
            width: 200
            height: 100
            property alias wheel: wheel
            CVLoadingWheel { id: wheel }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "Labels"
        when: windowShown

        function sameColor(actual, expected) {
            return Qt.colorEqual(actual, expected);
        }

        function test_labelDefaults() {
            const label = createTemporaryObject(labelComponent, scene);
            compare(label.font.pixelSize, 14);
            compare(label.font.family, Fonts.heading_medium_1.family);
            compare(label.font.weight, Font.Medium);
            verify(sameColor(label.color, "white"));
            compare(label.horizontalAlignment, Text.AlignHCenter);
            compare(label.elide, Text.ElideRight);
            compare(label.renderType, Text.QtRendering);
            // No tooltip machinery until the flag changes: one child, an empty loader.
            compare(label.children.length, 1);
            compare(label.children[0].item, null);
        }

        // Only family and weight come from currentFont; size and capitals do not.
        function test_currentFontGivesFamilyAndWeightOnly() {
            const label = createTemporaryObject(labelComponent, scene, { currentFont: Fonts.overline_medium });
            compare(label.font.pixelSize, 14);
            compare(label.font.capitalization, Font.MixedCase);
            compare(label.font.family, Fonts.overline_medium.family);
            label.font = Fonts.small_medium;
            compare(label.font.pixelSize, 12);
        }

        function test_labelShowsMarkupAsPlainText() {
            const label = createTemporaryObject(labelComponent, scene, { text: "<b>bold</b>" });
            compare(label.textFormat, Text.PlainText);
        }

        function test_tooltipShowsOnlyForACutText() {
            const label = createTemporaryObject(narrowLabelComponent, scene);
            verify(label.truncated);
            const loader = label.children[0];
            verify(loader.item !== null);
            const tooltip = loader.item.resources[0];
            verify(!tooltip.visible);
            mouseMove(label, 10, 5);
            tryVerify(() => tooltip.visible);
            compare(tooltip.text, "A rather long stream name");
            compare(tooltip.contentItem.font.pixelSize, 12);
            mouseMove(scene, 400, 300);
            tryVerify(() => !tooltip.visible);

            // A text that fits never shows it.
            label.text = "Cam";
            mouseMove(label, 10, 5);
            wait(200);
            verify(!tooltip.visible);

            // Switching the flag off disables the hover area; the document stays loaded.
            label.text = "A rather long stream name again";
            mouseMove(scene, 400, 300);
            label.hoverTooltip = false;
            mouseMove(label, 10, 5);
            wait(200);
            verify(!tooltip.visible);
            verify(loader.item !== null);
        }

        function test_titledBoxWithoutContent() {
            const box = createTemporaryObject(titledBoxComponent, scene);
            const caption = box.children[0];
            const frame = box.children[1];
            compare(caption.text, "STEP 2");
            compare(caption.font.capitalization, Font.AllUppercase);
            verify(sameColor(caption.color, Colors.text_6));
            compare(frame.height, 28);
            compare(frame.border.width, 1);
            compare(frame.radius, 3);
        }

        function test_pillColours() {
            const pill = createTemporaryObject(pillComponent, scene);
            const spy = createTemporaryObject(spyComponent, scene, { target: pill, signalName: "clicked" });
            const label = pill.children[0];
            compare(pill.height, 24);
            compare(pill.width, label.width);
            verify(sameColor(label.color, Colors.text_6));
            verify(sameColor(pill.border.color, Colors.text_6));
            compare(label.renderType, Text.NativeRendering);
            mouseMove(pill, 5, 5);
            tryVerify(() => sameColor(label.color, Colors.text_1));
            mouseClick(pill);
            compare(spy.count, 1);
            pill.selected = true;
            mouseMove(scene, 400, 300);
            tryVerify(() => sameColor(label.color, Colors.text_1));
            pill.borderEnabled = false;
            verify(sameColor(pill.border.color, Colors.transparent));
            verify(sameColor(label.color, Colors.text_1));
        }

        function test_pillThatIsNotClickable() {
            const pill = createTemporaryObject(pillComponent, scene, { clickable: false });
            const spy = createTemporaryObject(spyComponent, scene, { target: pill, signalName: "clicked" });
            verify(sameColor(pill.children[0].color, Colors.text_1));
            mouseClick(pill);
            compare(spy.count, 0);
        }

        function test_emptyPillIsTwicePaddingWide() {
            const pill = createTemporaryObject(pillComponent, scene, { title: "" });
            compare(pill.width, 20);
        }

        function test_wheelSpinsOnlyWhileVisible() {
            const holder = createTemporaryObject(wheelComponent, scene);
            const wheel = holder.wheel;
            compare(wheel.implicitWidth, 68);
            compare(wheel.implicitHeight, 67);
            compare(wheel.x, (200 - 68) / 2);
            tryVerify(() => wheel.rotation > 30);
            wheel.visible = false;
            const stoppedAt = wheel.rotation;
            wait(100);
            compare(wheel.rotation, stoppedAt);
            wheel.visible = true;
            verify(wheel.rotation < 30);
        }

        function test_wheelFollowsANewParent() {
            const holder = createTemporaryObject(wheelComponent, scene);
            holder.wheel.parent = scene;
            compare(holder.wheel.x, (scene.width - 68) / 2);
            holder.wheel.equidistant = false;
            holder.wheel.x = 3;
            compare(holder.wheel.x, 3);
        }
    }
}
