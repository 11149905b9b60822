import QtQuick

// Two errors the QML compiler reports together.
Item {
    property int first: 1
    property int first: 2
    property int second: 1
    property int second: 2
}
