import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import gui

Item {
    id: scene

    width: 640
    height: 480

    ListModel {
        id: plainOptions
        ListElement { name: "Camera A"; value: "a"; isEnabled: true; isDetected: false }
        ListElement { name: "Camera B"; value: "b"; isEnabled: false; isDetected: true }
        ListElement { name: "Camera C"; value: "c"; isEnabled: true; isDetected: true }
    }

    Component {
        id: comboComponent
        CVComboBox {
            x: 20
            y: 20
            width: 300
            model: [{ name: "Camera A", value: "a", isEnabled: true, isDetected: false },
                    { name: "<b>Camera B</b>", value: "b", isEnabled: false, isDetected: true },
                    { name: "Camera C", value: "c", isEnabled: true, isDetected: true }]
            textRole: "name"
            valueRole: "value"
            enabledRole: "isEnabled"
            detectedRole: "isDetected"
        }
    }
    // A combo that sizes itself, as in the lobby's device column, with a name longer than it may grow.
    Component {
        id: selfSizedComboComponent
        ColumnLayout {
            width: 400
            CVComboBox {
                objectName: "selfSized"
                smallLayout: true
                model: ["Default: Demo Microphone with a name much longer than any box that shows it"]
            }
        }
    }
    Component {
        id: radioComponent
        CVRadioButton { x: 20; y: 20; buttonText: "Grid view"; textSize: 10 }
    }
    Component {
        id: recordingComponent
        CVRecordingButton { x: 20; y: 20 }
    }
    Component {
        id: scrollComponent
        Flickable {
            width: 200
            height: 100
            contentHeight: 1000
            property alias bar: bar
            ScrollBar.vertical: CVScrollBar { id: bar; frame: parent; stepSize: 0.1 }
        }
    }
    Component {
        id: horizontalScrollComponent
        Item {
            width: 300
            height: 100
            property alias bar: bar
            CVScrollBar { id: bar; frame: parent; orientation: Qt.Horizontal }
        }
    }
    Component {
        id: sidePanelComponent
        Item {
            id: area
            width: 600
            height: 400
            property alias panelController: controller
            Item {
                id: controller
                property bool opened: false
                width: 180
                height: area.height
                anchors.left: area.right
                CVSidePanel { way: CVSidePanel.Way.FromRight }
            }
        }
    }
    Component {
        id: toggleComponent
        CVToggle { x: 20; y: 20 }
    }
    Component {
        id: toolBarComponent
        CVToolBarButton { x: 100; y: 100; buttonText: "Chat"; iconSource: IconSources.filled.message_text }
    }
    Component {
        id: webCamComponent
        ColumnLayout {
            width: 600
            height: 200
            property alias webCam: webCam
            CVWebCam { id: webCam }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: wheelEvent
        QtObject { property point angleDelta }
    }

    TestCase {
        name: "Controls"
        when: windowShown

        function init() {
            mouseMove(scene, scene.width - 5, scene.height - 5);
        }

        function sameColor(actual, expected) {
            return Qt.colorEqual(actual, expected);
        }

        function openCombo(combo) {
            combo.popup.open();
            tryVerify(() => combo.popup.opened);
            return combo.popup.contentItem;
        }

        function test_comboShowsTheCurrentOption() {
            const combo = createTemporaryObject(comboComponent, scene);
            compare(combo.displayText, "Camera A");
            verify(!combo.showIcon);
            compare(combo.font.pixelSize, Fonts.heading_regular_5.pixelSize);
            combo.currentIndex = -1;
            compare(combo.displayText, "");
            compare(combo.indexOfValue("c"), 2);
        }

        function test_comboWithALongNameSettlesAtItsWidth() {
            failOnWarning(/Polish loop/);
            const column = createTemporaryObject(selfSizedComboComponent, scene);
            const combo = column.children[0];
            waitForRendering(column);
            compare(combo.width, combo.implicitWidth);
            verify(combo.width <= combo.comboBoxWidth + combo.leftPadding + combo.rightPadding
                   + 2 * combo.textHorizontalMargin);
            verify(combo.width < 400);
        }

        function test_comboEntriesAndMarks() {
            const combo = createTemporaryObject(comboComponent, scene);
            const list = openCombo(combo);
            compare(list.count, 3);
            const first = list.itemAtIndex(0);
            const second = list.itemAtIndex(1);
            const third = list.itemAtIndex(2);
            verify(first.enabled);
            verify(!second.enabled);
            verify(!first.detected);
            verify(second.detected && third.detected);
            // Names come from outside and are shown as typed.
            compare(second.contentItem.children[1].text, "<b>Camera B</b>");
            compare(second.contentItem.children[1].textFormat, Text.PlainText);
            verify(sameColor(second.contentItem.children[1].color, combo.disabledColor));
            verify(sameColor(first.contentItem.children[1].color, combo.highlightedTextColor));
            verify(sameColor(third.contentItem.children[1].color, combo.popoutTextColor));
            compare(third.contentItem.children[2].width, 37);
            compare(third.itemsLeftMargin, 15);
        }

        function test_comboChoosingAnEnabledEntryClosesThePopup() {
            const combo = createTemporaryObject(comboComponent, scene);
            const activated = createTemporaryObject(spyComponent, scene, { target: combo, signalName: "activated" });
            const list = openCombo(combo);
            mouseClick(list.itemAtIndex(1));
            compare(activated.count, 0);
            compare(combo.currentIndex, 0);
            mouseClick(list.itemAtIndex(2));
            compare(activated.count, 1);
            compare(activated.signalArguments[0][0], 2);
            compare(combo.currentIndex, 2);
            tryVerify(() => !combo.popup.visible);
        }

        function test_comboKeepPopupOpen() {
            const combo = createTemporaryObject(comboComponent, scene, { keepPopupOpen: true });
            const activated = createTemporaryObject(spyComponent, scene, { target: combo, signalName: "activated" });
            const list = openCombo(combo);
            mouseClick(list.itemAtIndex(2));
            compare(combo.currentIndex, 2);
            compare(activated.count, 1);
            compare(activated.signalArguments[0][0], 2);
            verify(combo.popup.visible);
            compare(combo.displayText, "Camera C");
            mouseClick(list.itemAtIndex(1));
            compare(combo.currentIndex, 2);
            compare(activated.count, 1);
            combo.popup.close();
        }

        function test_comboEntryMarginsWithIcon() {
            const combo = createTemporaryObject(comboComponent, scene, { iconSource: IconSources.filled.camera });
            verify(combo.showIcon);
            const list = openCombo(combo);
            compare(list.itemAtIndex(0).itemsLeftMargin, 33);
            compare(list.itemAtIndex(2).itemsLeftMargin, 72);
            compare(list.itemAtIndex(0).contentItem.children[0].width, 21);
            combo.centeredLayout = true;
            compare(list.itemAtIndex(2).itemsLeftMargin, 0);
            combo.popup.close();
        }

        function test_comboIconBlockReportsClicksEvenWhenTheButtonIsDisabled() {
            const combo = createTemporaryObject(comboComponent, scene, { iconSource: IconSources.filled.camera, isEnabled: false });
            const spy = createTemporaryObject(spyComponent, scene, { target: combo, signalName: "iconClicked" });
            const block = combo.contentItem.children[0];
            mouseClick(block);
            compare(spy.count, 1);
            combo.enabled = false;
            mouseClick(block);
            compare(spy.count, 1);
        }

        function test_comboEmptyModelAndExtraContent() {
            const combo = createTemporaryObject(comboComponent, scene, { model: [] });
            openCombo(combo);
            compare(combo.popup.implicitHeight, 4);
            combo.popup.close();
            compare(combo.popup.bottomPadding, 0);
        }

        function test_comboDisabledColours() {
            const combo = createTemporaryObject(comboComponent, scene, { boxTitle: "CAMERA" });
            const column = combo.contentItem.children[2];
            combo.enabled = false;
            verify(sameColor(column.children[0].color, Colors.text_disabled));
            verify(sameColor(column.children[1].color, Colors.text_disabled));
            combo.sameColorDisabled = true;
            verify(sameColor(column.children[0].color, Colors.text_6));
            verify(sameColor(column.children[1].color, combo.selectedTextColor));
        }

        function test_comboFocusThickensTheBorder() {
            const combo = createTemporaryObject(comboComponent, scene);
            compare(combo.background.border.width, 1);
            combo.forceActiveFocus(Qt.TabFocusReason);
            tryCompare(combo.background.border, "width", 2);
        }

        function test_radioButtonNeverTogglesItself() {
            const radio = createTemporaryObject(radioComponent, scene);
            const spy = createTemporaryObject(spyComponent, scene, { target: radio, signalName: "clicked" });
            compare(radio.font.pixelSize, 10);
            mouseClick(radio);
            compare(spy.count, 1);
            verify(!radio.checked);
            mouseClick(radio, 5, 5, Qt.RightButton);
            compare(spy.count, 1);
            mouseMove(radio, 6, 6);
            tryVerify(() => sameColor(radio.iconColor, Colors.text_9));
            mousePress(radio);
            verify(sameColor(radio.iconColor, Colors.text_1));
            mouseRelease(radio);
            compare(spy.count, 2);
            verify(!radio.checked);
            radio.checked = true;
            verify(radio.indicator.children[0].visible);
            radio.disabled = true;
            verify(sameColor(radio.iconColor, Colors.background_light_20));
            mouseClick(radio);
            compare(spy.count, 2);
            compare(radio.contentItem.opacity, 1.0);
            radio.enabled = false;
            compare(radio.contentItem.opacity, 0.3);
        }

        function test_recordingTimeFormat_data() {
            return [
                { tag: "5", time: 5, text: "00:00:05" },
                { tag: "3599", time: 3599, text: "00:59:59" },
                { tag: "3600", time: 3600, text: "01:00:00" },
                { tag: "3725", time: 3725, text: "01:02:05" },
                { tag: "359999", time: 359999, text: "99:59:59" },
                { tag: "360000", time: 360000, text: "100:00:00" },
            ];
        }

        function test_recordingTimeFormat(data) {
            const button = createTemporaryObject(recordingComponent, scene);
            button.recordingTime = data.time;
            compare(button.recTimeText, data.text);
        }

        function label(button) {
            return button.children[0].children[2];
        }

        function test_recordingIdleLook() {
            const button = createTemporaryObject(recordingComponent, scene);
            compare(button.width, 60);
            compare(button.height, 22);
            compare(button.border.width, 1);
            compare(label(button).text, "REC");
            verify(sameColor(button.outlineColor, Colors.text_6));
            const hover = findChild(button, "hoverHandlerController");
            hover.hovered = true;
            verify(sameColor(button.outlineColor, Colors.text_7));
        }

        function test_recordingStatePriority_data() {
            return [
                { tag: "ready wins", ready: true, loading: true, recording: true, state: "ready" },
                { tag: "loading before recording", ready: false, loading: true, recording: true, state: "loading" },
                { tag: "recording", ready: false, loading: false, recording: true, state: "recording" },
                { tag: "base", ready: false, loading: false, recording: false, state: "" },
            ];
        }

        function test_recordingStatePriority(data) {
            const button = createTemporaryObject(recordingComponent, scene, {
                canStartRecording: data.ready, isRecordingLoading: data.loading, isRecording: data.recording });
            compare(button.state, data.state);
        }

        function test_recordingRunsRedAndWide() {
            const button = createTemporaryObject(recordingComponent, scene);
            button.isRecording = true;
            tryCompare(button, "width", 94);
            tryCompare(button.border, "width", 0);
            tryVerify(() => sameColor(button.color, Colors.system_warning_4));
            compare(label(button).text, "REC");
            compare(label(button).width, 30);
            button.recordingTime = 1;
            compare(label(button).text, "00:00:01");
            compare(label(button).width, 60);
            button.enabled = false;
            tryCompare(button, "width", 60);
            compare(label(button).text, "REC");
        }

        function test_recordingShowsZeroOnEntryUntilTheNextTick() {
            const button = createTemporaryObject(recordingComponent, scene);
            button.recordingTime = 42;
            button.isRecording = true;
            tryCompare(button, "recTimeText", "00:00:00");
            button.recordingTime = 43;
            compare(label(button).text, "00:00:43");
        }

        function test_recordingLoadingShowsOnlyTheDots() {
            const button = createTemporaryObject(recordingComponent, scene, { isRecordingLoading: true });
            const row = button.children[0];
            verify(row.children[0].visible);
            verify(!row.children[1].visible);
            verify(!row.children[2].visible);
            verify(sameColor(button.outlineColor, Colors.text_9));
            const dots = row.children[0].children;
            tryVerify(() => dots[0].opacity > 0.5, 1000);
        }

        function test_recordingClicksOnlyWhileEnabled() {
            const button = createTemporaryObject(recordingComponent, scene);
            const spy = createTemporaryObject(spyComponent, scene, { target: button, signalName: "clicked" });
            mouseClick(button);
            compare(spy.count, 1);
            button.enabled = false;
            mouseClick(button);
            compare(spy.count, 1);
        }

        function test_scrollBarStepsPerWheelNotch() {
            const flick = createTemporaryObject(scrollComponent, scene);
            const bar = flick.bar;
            compare(bar.parent, flick);
            verify(!bar.contentItem.visible);
            bar.scrollElements(createTemporaryObject(wheelEvent, scene, { angleDelta: Qt.point(0, -120) }));
            verify(bar.active);
            verify(bar.contentItem.visible);
            compare(bar.position, 0.1);
            bar.scrollElements(createTemporaryObject(wheelEvent, scene, { angleDelta: Qt.point(0, 0) }));
            compare(bar.position, 0.2);
            bar.scrollElements(createTemporaryObject(wheelEvent, scene, { angleDelta: Qt.point(0, 120) }));
            compare(bar.position, 0.1);
        }

        function test_scrollBarHandleRules() {
            const flick = createTemporaryObject(scrollComponent, scene);
            const bar = flick.bar;
            bar.policy = ScrollBar.AlwaysOn;
            verify(bar.contentItem.visible);
            bar.isScrollBarNeeded = false;
            verify(!bar.contentItem.visible);
            compare(bar.contentItem.implicitWidth, 4);
            compare(bar.contentItem.radius, 30);
            verify(!bar.background.visible);
        }

        function test_horizontalScrollBarLeavesRoomAtBothEnds() {
            const holder = createTemporaryObject(horizontalScrollComponent, scene);
            const bar = holder.bar;
            compare(bar.x, 27);
            compare(bar.width, 300 - 54);
            compare(bar.y + bar.height, 100);
        }

        function test_sidePanelSlidesItsController_data() {
            return [
                { tag: "from right lives at the left edge", way: CVSidePanel.Way.FromRight, openedX: 0, closedX: -180 },
                { tag: "from left lives at the right edge", way: CVSidePanel.Way.FromLeft, openedX: 600 - 180, closedX: 600 },
            ];
        }

        function test_sidePanelSlidesItsController(data) {
            const area = createTemporaryObject(sidePanelComponent, scene);
            const controller = area.panelController;
            const panel = controller.children[0];
            panel.way = data.way;
            controller.opened = true;
            tryCompare(controller, "x", data.openedX);
            controller.opened = false;
            tryCompare(controller, "x", data.closedX);
            compare(panel.radius, 6);
            verify(sameColor(panel.color, Colors.background_theme_light));
            verify(sameColor(panel.border.color, Colors.background_theme_light_stroke));
        }

        function test_toggleKnob() {
            const toggle = createTemporaryObject(toggleComponent, scene);
            const spy = createTemporaryObject(spyComponent, scene, { target: toggle, signalName: "clicked" });
            const knob = toggle.indicator.children[0];
            compare(knob.x, 2);
            verify(sameColor(knob.color, Colors.text_5));
            mouseClick(toggle);
            compare(spy.count, 1);
            verify(toggle.checked);
            tryCompare(knob, "x", 19.13 - 8.13 - 2);
            tryVerify(() => sameColor(knob.color, Colors.text_1));
            verify(sameColor(toggle.indicator.color, Colors.background_light_20));
        }

        function test_toolBarButtonLatchesOnClick() {
            const button = createTemporaryObject(toolBarComponent, scene);
            const clicks = createTemporaryObject(spyComponent, scene, { target: button, signalName: "clicked" });
            const handlerClicks = createTemporaryObject(spyComponent, scene, { target: button.eventHandler, signalName: "clicked" });
            mouseClick(button);
            verify(button.buttonDown);
            compare(clicks.count, 1);
            mouseClick(button);
            verify(!button.buttonDown);
            button.disabled = true;
            mouseClick(button);
            verify(!button.buttonDown);
            compare(clicks.count, 2);
            compare(handlerClicks.count, 3);
        }

        function test_toolBarButtonLooks_data() {
            return [
                { tag: "base", props: {}, state: "" },
                { tag: "default freezes the base look", props: { buttonState: "Default", disabled: true }, state: "Default" },
                { tag: "disabled", props: { disabled: true, buttonState: "Outline" }, state: "Disabled" },
                { tag: "outline beats down", props: { buttonState: "Outline", buttonDown: true }, state: "Outline" },
                { tag: "down is active", props: { buttonDown: true }, state: "Active" },
                { tag: "forced active", props: { buttonState: "Active" }, state: "Active" },
                { tag: "stream button is never active", props: { buttonDown: true, buttonType: CVToolBarButton.ButtonType.Stream }, state: "" },
            ];
        }

        function test_toolBarButtonLooks(data) {
            const button = createTemporaryObject(toolBarComponent, scene, data.props);
            compare(button.state, data.state);
        }

        function test_toolBarButtonHoverAndColours() {
            const button = createTemporaryObject(toolBarComponent, scene);
            const circle = button.roundButton.background;
            mouseMove(button, button.width / 2, 10);
            tryCompare(button, "state", "Hover");
            tryVerify(() => sameColor(circle.color, Colors.background_theme_dark), 1000);
            button.buttonDown = true;
            compare(button.state, "Active");
            verify(sameColor(button.roundButton.iconColor, Colors.text_2));
            tryVerify(() => sameColor(circle.color, Colors.background_light_80), 1000);
        }

        function test_toolBarButtonSizesAndCaption() {
            const button = createTemporaryObject(toolBarComponent, scene);
            compare(button.buttonSize, 48);
            compare(button.iconSize, 24);
            compare(button.roundButton.background.width, 48);
            verify(button.contentItem.children[1].visible);
            button.buttonType = CVToolBarButton.ButtonType.Stream;
            compare(button.buttonSize, 34);
            compare(button.iconSize, 12);
            verify(!button.contentItem.children[1].visible);
            button.layoutSize = 80;
            verify(button.implicitWidth >= 80);
        }

        function test_toolBarButtonCursor() {
            const button = createTemporaryObject(toolBarComponent, scene);
            compare(button.eventHandler.cursorShape, Qt.PointingHandCursor);
            button.buttonText = "Admin";
            compare(button.eventHandler.cursorShape, Qt.ArrowCursor);
        }

        function test_toolBarMicLevel() {
            const button = createTemporaryObject(toolBarComponent, scene, { micLevel: 0.25 });
            const meter = button.roundButton.background.children[0];
            verify(meter.visible);
            compare(meter.height, 12);
            button.buttonDown = true;
            verify(!meter.visible);
        }

        function test_webCamLimits_data() {
            return [
                { tag: "defaults", size: CVWebCam.Size.Regular, ratio: CVWebCam.Ratio.Large, minH: 195, minW: 195 * 16 / 9 },
                { tag: "small short", size: CVWebCam.Size.Small, ratio: CVWebCam.Ratio.Short, minH: 120, minW: 160, maxW: 260 },
            ];
        }

        function test_webCamLimits(data) {
            const webCam = createTemporaryObject(webCamComponent, scene).webCam;
            webCam.size = data.size;
            webCam.ratio = data.ratio;
            compare(webCam.Layout.minimumHeight, data.minH);
            fuzzyCompare(webCam.Layout.minimumWidth, data.minW, 0.01);
            if (data.maxW !== undefined)
                fuzzyCompare(webCam.Layout.maximumWidth, data.maxW, 0.01);
        }

        function test_webCamKeepsTheVideoRatio() {
            const webCam = createTemporaryObject(webCamComponent, scene).webCam;
            tryCompare(webCam, "height", 200);
            const video = webCam.children[0];
            fuzzyCompare(video.width, 200 * 16 / 9, 0.01);
            webCam.ratio = CVWebCam.Ratio.Short;
            fuzzyCompare(video.width, 200 * 4 / 3, 0.01);
        }
    }
}
