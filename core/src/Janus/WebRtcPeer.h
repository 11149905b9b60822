#pragma once

#include "Janus/GstSupport.h"
#include "Janus/IceState.h"
#include "Janus/JanusMessages.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

typedef struct _GstWebRTCDataChannel GstWebRTCDataChannel;

namespace Corvanta::Janus {

// One WebRTC peer connection: a GStreamer pipeline around webrtcbin, its offers and answers, ICE
// candidates both ways and its data channels. Its operations are called on the engine's thread; what
// webrtcbin reports on its own threads comes back there through `post`, except received data-channel
// messages, which are handed over on the channel's thread as they arrive.
class WebRtcPeer : public std::enable_shared_from_this<WebRtcPeer> {
public:
    // Runs work on the engine's thread (dropped once the engine is gone).
    using Post = std::function<void(std::function<void()>)>;
    using SessionCallback = std::function<void(std::optional<Jsep>)>;
    struct Events {
        // A local candidate to trickle, and the end of gathering (`completed`).
        std::function<void(const IceCandidate &)> localCandidate;
        // The pipeline failed for good; so did ICE, where nobody hears `iceState`.
        std::function<void(const std::string &reason)> failed;
        // Each change of the ICE state.
        std::function<void(IceState state)> iceState;
        // An element of the pipeline failed (the transport, a decoder …): what it carried has stopped.
        std::function<void(const std::string &reason)> mediaFailed;
        // A message on a data channel that the remote side opened: its label and text.
        std::function<void(const std::string &label, const std::string &text)> dataMessage;
    };

    WebRtcPeer(std::string name, Post post, Events events);
    virtual ~WebRtcPeer();
    WebRtcPeer(const WebRtcPeer &) = delete;
    WebRtcPeer &operator=(const WebRtcPeer &) = delete;

    const std::string &GetName() const { return name; }
    void CreateOffer(SessionCallback done);
    void CreateAnswer(SessionCallback done);
    // False (through `done`) for a description webrtcbin does not take, or text that is no SDP.
    void SetRemoteDescription(const Jsep &jsep, std::function<void(bool)> done);
    void AddRemoteCandidate(const IceCandidate &candidate);
    // A channel of this side; the first one opened is the one SendData uses.
    void OpenDataChannel(const std::string &label);
    // Any thread: false while no channel of this side is open.
    bool SendData(const std::string &text);
    // Ends the connection; no event is reported after it returns.
    void Stop();
    // Reports the state as if ICE had reached it, for tests.
    void ReportIceState(IceState state);

protected:
    // Parses the pipeline (with one webrtcbin named "webrtc") and sets it playing.
    bool Start(const std::string &description);
    GstElement *Pipeline() const { return pipeline; }
    GstElement *WebRtc() const { return webrtc; }
    const Post &Poster() const { return post; }
    // Runs on the engine's thread if the peer still exists then.
    void PostToSelf(std::function<void(WebRtcPeer &)> work);
    // The description of this side as it goes to the server, from webrtcbin's own (`kind` is "offer"
    // or "answer").
    virtual std::string Outgoing(const std::string &/*kind*/, std::string sdp) const { return sdp; }

private:
    static void OnIceCandidate(GstElement *webrtc, guint mline, gchar *candidate, gpointer self);
    static void OnGatheringState(GstElement *webrtc, GParamSpec *, gpointer self);
    static void OnConnectionState(GstElement *webrtc, GParamSpec *, gpointer self);
    static void OnDataChannel(GstElement *webrtc, GstWebRTCDataChannel *channel, gpointer self);
    static void OnChannelMessage(GstWebRTCDataChannel *channel, gchar *text, gpointer self);
    void CreateDescription(const char *signal, const char *type, SessionCallback done);
    void OnIceState(IceState state);

    const std::string name;
    const Post post;
    const Events events;
    GstElement *pipeline = nullptr;
    GstElement *webrtc = nullptr;
    bool gatheringCompleted = false;
    bool mediaFailed = false;
    std::mutex channelMutex;
    GstWebRTCDataChannel *ownChannel = nullptr;
    std::vector<GstWebRTCDataChannel *> remoteChannels;
};

} // namespace Corvanta::Janus
