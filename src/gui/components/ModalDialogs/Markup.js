.pragma library

// Text from outside (names of rooms and people, host names) placed in a dialog's description, which
// reads markup: its characters show as they are and never become markup of their own.
function escaped(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// A description built from markup and escaped parts; the leading tag makes it read as rich text even
// when nothing else in it is markup, so that escaped characters show as themselves.
function richText(markup) {
    return "<span>" + markup + "</span>";
}
