import QtQuick
import gui

// What the shared release-notes view calls to show an entry: the view names no module, and a type
// of C++ is found only through its module's import, so each module has one document of this name
// (the updater's own beside it).
QtObject {
    function toStyledText(entry) {
        return ReleaseNoteMarkup.toStyledText(entry);
    }
}
