/*
 * Backs the panel's QML properties with one array of value objects, a source and a display cell
 * for each row. The owner supplies a metadata handler, UpdateValues fills the array from it, and
 * QML reads the cells through the getters when their signals fire. The Cell enumeration ties the
 * array, the getters and the signals together, so a new row has to be added to all of them.
 */
#pragma once

#include "StreamInfoPanelValue.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>

namespace Corvanta {
class VideoFrameMetadataHandler;
}

// What a stream delivers against what the viewer's display gets, row by row, from the tile's
// presentation metadata; every cell is recomputed whenever that metadata changes.
class StreamInfoPanelController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDataAvailable READ IsDataAvailable NOTIFY IsDataAvailableChanged)
    Q_PROPERTY(StreamInfoPanelValue *sourceResolution READ GetSourceResolution NOTIFY SourceResolutionChanged)
    Q_PROPERTY(StreamInfoPanelValue *displayResolution READ GetDisplayResolution NOTIFY DisplayResolutionChanged)
    Q_PROPERTY(StreamInfoPanelValue *sourceFrameRate READ GetSourceFrameRate NOTIFY SourceFrameRateChanged)
    Q_PROPERTY(StreamInfoPanelValue *displayFrameRate READ GetDisplayFrameRate NOTIFY DisplayFrameRateChanged)
    Q_PROPERTY(StreamInfoPanelValue *sourceColorSpace READ GetSourceColorSpace NOTIFY SourceColorSpaceChanged)
    Q_PROPERTY(StreamInfoPanelValue *displayColorSpace READ GetDisplayColorSpace NOTIFY DisplayColorSpaceChanged)
    Q_PROPERTY(StreamInfoPanelValue *sourceTransferFunction READ GetSourceTransferFunction
                   NOTIFY SourceTransferFunctionChanged)
    Q_PROPERTY(StreamInfoPanelValue *displayTransferFunction READ GetDisplayTransferFunction
                   NOTIFY DisplayTransferFunctionChanged)
    Q_PROPERTY(StreamInfoPanelValue *sourcePixelFormat READ GetSourcePixelFormat NOTIFY SourcePixelFormatChanged)
    Q_PROPERTY(StreamInfoPanelValue *displayPixelFormat READ GetDisplayPixelFormat NOTIFY DisplayPixelFormatChanged)

public:
    // The values index both the cell array and the signal table in the source file, so their order
    // matters. Source cells have even values and display cells the odd value that follows:
    // SourceFrameRate is 2, DisplayFrameRate 3.
    enum Cell {
        SourceResolution,
        DisplayResolution,
        SourceFrameRate,
        DisplayFrameRate,
        SourceColorSpace,
        DisplayColorSpace,
        SourceTransferFunction,
        DisplayTransferFunction,
        SourcePixelFormat,
        DisplayPixelFormat,
        // Not a cell but the array's size; it must stay last and must not be passed to GetCell or
        // SetCell.
        CellCount
    };

    explicit StreamInfoPanelController(QQuickItem *parent = nullptr);
    ~StreamInfoPanelController() override;

    // Shares ownership of the handler until another one, or null, replaces it. Passing the handler
    // already held does nothing, not even a refresh.
    void SetMetadataHandler(std::shared_ptr<Corvanta::VideoFrameMetadataHandler> handler);
    // Recomputes the whole panel from the current metadata; it returns early, emitting nothing, if
    // there is no handler or no metadata.
    void UpdateValues();

    // Tells only whether a handler is held; the cells may still show placeholders if that handler
    // has no metadata yet.
    bool IsDataAvailable() const { return handler != nullptr; }
    // The pointer is borrowed: the panel owns the object and lets go of it at the next SetCell for
    // the same cell, so callers should fetch it again after the change signal instead of keeping
    // it.
    StreamInfoPanelValue *GetCell(Cell cell) const { return cells[cell].get(); }
    StreamInfoPanelValue *GetSourceResolution() const { return GetCell(SourceResolution); }
    StreamInfoPanelValue *GetDisplayResolution() const { return GetCell(DisplayResolution); }
    StreamInfoPanelValue *GetSourceFrameRate() const { return GetCell(SourceFrameRate); }
    StreamInfoPanelValue *GetDisplayFrameRate() const { return GetCell(DisplayFrameRate); }
    StreamInfoPanelValue *GetSourceColorSpace() const { return GetCell(SourceColorSpace); }
    StreamInfoPanelValue *GetDisplayColorSpace() const { return GetCell(DisplayColorSpace); }
    StreamInfoPanelValue *GetSourceTransferFunction() const { return GetCell(SourceTransferFunction); }
    StreamInfoPanelValue *GetDisplayTransferFunction() const { return GetCell(DisplayTransferFunction); }
    StreamInfoPanelValue *GetSourcePixelFormat() const { return GetCell(SourcePixelFormat); }
    StreamInfoPanelValue *GetDisplayPixelFormat() const { return GetCell(DisplayPixelFormat); }

signals:
    // Emitted on each change of handler, also when one handler replaces another and the property's
    // value stays true.
    void IsDataAvailableChanged();
    // The cell signals fire each time their cell is stored, even if text and flags equal the
    // earlier ones, since the object behind the property is a new one.
    void SourceResolutionChanged();
    void DisplayResolutionChanged();
    void SourceFrameRateChanged();
    void DisplayFrameRateChanged();
    void SourceColorSpaceChanged();
    void DisplayColorSpaceChanged();
    void SourceTransferFunctionChanged();
    void DisplayTransferFunctionChanged();
    void SourcePixelFormatChanged();
    void DisplayPixelFormatChanged();

private:
    void SetCell(Cell cell, const std::string &text, bool available, bool optimal);

    std::shared_ptr<Corvanta::VideoFrameMetadataHandler> handler;
    // Holds no null once the constructor has run: it fills each entry, and SetCell only ever
    // stores a new object.
    std::array<std::shared_ptr<StreamInfoPanelValue>, CellCount> cells;
};
