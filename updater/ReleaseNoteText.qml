import QtQuick
import updater

// What the shared release-notes view calls to show an entry, through the class the updater builds
// from the client's sources (the client has its own document of this name).
QtObject {
    function toStyledText(entry) {
        return ReleaseNoteMarkup.toStyledText(entry);
    }
}
