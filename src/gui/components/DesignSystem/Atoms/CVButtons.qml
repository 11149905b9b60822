import QtQuick

// The directions of CVArrowButton (clockwise rotation in degrees of a right-pointing arrow); never shown.
// The button variants are documents of their own (CVCircleButton, CVArrowButton …) so that tools
// resolve them.
Item {
    enum Arrow {
        Right = 0,
        Left = 180,
        Up = 270,
        Down = 90
    }
}
