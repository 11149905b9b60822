#pragma once

#include <memory>
#include <string>

namespace Corvanta {

class VideoFrameBuffer;

// Pictures that come when their source has made one, from Start to Stop, each waited for by Next on
// the thread that publishes them: a camera at its own pace, or a test picture drawn at its rate.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // False, with GetFailure saying why, when the source cannot start.
    virtual bool Start() = 0;
    // The next picture once it is there; null once Stop was called, or when the source failed
    // (GetFailure then says why; it stays empty after a Stop).
    virtual std::shared_ptr<VideoFrameBuffer> Next() = 0;
    // Wakes a waiting Next. Start may follow again.
    virtual void Stop() = 0;
    virtual std::string GetFailure() const = 0;
};

} // namespace Corvanta
