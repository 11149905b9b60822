import gui

VideoFrameController {
}
