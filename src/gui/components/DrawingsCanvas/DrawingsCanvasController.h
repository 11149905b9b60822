#pragma once

#include "room/Drawings/DrawingsShapeType.h"

#include <QMap>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class DrawingsCanvasParticipantController;
class DrawingsShape;
class StreamItem;
struct DrawingsPlacement;

// The item over one stream's video on which the local user draws. It maps pointer positions into
// the drawings' reference space, grows a shape of the current tool, sends and records it when the
// shape commits, and keeps one painting layer per author. It draws nothing itself: an author's layer
// is there only while the author has strokes or the local user draws one, and lies only where they
// paint, so the video beside the drawings stays untouched. Hosts bind it to a stream from native code.
class DrawingsCanvasController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool actionsEnabled READ GetActionsEnabled WRITE SetActionsEnabled NOTIFY ActionsEnabledChanged)
    Q_PROPERTY(bool canUndo READ CanUndo NOTIFY CanUndoChanged)
    Q_PROPERTY(bool canRedo READ CanRedo NOTIFY CanRedoChanged)
    Q_PROPERTY(bool canClearAll READ CanUndo NOTIFY CanUndoChanged)
public:
    explicit DrawingsCanvasController(QQuickItem *parent = nullptr);
    ~DrawingsCanvasController() override;

    void SetStream(const std::shared_ptr<StreamItem> &stream);
    // 0 fit, 1 fill, other stretch: how the host shows the video in this item.
    void SetVideoScaleMode(int mode);

    std::shared_ptr<StreamItem> GetStream() const { return stream; }
    std::shared_ptr<DrawingsShape> GetCurrentShape() const { return currentShape; }
    int GetVideoScaleMode() const { return videoScaleMode; }

    bool GetActionsEnabled() const;
    void SetActionsEnabled(bool enabled);
    bool CanUndo() const;
    bool CanRedo() const;

    Q_INVOKABLE void mousePressed(double x, double y, Qt::MouseButton button);
    Q_INVOKABLE void mouseReleased(double x, double y, Qt::MouseButton button);
    Q_INVOKABLE void mouseMove(double x, double y, Qt::MouseButtons buttons);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void clearAll();

signals:
    void StreamChanged();
    void CanUndoChanged();
    void CanRedoChanged();
    void ActionsEnabledChanged();

public slots:
    bool event(QEvent *event) override;
    void CurrentShapeCommit();
    void DrawingsChangeEvent();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    struct MappedPoint {
        QPointF point;
        bool inside = false;
    };
    // Where the stream's video and the drawings' reference space lie in this item now.
    DrawingsPlacement Placement() const;
    MappedPoint MapInput(double x, double y) const;
    void FinishTextOfEarlierTool(DrawingsShapeType tool, QPointF point);
    void CreateCurrentShape();
    void ApplyToolState();
    void ClearCurrentShape();
    void DisconnectStream();
    DrawingsCanvasParticipantController *EnsureParticipantController(const std::string &authorId, bool isLocal);
    void RemoveParticipantController(const std::string &authorId);
    void RepaintLocalParticipant();
    void RepaintLayers();
    // Hands the layer its author's shapes as they are now, with the local user's shape in progress
    // on the local user's layer.
    void RepaintLayer(DrawingsCanvasParticipantController &layer, const DrawingsPlacement &placement) const;
    void RelinquishRemoteAppControl();
    // The stream's key for the exchange's undo, redo and clearing.
    std::string StreamKey() const;

    QMap<std::string, DrawingsCanvasParticipantController *> participantControllers;
    std::shared_ptr<DrawingsShape> currentShape;
    std::shared_ptr<StreamItem> stream;
    int videoScaleMode = 1;
    bool actionsEnabled = false;
};
