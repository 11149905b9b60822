/*
 * Loads and saves the drawing tools, one store property for each persistent field. Load supplies
 * defaults and resets the selected tool, while Save writes the fields in a fixed order. Neither
 * touches `enabled`, so drawing mode stays as the caller set it.
 */
#include "DrawingsToolState.h"

#include "Corvanta/Configuration.h"
#include "SettingsKeys.h"

namespace {

// Colours are saved as QColor::rgba() and read back with the alpha byte dropped: tools always draw
// opaque, and the default 0xE85C41FF therefore reads as #5C41FF.
QColor OpaqueColor(std::uint32_t argb)
{
    // 0x80112233 becomes 0xFF112233. Save writes the opaque form, so a loaded default 0xE85C41FF
    // goes back to the store as 0xFF5C41FF.
    return QColor(QRgb(argb | 0xFF000000u));
}

} // namespace

bool DrawingsToolState::Load(DrawingsToolState &state)
{
    using namespace Corvanta::Configuration;
    state.selectedShape = DrawingsShapeType::DrawingsLinePath;
    const int complex = GetPropertyInt(Corvanta::Settings::DrawingsComplexSelectedShape, -1);
    // Only Arrow to Square, 2 to 5, are accepted. The default -1 lies outside that range, so a
    // missing value gives Square, as does a stored 6 (Text).
    state.complexSelectedShape = complex >= int(DrawingsShapeType::Arrow) && complex <= int(DrawingsShapeType::Square)
        ? DrawingsShapeType(complex)
        : DrawingsShapeType::Square;
    state.pencilStrokeWidth = GetPropertyDouble(Corvanta::Settings::DrawingsPencilStrokeWidth, 10.0);
    state.shapeStrokeWidth = GetPropertyDouble(Corvanta::Settings::DrawingsShapeStrokeWidth, 10.0);
    state.fontFamilyName = GetPropertyString(Corvanta::Settings::DrawingsFontFamilyName, {});
    // Catches a family stored as an empty string as well as one never stored.
    if (state.fontFamilyName.empty())
        state.fontFamilyName = "Arial";
    state.fontSize = GetPropertyDouble(Corvanta::Settings::DrawingsFontSize, 32.0);
    state.useBoldFont = GetPropertyBool(Corvanta::Settings::DrawingsUseBoldFont, false);
    state.useItalicizedFont = GetPropertyBool(Corvanta::Settings::DrawingsUseItalicizedFont, false);
    state.primaryColor = OpaqueColor(GetPropertyUint32(Corvanta::Settings::DrawingsPrimaryColor, 0xE85C41FFu));
    state.secondaryColor = OpaqueColor(GetPropertyUint32(Corvanta::Settings::DrawingsSecondaryColor, 0xFFFFFFFFu));
    state.eraserStrokeWidth = GetPropertyDouble(Corvanta::Settings::DrawingsEraserStrokeWidth, 10.0);
    return true;
}

bool DrawingsToolState::Save(const DrawingsToolState &state)
{
    using namespace Corvanta::Configuration;
    // Writes made before a refusal stay in the store: if the font size is refused, the shape, both
    // stroke widths and the family are already new while the remaining fields keep their old
    // values.
    return SetPropertyInt(Corvanta::Settings::DrawingsComplexSelectedShape, int(state.complexSelectedShape))
        && SetPropertyDouble(Corvanta::Settings::DrawingsPencilStrokeWidth, state.pencilStrokeWidth)
        && SetPropertyDouble(Corvanta::Settings::DrawingsShapeStrokeWidth, state.shapeStrokeWidth)
        && SetPropertyString(Corvanta::Settings::DrawingsFontFamilyName, state.fontFamilyName)
        && SetPropertyDouble(Corvanta::Settings::DrawingsFontSize, state.fontSize)
        && SetPropertyBool(Corvanta::Settings::DrawingsUseBoldFont, state.useBoldFont)
        && SetPropertyBool(Corvanta::Settings::DrawingsUseItalicizedFont, state.useItalicizedFont)
        && SetPropertyUint32(Corvanta::Settings::DrawingsPrimaryColor, state.primaryColor.rgba())
        && SetPropertyUint32(Corvanta::Settings::DrawingsSecondaryColor, state.secondaryColor.rgba())
        && SetPropertyDouble(Corvanta::Settings::DrawingsEraserStrokeWidth, state.eraserStrokeWidth);
}
