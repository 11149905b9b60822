import QtQuick

// The window's scene for our path: empty, the video items are added from C++.
Item {
    width: 1920
    height: 1080
}
