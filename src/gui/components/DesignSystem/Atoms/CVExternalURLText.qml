import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// A lead-in followed by a link that opens in the desktop's default handler, or only tells the caller.
RowLayout {
    id: root

    property string content: "This is a link URL example: "
    property string link: "<a href='https://www.example.com/' style='color:#ffffff;'>example.com</a>"
    property bool overrideLinkHandling: false

    signal linkActivated()

    spacing: 0

    Text {
        Layout.alignment: Qt.AlignLeft
        textFormat: Text.RichText
        elide: Text.ElideRight
        color: Colors.text_1
        text: root.content
    }

    Text {
        Layout.alignment: Qt.AlignLeft
        textFormat: Text.RichText
        elide: Text.ElideRight
        color: Colors.text_1
        text: root.link

        onLinkActivated: (href) => {
            if (root.overrideLinkHandling) {
                root.linkActivated();
                return;
            }
            Qt.openUrlExternally(href);
        }

        // Only the cursor: clicks pass through to the text, which finds the anchor.
        MouseArea {
            id: mouseArea

            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            // A mouse area's own `enabled` ignores its ancestors; the text's follows them.
            cursorShape: parent.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
