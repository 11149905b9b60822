#pragma once

#include "DrawingsShapeType.h"

#include <QColor>

#include <string>

// The local user's drawing tools. Ten fields persist in the configuration store under
// "DrawingsToolState.*"; `enabled` (drawing mode) and `selectedShape` live only for the run.
struct DrawingsToolState {
    bool enabled = false;
    DrawingsShapeType selectedShape = DrawingsShapeType::DrawingsLinePath;
    DrawingsShapeType complexSelectedShape = DrawingsShapeType::DrawingsLinePath;
    double pencilStrokeWidth = 0;
    double shapeStrokeWidth = 0;
    std::string fontFamilyName;
    double fontSize = 0;
    bool useBoldFont = false;
    bool useItalicizedFont = false;
    QColor primaryColor;
    QColor secondaryColor;
    double eraserStrokeWidth = 0;

    // Fills the saved fields from the store, with their defaults, and starts with the pencil.
    static bool Load(DrawingsToolState &state);
    // Stops at the first write the store refuses.
    static bool Save(const DrawingsToolState &state);
};
