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
        id: buttonComponent
        CVButton {
            x: 100
            y: 100
            iconSource: IconSources.filled.microphone
            buttonText: "Mic"
        }
    }
    Component {
        id: noPaddingComponent
        CVButton { noPadding: true; iconSource: IconSources.filled.camera }
    }
    Component {
        id: noPaddingRowComponent
        RowLayout {
            property alias button: rowButton
            CVButton { id: rowButton; noPadding: true; iconSource: IconSources.filled.camera; iconWidth: 10; iconHeight: 10 }
        }
    }
    Component {
        id: arrowComponent
        CVArrowButton { x: 200; y: 150 }
    }
    Component {
        id: textButtonComponent
        CVTextOnlyButton { x: 50; y: 50; buttonText: "Details"; textColor: Colors.text_1 }
    }
    Component {
        id: actionComponent
        CVActionButton { x: 50; y: 50; width: 140; height: 40; actionText: "Enter"; actionTextClicked: "Entering" }
    }
    Component {
        id: backgroundComponent
        CVBackgroundButton { x: 50; y: 50; buttonText: "CONFIRM" }
    }
    Component {
        id: plainTextButtonComponent
        CVTextButton { x: 50; y: 50; text: "Forgot password?" }
    }
    Component {
        id: circleComponent
        CVCircleButton { width: 80; height: 30; iconSource: IconSources.filled.play }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    function hoverController(item) {
        for (let i = 0; i < item.children.length; ++i) {
            if (item.children[i].objectName === "hoverHandlerController")
                return item.children[i];
        }
        return null;
    }

    TestCase {
        name: "Buttons"
        when: windowShown

        function sameColor(actual, expected) {
            return Qt.colorEqual(actual, expected);
        }

        function test_iconColourFollowsTheInteractionState() {
            const button = createTemporaryObject(buttonComponent, scene);
            verify(sameColor(button.iconColor, Colors.text_6));
            mouseMove(button, button.width / 2, button.height / 2);
            tryVerify(() => sameColor(button.iconColor, Colors.text_9));
            mousePress(button);
            verify(sameColor(button.iconColor, Colors.text_1));
            mouseRelease(button);
            button.checkable = true;
            button.checked = true;
            mouseMove(scene, 5, 5);
            tryVerify(() => sameColor(button.iconColor, Colors.text_1));
            verify(sameColor(button.palette.text, Colors.text_1));
        }

        // Disabled wins over pressed and hovered, and the pointing hand is gone.
        function test_disabledButtonUsesTheDisabledColourEverywhere() {
            const button = createTemporaryObject(buttonComponent, scene);
            const hover = hoverController(button);
            verify(hover);
            compare(hover.cursorShape, Qt.PointingHandCursor);
            verify(hover.enabled);
            button.enabled = false;
            mouseMove(button, button.width / 2, button.height / 2);
            mousePress(button);
            verify(sameColor(button.iconColor, Colors.background_light_20));
            verify(sameColor(button.palette.text, Colors.background_light_20));
            verify(sameColor(button.icon.color, Colors.background_light_20));
            verify(!hover.enabled);
            mouseRelease(button);
        }

        function test_colourPictureKeepsItsColours() {
            const button = createTemporaryObject(buttonComponent, scene, { isColorImage: true });
            verify(sameColor(button.icon.color, "transparent"));
            button.enabled = false;
            verify(sameColor(button.icon.color, "transparent"));
        }

        function test_textSizeZeroLeavesTheStyleSize() {
            const button = createTemporaryObject(buttonComponent, scene);
            const styleSize = button.font.pixelSize;
            verify(styleSize > 0);
            button.textSize = 20;
            compare(button.font.pixelSize, 20);
            button.textSize = 0;
            compare(button.font.pixelSize, styleSize);
        }

        function test_noPaddingAppliesOnceAtCompletion() {
            const bare = createTemporaryObject(noPaddingComponent, scene);
            compare(bare.leftPadding, 0);
            compare(bare.topPadding, 0);
            const padded = createTemporaryObject(buttonComponent, scene);
            const before = padded.leftPadding;
            verify(before > 0);
            padded.noPadding = true;
            compare(padded.leftPadding, before);
        }

        // A layout made around the button takes it without the style's paddings.
        function test_noPaddingButtonInALayout() {
            const row = createTemporaryObject(noPaddingRowComponent, scene);
            compare(row.button.topPadding, 0);
            compare(row.button.implicitHeight, 10);
            compare(row.implicitHeight, 10);
        }

        function test_arrowButtonRotatesAndKeepsItsColour_data() {
            return [
                { tag: "right", arrow: CVButtons.Arrow.Right, rotation: 0 },
                { tag: "down", arrow: CVButtons.Arrow.Down, rotation: 90 },
                { tag: "left", arrow: CVButtons.Arrow.Left, rotation: 180 },
                { tag: "up", arrow: CVButtons.Arrow.Up, rotation: 270 },
                { tag: "plain degrees", arrow: 270, rotation: 270 },
            ];
        }

        function test_arrowButtonRotatesAndKeepsItsColour(data) {
            const arrow = createTemporaryObject(arrowComponent, scene, { arrowType: data.arrow });
            compare(arrow.rotation, data.rotation);
            compare(String(arrow.iconSource), String(IconSources.outline.arrow_right));
            compare(arrow.iconWidth, 6);
            compare(arrow.iconHeight, 10);
            verify(sameColor(arrow.iconColor, Colors.text_9));
            arrow.enabled = false;
            verify(sameColor(arrow.iconColor, Colors.background_light_20));
        }

        // The extra area is centred and upright, also where it lies outside the button.
        function test_arrowButtonClickAreaReachesBeyondTheButton() {
            const arrow = createTemporaryObject(arrowComponent, scene,
                                                { arrowType: CVButtons.Arrow.Down, clickableWidth: 80, clickableHeight: 20 });
            const spy = createTemporaryObject(spyComponent, scene, { target: arrow, signalName: "clicked" });
            const centre = arrow.mapToItem(scene, arrow.width / 2, arrow.height / 2);
            // 35 px to the side: outside the small button, inside the 80 px wide upright area.
            mouseClick(scene, centre.x + 35, centre.y);
            compare(spy.count, 1);
            verify(!arrow.pressed);
            // 35 px down: outside the area, which is only 20 high however the arrow is turned.
            mouseClick(scene, centre.x, centre.y + 35);
            compare(spy.count, 1);
        }

        function test_textButtonShowsTheHoverColourUnderThePointer() {
            const button = createTemporaryObject(textButtonComponent, scene);
            verify(sameColor(button.contentItem.color, Colors.text_1));
            compare(button.contentItem.text, "Details");
            mouseMove(button, button.width / 2, button.height / 2);
            tryVerify(() => sameColor(button.contentItem.color, Colors.text_9));
        }

        function test_circleButtonIsAPillWhenWide() {
            const button = createTemporaryObject(circleComponent, scene);
            compare(button.display, AbstractButton.IconOnly);
            compare(button.background.radius, button.width);
            verify(sameColor(button.background.color, Colors.background_dark_100));
        }

        function test_actionButtonStates() {
            const button = createTemporaryObject(actionComponent, scene);
            const spy = createTemporaryObject(spyComponent, scene, { target: button, signalName: "clicked" });
            compare(button.contentItem.text, "Enter");
            verify(sameColor(button.background.color, Colors.background_light_100));
            mouseMove(button, 10, 10);
            tryCompare(button, "state", "Hover");
            tryVerify(() => sameColor(button.background.color, Colors.background_light_80));
            // The latch is the user's: a click emits the signal and leaves the property alone.
            mouseClick(button);
            compare(spy.count, 1);
            compare(button.clicked, false);
            button.clicked = true;
            compare(button.state, "Clicked and hovered");
            compare(button.contentItem.text, "Entering");
            mouseMove(scene, 5, 5);
            tryCompare(button, "state", "Clicked");
            // The background animates to the active colour over 200 ms; the text changes at once.
            compare(button.contentItem.text, "Entering");
            tryVerify(() => sameColor(button.background.color, Colors.background_light_40), 1000);
        }

        function test_outlinedActionButton() {
            const button = createTemporaryObject(actionComponent, scene, { outlineTheme: true });
            compare(button.background.border.width, 1);
            verify(sameColor(button.background.border.color, Colors.text_6));
            verify(sameColor(button.background.color, Colors.transparent));
            verify(sameColor(button.textColor, Colors.text_1));
        }

        function test_backgroundButtonSizes_data() {
            return [
                { tag: "small", size: CVBackgroundButton.Size.Small, font: Fonts.small_medium, h: 9, v: 4 },
                { tag: "medium", size: CVBackgroundButton.Size.Medium, font: Fonts.caption_medium, h: 9, v: 6 },
                { tag: "large", size: CVBackgroundButton.Size.Large, font: Fonts.text_medium_1, h: 12, v: 8 },
                { tag: "outside the enumeration looks small", size: 7, font: Fonts.small_medium, h: 9, v: 4 },
            ];
        }

        function test_backgroundButtonSizes(data) {
            const button = createTemporaryObject(backgroundComponent, scene, { size: data.size });
            compare(button.font.pixelSize, data.font.pixelSize);
            compare(button.font.weight, data.font.weight);
            compare(button.horizontalPadding, data.h);
            compare(button.verticalPadding, data.v);
        }

        function test_backgroundButtonThemes_data() {
            return [
                { tag: "dark", theme: CVBackgroundButton.Theme.Dark, rest: Colors.background_light_10,
                  hover: Colors.background_light_20, disabled: Colors.background_light_5, text: Colors.text_1,
                  disabledText: Colors.text_6 },
                { tag: "light", theme: CVBackgroundButton.Theme.Light, rest: Colors.background_light_100,
                  hover: Colors.background_light_80, disabled: Colors.background_light_20, text: Colors.text_2,
                  disabledText: Colors.text_2 },
                { tag: "outside the enumeration looks light", theme: 5, rest: Colors.background_light_100,
                  hover: Colors.background_light_80, disabled: Colors.background_light_20, text: Colors.text_2,
                  disabledText: Colors.text_2 },
            ];
        }

        function test_backgroundButtonThemes(data) {
            const button = createTemporaryObject(backgroundComponent, scene, { theme: data.theme });
            verify(sameColor(button.background.color, data.rest));
            verify(sameColor(button.contentItem.color, data.text));
            compare(button.background.radius, 4);
            mouseMove(button, button.width / 2, button.height / 2);
            tryVerify(() => sameColor(button.background.color, data.hover));
            button.enabled = false;
            verify(sameColor(button.background.color, data.disabled));
            verify(sameColor(button.contentItem.color, data.disabledText));
        }

        function test_textButtonUnderlinesAndReportsLeftClicks() {
            const button = createTemporaryObject(plainTextButtonComponent, scene);
            const spy = createTemporaryObject(spyComponent, scene, { target: button, signalName: "clicked" });
            verify(!button.contentItem.font.underline);
            mouseMove(button, button.width / 2, button.height / 2);
            tryVerify(() => button.contentItem.font.underline);
            mouseClick(button);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], false);
            mouseClick(button, button.width / 2, button.height / 2, Qt.RightButton);
            compare(spy.count, 1);
        }
    }
}
