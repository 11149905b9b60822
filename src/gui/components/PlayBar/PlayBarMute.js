.pragma library

// A mute button of a play bar: un-muting restores the button's `targetVolume`, the last volume a
// slider of its bar reported, or the default when that was silence.
function toggle(controller, button) {
    if (controller.currentVolume === 0) {
        if (button.targetVolume === 0)
            button.targetVolume = controller.defaultVolumePosition;
        controller.activeStreamSetVolume(button.targetVolume);
    } else {
        controller.activeStreamSetVolume(0.0);
    }
}
