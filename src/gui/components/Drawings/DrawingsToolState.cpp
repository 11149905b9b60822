/*
 * Reads and writes the drawing tool settings through the application's configuration, one property
 * per field. Load supplies a default for each missing value and repairs an unusable shape or font
 * name, so its caller gets a complete set of tool settings. The selected shape and the enabled
 * flag are not saved: Load resets the first and leaves the second alone.
 */
#include "DrawingsToolState.h"

#include "Corvanta/Configuration.h"

namespace {

namespace Keys {
// These names identify values already saved. Renaming one makes Load miss the old value and fall
// back to the default.
const std::string ComplexSelectedShape = "DrawingsToolState.ComplexSelectedShape";
const std::string PencilStrokeWidth = "DrawingsToolState.PencilStrokeWidth";
const std::string ShapeStrokeWidth = "DrawingsToolState.ShapeStrokeWidth";
const std::string FontFamilyName = "DrawingsToolState.FontFamilyName";
const std::string FontSize = "DrawingsToolState.FontSize";
const std::string UseBoldFont = "DrawingsToolState.UseBoldFont";
const std::string UseItalicizedFont = "DrawingsToolState.UseItalicizedFont";
const std::string PrimaryColor = "DrawingsToolState.PrimaryColor";
const std::string SecondaryColor = "DrawingsToolState.SecondaryColor";
const std::string EraserStrokeWidth = "DrawingsToolState.EraserStrokeWidth";
} // namespace Keys

// Colours are saved as QColor::rgba() and read back with the alpha byte dropped: tools always draw
// opaque, and the default 0xE85C41FF therefore reads as #5C41FF.
QColor OpaqueColor(std::uint32_t argb)
{
    return QColor(QRgb(argb | 0xFF000000u));
}

} // namespace

bool DrawingsToolState::Load(DrawingsToolState &state)
{
    using namespace Corvanta::Configuration;
    // The current tool starts as the line path on each load, whatever was in use before.
    state.selectedShape = DrawingsShapeType::DrawingsLinePath;
    // The fallback of -1 is meant to fail the range check below, so a missing value ends up as
    // Square, just like one beyond the last shape. The check comes before the cast, so that no
    // unknown number becomes a shape.
    const int complex = GetPropertyInt(Keys::ComplexSelectedShape, -1);
    state.complexSelectedShape = complex >= int(DrawingsShapeType::Arrow) && complex <= int(DrawingsShapeType::Square)
        ? DrawingsShapeType(complex)
        : DrawingsShapeType::Square;
    state.pencilStrokeWidth = GetPropertyDouble(Keys::PencilStrokeWidth, 10.0);
    state.shapeStrokeWidth = GetPropertyDouble(Keys::ShapeStrokeWidth, 10.0);
    state.fontFamilyName = GetPropertyString(Keys::FontFamilyName, {});
    // Covers both a missing name and one that was saved empty.
    if (state.fontFamilyName.empty())
        state.fontFamilyName = "Arial";
    state.fontSize = GetPropertyDouble(Keys::FontSize, 32.0);
    state.useBoldFont = GetPropertyBool(Keys::UseBoldFont, false);
    state.useItalicizedFont = GetPropertyBool(Keys::UseItalicizedFont, false);
    state.primaryColor = OpaqueColor(GetPropertyUint32(Keys::PrimaryColor, 0xE85C41FFu));
    state.secondaryColor = OpaqueColor(GetPropertyUint32(Keys::SecondaryColor, 0xFFFFFFFFu));
    state.eraserStrokeWidth = GetPropertyDouble(Keys::EraserStrokeWidth, 10.0);
    // There is no failing path: missing values are replaced by defaults, so the result is true in
    // every case.
    return true;
}

bool DrawingsToolState::Save(const DrawingsToolState &state)
{
    using namespace Corvanta::Configuration;
    // The chain stops at the first property that cannot be set: if the font name fails, the shape
    // and both widths before it have been set, while the size, styles, colours and eraser width
    // are not attempted. A false result can therefore mean a partly written state.
    return SetPropertyInt(Keys::ComplexSelectedShape, int(state.complexSelectedShape))
        && SetPropertyDouble(Keys::PencilStrokeWidth, state.pencilStrokeWidth)
        && SetPropertyDouble(Keys::ShapeStrokeWidth, state.shapeStrokeWidth)
        && SetPropertyString(Keys::FontFamilyName, state.fontFamilyName)
        && SetPropertyDouble(Keys::FontSize, state.fontSize)
        && SetPropertyBool(Keys::UseBoldFont, state.useBoldFont)
        && SetPropertyBool(Keys::UseItalicizedFont, state.useItalicizedFont)
        && SetPropertyUint32(Keys::PrimaryColor, state.primaryColor.rgba())
        && SetPropertyUint32(Keys::SecondaryColor, state.secondaryColor.rgba())
        && SetPropertyDouble(Keys::EraserStrokeWidth, state.eraserStrokeWidth);
}
