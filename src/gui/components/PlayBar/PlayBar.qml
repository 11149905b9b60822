import QtQuick
import gui

// The play bar of a shown stream; its controls come with the play-bar component itself.
PlayBarController {
    objectName: "playBarController"
}
