import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import gui

Item {
    id: scene

    width: 480
    height: 320

    property var openedLinks: []

    Component {
        id: fieldComponent
        CVFloatingLabel { x: 20; y: 40; width: 300; placehoder: "E-mail"; textInputObjectName: "emailInput" }
    }
    Component {
        id: linkComponent
        RowLayout {
            width: 400
            property alias input: input
            CVLinkInput { id: input; Layout.fillWidth: true; onOpenLink: (link) => scene.openedLinks.push(link) }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "Inputs"
        when: windowShown

        function init() {
            scene.openedLinks = [];
        }

        function input(field) {
            return findChild(field, field.textInputObjectName);
        }

        function label(field) {
            return field.children[0].children[0].children[0];
        }

        function test_fieldGeometryAndRestingLabel() {
            const field = createTemporaryObject(fieldComponent, scene);
            compare(field.height, 50);
            verify(Qt.colorEqual(field.color, Colors.background_light_20));
            const text = label(field);
            compare(text.text, "E-mail");
            verify(Qt.colorEqual(text.color, Colors.text_6));
            compare(text.state, "default");
            compare(text.y, 0);
            const edit = input(field);
            verify(edit);
            compare(edit.mapToItem(field, 0, 0).y, 25);
            compare(edit.mapToItem(field, 0, 0).x, 12);
            // Without an accessory the input reaches to 12 px from the right edge.
            compare(edit.width, 300 - 24);
        }

        function test_labelRisesOnFocusAndStaysUpWithText() {
            const field = createTemporaryObject(fieldComponent, scene);
            const text = label(field);
            mouseClick(input(field));
            compare(text.state, "focused");
            tryCompare(text, "y", -19);
            verify(input(field).cursorVisible);
            keyClick(Qt.Key_A);
            input(field).focus = false;
            compare(text.state, "focused");
            // Emptying the text of an unfocused field lowers the label again.
            field.text = "";
            compare(text.state, "default");
            tryCompare(text, "y", 0);
        }

        // Anywhere in the box, above the input line too, a click gives the input the keyboard.
        function test_clickAnywhereInTheBoxEdits_data() {
            return [{ tag: "above the input line", y: 8 }, { tag: "on the label's line", y: 24 },
                    { tag: "near the right edge", x: 295, y: 10 }];
        }

        function test_clickAnywhereInTheBoxEdits(data) {
            const field = createTemporaryObject(fieldComponent, scene);
            mouseClick(field, data.x === undefined ? 150 : data.x, data.y);
            verify(input(field).activeFocus);
            keyClick(Qt.Key_A);
            compare(field.text, "a");
        }

        function test_returnAcceptsOnceAndDropsFocus() {
            const field = createTemporaryObject(fieldComponent, scene);
            const spy = createTemporaryObject(spyComponent, scene, { target: field, signalName: "accepted" });
            mouseClick(input(field));
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_B);
            keyClick(Qt.Key_Return);
            compare(spy.count, 1);
            verify(!input(field).focus);
            compare(field.text, "ab");
        }

        function test_maximumLengthAndPasswordEcho() {
            const field = createTemporaryObject(fieldComponent, scene, { echoMode: TextInput.Password });
            field.text = "x".repeat(81);
            compare(field.text.length, 80);
            compare(input(field).echoMode, TextInput.Password);
        }

        function test_hidingTheFieldTakesTheFocus() {
            const field = createTemporaryObject(fieldComponent, scene);
            mouseClick(input(field));
            verify(input(field).focus);
            field.visible = false;
            verify(!input(field).focus);
        }

        function test_disabledFieldCannotBeEdited() {
            const field = createTemporaryObject(fieldComponent, scene, { enabled: false });
            mouseClick(input(field));
            keyClick(Qt.Key_A);
            compare(field.text, "");
        }

        function test_linkInputStartsAsTheJoinButton() {
            const holder = createTemporaryObject(linkComponent, scene);
            const join = holder.input.children[0];
            const field = holder.input.children[1];
            verify(join.visible);
            verify(!field.visible);
            compare(join.contentItem.text, "Join with room link");
            tryCompare(join, "width", 140);
            compare(join.height, 50);
        }

        function test_linkInputHandsTheTextOverAsTyped() {
            const holder = createTemporaryObject(linkComponent, scene);
            const join = holder.input.children[0];
            const field = holder.input.children[1];
            mouseClick(join);
            verify(!join.visible);
            verify(field.visible);
            compare(label(field).text, "Paste link here");
            compare(label(field).state, "default");
            const edit = findChild(field, "joinRoomLinkInput");
            tryVerify(() => edit.width > 100);
            mouseClick(edit);
            keyClick(Qt.Key_Return);
            compare(scene.openedLinks, [""]);
            field.text = " room ";
            mouseClick(edit);
            keyClick(Qt.Key_Return);
            compare(scene.openedLinks, ["", " room "]);
            verify(field.visible);
            compare(field.text, " room ");
            field.text = "x".repeat(201);
            compare(field.text.length, 200);
        }

        function test_linkInputButtons() {
            const holder = createTemporaryObject(linkComponent, scene);
            const join = holder.input.children[0];
            const field = holder.input.children[1];
            mouseClick(join);
            field.text = "https://example.com/rooms/1";
            tryVerify(() => field.width > 300);
            const accessory = field.children[0].children[1].item;
            const close = accessory.children[0];
            const arrow = accessory.children[1];
            mouseClick(arrow);
            compare(scene.openedLinks, ["https://example.com/rooms/1"]);
            mouseClick(close);
            verify(join.visible);
            verify(!field.visible);
            compare(field.text, "");
        }
    }
}
