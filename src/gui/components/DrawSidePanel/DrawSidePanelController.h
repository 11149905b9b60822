/*
 * Declares the properties, invokable methods and signals through which QML reads and changes the
 * drawing tools. The getters for colours, widths, shape and font read one toolState member, so
 * they answer even without a room, whereas the room access is fetched from the room itself. Font
 * settings are read-only as properties and change through the invokable methods. The owner has to
 * call SetStreamRoom before edits can take effect.
 */
#pragma once

#include "room/Drawings/DrawingsToolState.h"
#include "room/RoomAccess.h"

#include <QColor>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Named only through smart pointers in this header, so a forward declaration is enough.
class StreamRoom;

// The native item behind the drawing tools panel. It edits its own copy of the tool state and hands
// every change, whole, to the room, which adopts it and saves it. Opening the panel turns drawing on.
class DrawSidePanelController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RoomAccess *roomAccess READ GetRoomAccess NOTIFY RoomAccessChanged)
    Q_PROPERTY(bool opened READ IsOpened WRITE SetOpened NOTIFY OpenedChanged)
    Q_PROPERTY(QColor primaryColor READ GetPrimaryColor WRITE SetPrimaryColor NOTIFY PrimaryColorChanged)
    Q_PROPERTY(QColor secondaryColor READ GetSecondaryColor WRITE SetSecondaryColor NOTIFY SecondaryColorChanged)
    Q_PROPERTY(int shapeWidth READ GetShapeWidth WRITE setShapeWidth NOTIFY ShapeWidthChanged)
    Q_PROPERTY(DrawingsShapes::DrawingsShapeType complexShapeSelected READ GetComplexShapeSelected
                   WRITE SetComplexShapeSelected NOTIFY ComplexShapeChanged)
    Q_PROPERTY(int pencilWidth READ GetPencilWidth WRITE setDrawWidth NOTIFY PencilWidthChanged)
    Q_PROPERTY(int eraserWidth READ GetEraserWidth WRITE setEraserWidth NOTIFY EraserWidthChanged)
    Q_PROPERTY(float fontSizeSelected READ GetFontSize NOTIFY FontSizeChanged)
    Q_PROPERTY(bool isFontBold READ IsFontBold NOTIFY IsFontBoldChanged)
    Q_PROPERTY(bool isFontItalicized READ IsFontItalicized NOTIFY IsFontItalicizedChanged)
    Q_PROPERTY(QString fontName READ GetFontName NOTIFY FontNameChanged)
    Q_PROPERTY(QStringList fonts READ GetFonts CONSTANT)
public:
    explicit DrawSidePanelController(QQuickItem *parent = nullptr);
    ~DrawSidePanelController() override;

    // Also loads the saved tool state and announces it; a null room only clears the stored
    // pointer.
    void SetStreamRoom(const std::shared_ptr<StreamRoom> &room);
    // Replaces the local copy with the saved settings and announces them. Does nothing without a
    // living room.
    void LoadToolState();

    // Null without a living room, so bindings have to allow for that. The pointer is plain and
    // passes no ownership.
    RoomAccess *GetRoomAccess() const;
    bool IsOpened() const { return opened; }
    // Also sets the enabled field of the tool state, which is how opening and closing the panel
    // reaches the room.
    void SetOpened(bool value);
    QColor GetPrimaryColor() const { return toolState.primaryColor; }
    void SetPrimaryColor(const QColor &color);
    QColor GetSecondaryColor() const { return toolState.secondaryColor; }
    void SetSecondaryColor(const QColor &color);
    // The cast drops a fraction: a stored 10.5 reads as 10. The pencil and eraser widths behave
    // the same way.
    int GetShapeWidth() const { return int(toolState.shapeStrokeWidth); }
    DrawingsShapeType GetComplexShapeSelected() const { return toolState.complexSelectedShape; }
    // Remembers the shape without selecting it as the current tool; clickShape does both for a
    // complex shape.
    void SetComplexShapeSelected(DrawingsShapeType shape);
    int GetPencilWidth() const { return int(toolState.pencilStrokeWidth); }
    int GetEraserWidth() const { return int(toolState.eraserStrokeWidth); }
    float GetFontSize() const { return float(toolState.fontSize); }
    bool IsFontBold() const { return toolState.useBoldFont; }
    bool IsFontItalicized() const { return toolState.useItalicizedFont; }
    QString GetFontName() const { return QString::fromStdString(toolState.fontFamilyName); }
    QStringList GetFonts() const { return fonts; }

    // Selects the shape as the current tool.
    Q_INVOKABLE void clickShape(DrawingsShapes::DrawingsShapeType shape);
    Q_INVOKABLE void clearAll();
    // Emits no signal, and neither do the other two width setters, so a binding does not follow a
    // width set from here.
    Q_INVOKABLE void setShapeWidth(int value);
    Q_INVOKABLE void setDrawWidth(int value);
    Q_INVOKABLE void setEraserWidth(int value);
    Q_INVOKABLE void setFontFamily(const QString &value);
    Q_INVOKABLE void setFontSize(float value);
    Q_INVOKABLE void useBoldFont(bool value);
    Q_INVOKABLE void useItalicizedFont(bool value);

signals:
    void RoomAccessChanged();
    void OpenedChanged();
    // The three width signals are emitted only when the saved state is loaded.
    void ShapeWidthChanged();
    void PencilWidthChanged();
    void EraserWidthChanged();
    void PrimaryColorChanged();
    void SecondaryColorChanged();
    void FontSizeChanged();
    void IsFontBoldChanged();
    void IsFontItalicizedChanged();
    void FontNameChanged();
    void ComplexShapeChanged();

private:
    // Changes a field of the tool state and hands the whole state to the room, which saves it; does
    // nothing without a living room.
    template<typename Change>
    bool WriteThrough(Change change);

    // Kept beside toolState.enabled, which receives its value in SetOpened.
    bool opened = false;
    // Sent whole on each write, so it has to be loaded before the first one; otherwise fields that
    // were never loaded would go to the room along with the edited one.
    DrawingsToolState toolState;
    // Weak, so that the panel does not keep an ended room alive; each use locks it and has to
    // handle null.
    std::weak_ptr<StreamRoom> streamRoom;
    // Filled in the constructor and never changed, as the CONSTANT property requires.
    const QStringList fonts;
};
