import QtQuick

// The black curtain over a freshly loaded live-room view that fades out once. The start is announced
// from the timer, not from the animation, so that it is announced exactly once.
Rectangle {
    id: root

    property alias timer: timer
    property alias animation: animation

    signal animationEnded
    signal animationStarted

    objectName: "enterTransition"
    anchors.fill: parent
    color: "black"
    opacity: 1

    PropertyAnimation {
        id: animation

        target: root
        property: "opacity"
        to: 0
        duration: 1000
        easing.type: Easing.InQuint
        onFinished: root.animationEnded()
    }

    Timer {
        id: timer

        interval: 0
        onTriggered: {
            animation.start();
            root.animationStarted();
        }
    }
}
