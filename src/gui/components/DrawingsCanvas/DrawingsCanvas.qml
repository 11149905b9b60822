import gui

DrawingsCanvasController {
    id: controller
}
