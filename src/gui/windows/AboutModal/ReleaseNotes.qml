import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Shared by the client and the updater: each builds this document into the root of its own QML module,
// where the module's own design names (Colors, Fonts, CVScrollBar) resolve without a named import.
// This version's release notes: the "features" and "bugfixes" lists of the JSON document at
// releaseNotesUrl, fetched anew whenever the address changes. Entries arrive from the network in rich
// text's mark-up; they are shown through the safe part of it alone (ReleaseNoteText).
ColumnLayout {
    id: root

    property string releaseNotesUrl
    // "loading", "loaded" or "failed": what an empty list says.
    property string notesState: "loading"
    readonly property alias featureList: featureSection.list
    readonly property alias bugfixList: bugfixSection.list

    spacing: 9

    ReleaseNoteText {
        id: markup
    }

    // A failed fetch keeps the notes shown before; an empty list says why it is empty.
    onReleaseNotesUrlChanged: {
        if (releaseNotesUrl === "") {
            notesState = "failed";
            return;
        }
        notesState = "loading";
        const request = new XMLHttpRequest();
        request.open("GET", releaseNotesUrl, true);
        request.onreadystatechange = function () {
            if (request.readyState !== XMLHttpRequest.DONE)
                return;
            root.notesState = "failed";
            if (request.status !== 200) {
                console.log("Release notes not found: " + request.status);
                return;
            }
            const notes = JSON.parse(request.responseText);
            featureList.model = notes.features;
            bugfixList.model = notes.bugfixes;
            root.notesState = "loaded";
        };
        request.send();
    }

    component NotesSection: ColumnLayout {
        id: section

        property alias title: header.text
        property alias list: list
        property string listName
        property string scrollBarName

        spacing: 9
        Layout.fillWidth: true
        Layout.fillHeight: true

        Text {
            id: header
            Layout.preferredWidth: 180
            font: Fonts.overline_medium
            color: Colors.text_6
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            border.width: 1
            border.color: Colors.background_light_10
            color: Colors.transparent
            radius: 3
            clip: true

            Text {
                objectName: section.listName + "Notice"
                anchors.fill: parent
                anchors.margins: 10
                visible: list.count === 0 && root.notesState !== "loading"
                text: root.notesState === "failed" ? qsTr("The release notes could not be loaded.")
                                                   : qsTr("Nothing listed for this version.")
                font: Fonts.text_medium_2
                color: Colors.text_6
                wrapMode: Text.WordWrap
            }

            ListView {
                id: list

                objectName: section.listName
                anchors.fill: parent
                anchors.topMargin: 10
                anchors.leftMargin: 10
                anchors.bottomMargin: 10
                anchors.rightMargin: 5
                spacing: 14
                ScrollBar.vertical: CVScrollBar {
                    id: bar
                    objectName: section.scrollBarName
                    frame: list
                    isScrollBarNeeded: true
                }
                // A bullet, and beside it the entry with its lines hanging under its first word: the
                // list look of rich text, which styled text does not indent.
                delegate: Item {
                    id: entry

                    required property string modelData
                    // The entry as shown, in styled text.
                    readonly property string text: markup.toStyledText(modelData)

                    width: ListView.view.width
                    implicitHeight: entryText.implicitHeight

                    Text {
                        id: bullet
                        text: "\u2022"
                        leftPadding: 6
                        font: Fonts.text_medium_2
                        color: Colors.text_1
                        lineHeight: 1.25
                        lineHeightMode: Text.ProportionalHeight
                    }
                    Text {
                        id: entryText

                        objectName: "entryText"
                        anchors.left: bullet.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        text: entry.text
                        textFormat: Text.StyledText
                        wrapMode: Text.WordWrap
                        font: Fonts.text_medium_2
                        color: Colors.text_1
                        linkColor: Colors.text_1
                        lineHeight: 1.25
                        lineHeightMode: Text.ProportionalHeight
                        rightPadding: 14
                    }
                }

                WheelHandler {
                    onWheel: (event) => {
                        bar.scrollElements(event);
                        event.accepted = true;
                    }
                }
            }
        }
    }

    NotesSection {
        id: featureSection
        title: qsTr("What's new")
        listName: "featureList"
        scrollBarName: "scrollBar"
    }
    NotesSection {
        id: bugfixSection
        title: qsTr("Bug Fixes")
        listName: "bugfixList"
        scrollBarName: "bugfixScrollBar"
    }
}
