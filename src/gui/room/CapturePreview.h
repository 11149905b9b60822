#pragma once

#include <QPointer>

#include <memory>
#include <string>

namespace Corvanta {
class VideoFrameBuffer;
}

// What the live room needs of a capture preview that a stream dialog registers with it: which capture
// it shows and a way to hand it that capture's pictures. The preview is a QObject, so that the room's
// registry notices when it is destroyed.
class CapturePreview {
public:
    virtual std::string GetCaptureId() const = 0;
    virtual int GetDeviceId() const = 0;
    // Any thread.
    virtual void HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) = 0;
    virtual QObject *GetPreviewObject() = 0;

protected:
    ~CapturePreview() = default;
};

// A registered preview that reads as null once its object is destroyed.
class GuardedCapturePreview {
public:
    GuardedCapturePreview(CapturePreview *preview)
        : preview(preview), guard(preview ? preview->GetPreviewObject() : nullptr)
    {
    }
    explicit operator bool() const { return !guard.isNull(); }
    CapturePreview *operator->() const { return preview; }

private:
    CapturePreview *preview;
    QPointer<QObject> guard;
};
