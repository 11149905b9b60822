/*
 * Turns a stream's presentation metadata into the texts and flags the panel shows. Handing over a
 * handler connects its MetadataChanged signal to UpdateValues and also runs that once straight
 * away. A run compares source with display row by row and stores each result through SetCell,
 * which swaps in a new value object and then emits the signal listed for that cell in CellSignals.
 * Without a handler or metadata, a run leaves the cells as they are.
 */
#include "StreamInfoPanelController.h"

#include "ColorDescriptionNames.h"

#include <Corvanta/VideoFrameMetadataHandler.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace {

std::string FrameRateText(float rate)
{
    // Written as a negation so that NaN counts as unknown too, along with zero and negative rates.
    if (!(rate > 0))
        return "Unknown";
    std::ostringstream text;
    // The classic locale keeps the point as decimal separator whatever the global locale is: 59.94
    // gives "59.94 fps" and 60 gives "60.00 fps".
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed);
    text.precision(2);
    text << rate << " fps";
    return text.str();
}

using Signal = void (StreamInfoPanelController::*)();
// Indexed by Cell, so the entries must stand in the order of that enumeration. The size comes from
// the list itself, so the compiler does not report an entry that is missing or misplaced.
constexpr Signal CellSignals[] = {
    &StreamInfoPanelController::SourceResolutionChanged,   &StreamInfoPanelController::DisplayResolutionChanged,
    &StreamInfoPanelController::SourceFrameRateChanged,    &StreamInfoPanelController::DisplayFrameRateChanged,
    &StreamInfoPanelController::SourceColorSpaceChanged,   &StreamInfoPanelController::DisplayColorSpaceChanged,
    &StreamInfoPanelController::SourceTransferFunctionChanged,
    &StreamInfoPanelController::DisplayTransferFunctionChanged,
    &StreamInfoPanelController::SourcePixelFormatChanged,  &StreamInfoPanelController::DisplayPixelFormatChanged,
};

} // namespace

StreamInfoPanelController::StreamInfoPanelController(QQuickItem *parent) : QQuickItem(parent)
{
    // Every cell gets a placeholder, so the getters have an object to return before the first
    // metadata arrives.
    for (auto &cell : cells)
        cell = std::make_shared<StreamInfoPanelValue>("-", false, false);
}

StreamInfoPanelController::~StreamInfoPanelController() = default;

// A released handler leaves the cells as they were; they are hidden while no handler is held.
void StreamInfoPanelController::SetMetadataHandler(std::shared_ptr<Corvanta::VideoFrameMetadataHandler> value)
{
    if (value == handler)
        return;
    // The old handler may live on through other owners; without the disconnect its changes would
    // still trigger UpdateValues here.
    if (handler)
        disconnect(handler.get(), &Corvanta::VideoFrameMetadataHandler::MetadataChanged, this,
                   &StreamInfoPanelController::UpdateValues);
    handler = std::move(value);
    // Emitted once the new handler is in place, since IsDataAvailable reads the member, but before
    // the cells are refreshed.
    emit IsDataAvailableChanged();
    if (!handler)
        return;
    connect(handler.get(), &Corvanta::VideoFrameMetadataHandler::MetadataChanged, this,
            &StreamInfoPanelController::UpdateValues);
    UpdateValues();
}

void StreamInfoPanelController::SetCell(Cell cell, const std::string &text, bool available, bool optimal)
{
    // The new object must be stored before the signal goes out, because a listener reads the cell
    // again through its getter.
    cells[cell] = std::make_shared<StreamInfoPanelValue>(text, available, optimal);
    emit(this->*CellSignals[cell])();
}

void StreamInfoPanelController::UpdateValues()
{
    if (!handler)
        return;
    const auto metadata = handler->GetMetadata();
    if (!metadata)
        return;
    const auto &source = metadata->source;
    const auto &display = metadata->display;

    SetCell(SourceResolution, std::to_string(source.width) + "\u00d7" + std::to_string(source.height), true, true);
    // Area share in floating point: a 3840×2160 source shown at 1920×1080 gives 25%. A source
    // without an area counts as 100%, which avoids dividing by zero. Optimal asks for equal width
    // and height, so a larger display size does not qualify either.
    const double sourceArea = static_cast<double>(source.width) * source.height;
    const double share = sourceArea > 0 ? static_cast<double>(display.width) * display.height * 100.0 / sourceArea : 100.0;
    SetCell(DisplayResolution, std::to_string(static_cast<long long>(std::round(share))) + "%", true,
            display.width == source.width && display.height == source.height);

    SetCell(SourceFrameRate, FrameRateText(source.frameRate), source.frameRate > 0, true);
    // One frame per second of slack lets a 59.94 display count as optimal for a 60 source, while
    // 50 does not. With an unknown source rate there is nothing to fall short of, so the display
    // counts as optimal.
    SetCell(DisplayFrameRate, FrameRateText(display.frameRate), display.frameRate > 0,
            !(source.frameRate > 0) || display.frameRate >= source.frameRate - 1.0f);

    SetCell(SourceColorSpace, ColorSpacePrimariesToString(source.primaries), true, true);
    const bool displayCoversPrimaries =
        GetColorSpacePrimariesRank(display.primaries) >= GetColorSpacePrimariesRank(source.primaries);
    // The lower-ranked primaries are the ones the viewer can get, so the overlap is asked for
    // those. The percentage is cut, not rounded: an overlap of 0.987 reads 98%.
    const auto evaluated = displayCoversPrimaries ? source.primaries : display.primaries;
    const double overlap = handler->GetDisplayColorSpaceOverlap(evaluated);
    SetCell(DisplayColorSpace,
            overlap > 0 ? ColorSpacePrimariesToString(evaluated) + " "
                              + std::to_string(static_cast<int>(overlap * 100)) + "%"
                        : "Unknown",
            overlap > 0, displayCoversPrimaries && overlap > GetMinimumColorSpaceOverlap(source.primaries));

    SetCell(SourceTransferFunction, TransferCharacteristicsToString(source.transfer), true, true);
    const bool displayCoversTransfer =
        GetTransferCharacteristicsRank(display.transfer) >= GetTransferCharacteristicsRank(source.transfer);
    // Shows the transfer in effect for the viewer: the source's own if the display ranks at least
    // as high, otherwise the display's.
    SetCell(DisplayTransferFunction,
            TransferCharacteristicsToString(displayCoversTransfer ? source.transfer : display.transfer), true,
            displayCoversTransfer);

    SetCell(SourcePixelFormat,
            std::to_string(source.bitDepth) + "-bit " + ChromaSubsamplingToString(source.chromaSubsampling), true, true);
    const int depth = handler->GetDisplayColorDepth();
    // The lower of the two depths and chroma values is shown, so a 10-bit source on an 8-bit
    // display reads as 8-bit.
    const std::string displayFormat =
        depth >= 1 ? std::to_string(std::min<uint32_t>(source.bitDepth, static_cast<uint32_t>(depth))) + "-bit "
                         + ChromaSubsamplingToString(std::min(source.chromaSubsampling, display.chromaSubsampling))
                   : "Unknown";
    SetCell(DisplayPixelFormat, displayFormat, true, static_cast<uint32_t>(depth) >= source.bitDepth);
}
