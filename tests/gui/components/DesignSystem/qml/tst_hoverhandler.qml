import QtQuick
import QtTest
import gui

Item {
    id: scene

    width: 200
    height: 200

    Item {
        id: host
        x: 20
        y: 20
        width: 100
        height: 50

        CVHoverHandler { id: handler }
    }

    TestCase {
        name: "HoverHandlerWrapper"
        when: windowShown

        function test_wrapperCoversItsItemAndIsFoundByName() {
            compare(handler.objectName, "hoverHandlerController");
            compare(handler.width, host.width);
            compare(handler.height, host.height);
        }

        // Without a user's cursor the arrow shows; writing `enabled` false on an enabled item keeps
        // the item and its inner handler enabled.
        function test_defaultsAndEnabledWrites() {
            const inner = handler.data[0];
            compare(handler.cursorShape, Qt.ArrowCursor);
            compare(inner.cursorShape, Qt.ArrowCursor);
            handler.cursorShape = Qt.PointingHandCursor;
            compare(inner.cursorShape, Qt.PointingHandCursor);
            handler.enabled = false;
            verify(handler.enabled);
            verify(inner.enabled);
            handler.enabled = true;
            host.enabled = false;
            verify(!handler.enabled);
            host.enabled = true;
        }
    }
}
