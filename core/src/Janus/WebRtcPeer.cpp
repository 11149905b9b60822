/*
 * Runs one webrtcbin inside a pipeline and turns its promises and signals into work on the
 * engine's thread. Start builds the pipeline and connects the signals; before it and after Stop,
 * `webrtc` is null and the operations return early or report failure. An offer or answer passes
 * through two promises, one that creates it and one that applies it locally, before the caller
 * gets it. Callbacks hold the peer weakly, and PostToSelf checks again that it exists and is not
 * stopped. The data channels are used from several threads, so `channelMutex` guards them.
 */
#include "Janus/WebRtcPeer.h"

#include "Corvanta/Logger.h"

#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#include <utility>

namespace Corvanta::Janus {
namespace {

constexpr auto PeerCategory = "Janus";

using WeakPeer = std::weak_ptr<WebRtcPeer>;

// The peer as a signal handler's user data: a handler that runs while the peer is being destroyed
// finds it gone; GLib keeps the data alive until every running emission has returned.
gpointer NewHandlerData(const std::shared_ptr<WebRtcPeer> &peer)
{
    // A strong reference would close a circle: the peer owns the element, the element's handlers
    // would own the peer, and the destructor that calls Stop would never run.
    return new WeakPeer(peer);
}

// The counterpart of NewHandlerData: each connected handler has its own WeakPeer, deleted here
// when GLib drops the closure.
void DeleteHandlerData(gpointer data, GClosure *)
{
    delete static_cast<WeakPeer *>(data);
}

// The returned pointer keeps the peer alive while the handler uses it; it is null once the last
// owner has let go.
std::shared_ptr<WebRtcPeer> PeerOf(gpointer data)
{
    return static_cast<WeakPeer *>(data)->lock();
}

// G_CALLBACK casts the handler's type away, so the compiler does not notice a parameter list that
// differs from what the signal passes.
template<typename Handler>
void Connect(gpointer instance, const char *signal, Handler handler, const std::shared_ptr<WebRtcPeer> &peer)
{
    g_signal_connect_data(instance, signal, G_CALLBACK(handler), NewHandlerData(peer), DeleteHandlerData,
                          GConnectFlags(0));
}

// A promise whose reply is handled on whichever thread webrtcbin answers on.
GstPromise *NewPromise(std::function<void(const GstStructure *reply)> onReply)
{
    using Handler = std::function<void(const GstStructure *)>;
    // The change function runs when the promise is answered, interrupted or expired; the Handler
    // on the heap lives as long as the promise and is deleted with it.
    return gst_promise_new_with_change_func(
        [](GstPromise *promise, gpointer data) {
            // The promise is no longer pending when this runs, so the wait returns at once and
            // only tells how it ended.
            const bool replied = gst_promise_wait(promise) == GST_PROMISE_RESULT_REPLIED;
            // The reply belongs to the promise: a handler has to copy what it needs later.
            const GstStructure *reply = replied ? gst_promise_get_reply(promise) : nullptr;
            // An empty reply is a success without a value; an interrupted promise has none at all.
            static const GstStructure *const failed = gst_structure_new_empty("failed");
            (*static_cast<Handler *>(data))(replied ? reply : failed);
        },
        new Handler(std::move(onReply)), [](gpointer data) { delete static_cast<Handler *>(data); });
}

// Two forms count as failure: the "failed" structure NewPromise puts in for an unanswered promise,
// and a reply with an "error" field. A null reply is a success.
bool IsFailure(const GstStructure *reply)
{
    return reply && (gst_structure_has_name(reply, "failed") || gst_structure_has_field(reply, "error"));
}

// What webrtcbin said of a failure, for the log.
std::string FailureText(const GstStructure *reply)
{
    GError *error = nullptr;
    // The error read here is a copy, hence the free below. The "failed" structure has no such
    // field and ends in "no reason given".
    if (!reply || !gst_structure_get(reply, "error", G_TYPE_ERROR, &error, nullptr) || !error)
        return "no reason given";
    std::string text = error->message ? error->message : "no reason given";
    g_error_free(error);
    return text;
}

} // namespace

// Nothing is built yet: Start needs shared_from_this, which works only once a shared_ptr owns the
// peer.
WebRtcPeer::WebRtcPeer(std::string name, Post post, Events events)
    : name(std::move(name)), post(std::move(post)), events(std::move(events))
{
}

WebRtcPeer::~WebRtcPeer()
{
    // The weak references have expired by now, so a handler still running finds no peer while the
    // pipeline is taken down.
    Stop();
}

bool WebRtcPeer::Start(const std::string &description)
{
    if (!EnsureGStreamer())
        return false;
    GError *error = nullptr;
    GstElement *parsed = gst_parse_launch(description.c_str(), &error);
    // The parser can return an element together with an error; that counts as a failure too, and
    // both are released.
    if (!parsed || error) {
        LOG(Logger::Error, PeerCategory, "The media pipeline of %s cannot be built: %s", name.c_str(),
            error ? error->message : "unknown element");
        if (error)
            g_error_free(error);
        if (parsed)
            gst_object_unref(parsed);
        return false;
    }
    // A description of webrtcbin alone parses to the element, not to a pipeline around it.
    if (!GST_IS_PIPELINE(parsed)) {
        // The bin takes over the element's floating reference, so releasing the wrapper releases
        // the element as well.
        GstElement *wrapper = gst_pipeline_new(nullptr);
        gst_bin_add(GST_BIN(wrapper), parsed);
        parsed = wrapper;
    }
    pipeline = parsed;
    // This lookup returns a reference of its own, which Stop releases apart from the pipeline's.
    webrtc = gst_bin_get_by_name(GST_BIN(pipeline), "webrtc");
    if (!webrtc) {
        Stop();
        return false;
    }
    const auto self = shared_from_this();
    // An element that fails stops what flows through it for good: the owner hears it on the engine's
    // thread, once.
    WatchBus(pipeline, name, [weak = weak_from_this()](const std::string &error) {
        if (const auto peer = weak.lock())
            peer->PostToSelf([error](WebRtcPeer &self) {
                // Several elements may report errors after one fault: the first finds false and
                // goes on, later ones find true and return. The flag is never reset.
                if (std::exchange(self.mediaFailed, true))
                    return;
                if (self.events.mediaFailed)
                    self.events.mediaFailed(error);
            });
    });
    // The handlers are connected before the pipeline plays, so no early signal is missed. Each one
    // connected here must also be in Stop's list.
    Connect(webrtc, "on-ice-candidate", OnIceCandidate, self);
    Connect(webrtc, "notify::ice-gathering-state", OnGatheringState, self);
    Connect(webrtc, "notify::ice-connection-state", OnConnectionState, self);
    Connect(webrtc, "on-data-channel", OnDataChannel, self);
    // The addresses are set before any description can start the gathering of candidates. An empty
    // list leaves the ICE agent as it is.
    if (const auto addresses = IceAddresses(); !addresses.empty()) {
        GstObject *ice = nullptr;
        g_object_get(webrtc, "ice-agent", &ice, nullptr);
        for (const auto &address : addresses) {
            gboolean added = FALSE;
            // An action signal in GStreamer 1.22, without a function of its own.
            g_signal_emit_by_name(ice, "add-local-ip-address", address.c_str(), &added);
            if (!added)
                LOG(Logger::Warning, PeerCategory, "ICE does not take the address %s", address.c_str());
        }
        if (ice)
            gst_object_unref(ice);
    }
    // Only an outright failure counts here: a change that is still under way passes, and what goes
    // wrong later arrives through the bus.
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        LOG(Logger::Error, PeerCategory, "The media pipeline of %s does not start", name.c_str());
        Stop();
        return false;
    }
    return true;
}

void WebRtcPeer::Stop()
{
    // Makes a second call harmless: the destructor calls Stop even after the owner or a failed
    // Start has done so.
    if (!pipeline)
        return;
    // The members are cleared first, so work already queued by PostToSelf finds `webrtc` null and
    // is dropped.
    GstElement *stopping = std::exchange(pipeline, nullptr);
    GstElement *element = std::exchange(webrtc, nullptr);
    QuietenBus(stopping);
    // Elements must be in the NULL state before their last reference goes, so this comes ahead of
    // every unref below.
    gst_element_set_state(stopping, GST_STATE_NULL);
    std::vector<GstWebRTCDataChannel *> channels;
    GstWebRTCDataChannel *own = nullptr;
    {
        // The channels are only taken out under the lock and released outside it, so a callback
        // waiting for the mutex cannot block the teardown. From here on SendData returns false.
        std::lock_guard lock(channelMutex);
        own = std::exchange(ownChannel, nullptr);
        channels.swap(remoteChannels);
    }
    for (GstWebRTCDataChannel *channel : channels) {
        g_signal_handlers_disconnect_matched(channel, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                             reinterpret_cast<gpointer>(OnChannelMessage), nullptr);
        gst_object_unref(channel);
    }
    if (own)
        gst_object_unref(own);
    if (element) {
        // Matching by function needs no stored handler ids; disconnecting also frees each
        // handler's WeakPeer.
        for (const gpointer handler : {reinterpret_cast<gpointer>(OnIceCandidate), reinterpret_cast<gpointer>(OnGatheringState),
                                       reinterpret_cast<gpointer>(OnConnectionState), reinterpret_cast<gpointer>(OnDataChannel)})
            g_signal_handlers_disconnect_matched(element, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr, handler, nullptr);
        gst_object_unref(element);
    }
    gst_object_unref(stopping);
}

// Queued work does not keep the peer alive. Work that does run can rely on `webrtc` being set, as
// CreateDescription's second step does.
void WebRtcPeer::PostToSelf(std::function<void(WebRtcPeer &)> work)
{
    post([weak = weak_from_this(), work = std::move(work)] {
        if (const auto self = weak.lock(); self && self->webrtc)
            work(*self);
    });
}

void WebRtcPeer::CreateOffer(SessionCallback done)
{
    CreateDescription("create-offer", "offer", std::move(done));
}

void WebRtcPeer::CreateAnswer(SessionCallback done)
{
    CreateDescription("create-answer", "answer", std::move(done));
}

void WebRtcPeer::CreateDescription(const char *signal, const char *type, SessionCallback done)
{
    // Here `done` runs at once, inside the call; otherwise it comes later through `post`, and not
    // at all if the peer is gone or stopped by then.
    if (!webrtc) {
        done(std::nullopt);
        return;
    }
    const std::string kind = type;
    GstPromise *promise = NewPromise([weak = weak_from_this(), kind, done = std::move(done)](const GstStructure *reply) {
        GstWebRTCSessionDescription *description = nullptr;
        // `kind` is both the name of the reply's field and the type of the Jsep, such as "offer".
        if (!IsFailure(reply))
            gst_structure_get(reply, kind.c_str(), GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &description, nullptr);
        // Shared ownership lets the copyable std::function carry the description, and frees it
        // even if the posted work is dropped.
        std::shared_ptr<GstWebRTCSessionDescription> owned(description, [](GstWebRTCSessionDescription *value) {
            if (value)
                gst_webrtc_session_description_free(value);
        });
        const auto self = weak.lock();
        if (!self)
            return;
        self->PostToSelf([kind, owned, done](WebRtcPeer &peer) {
            if (!owned) {
                LOG(Logger::Error, PeerCategory, "%s: no %s", peer.name.c_str(), kind.c_str());
                done(std::nullopt);
                return;
            }
            gchar *text = gst_sdp_message_as_text(owned->sdp);
            // Outgoing changes only the text meant for the server; webrtcbin is given its own
            // description unaltered below.
            Jsep jsep{kind, peer.Outgoing(kind, text ? text : "")};
            g_free(text);
            // The description goes out once webrtcbin has taken it as its own: the server sends the
            // media of an answer at once, and packets of an m-line webrtcbin has not set up yet meet a
            // stream without its transceiver (a crash in webrtcbin 1.22, or a stream that never plays).
            GstPromise *applied = NewPromise([weak = peer.weak_from_this(), kind, jsep = std::move(jsep),
                                              done](const GstStructure *reply) {
                // Taken as text now because the reply does not outlive the promise; an empty
                // string stands for acceptance.
                const std::string refusal = IsFailure(reply) ? FailureText(reply) : std::string();
                if (const auto self = weak.lock())
                    self->PostToSelf([kind, jsep, done, refusal](WebRtcPeer &peer) {
                        if (!refusal.empty()) {
                            // What a refusal means is the caller's to say: a subscriber takes a new
                            // connection as a matter of course, a publisher that cannot offer fails.
                            LOG(Logger::Info, PeerCategory, "%s: its own %s is refused: %s", peer.name.c_str(),
                                kind.c_str(), refusal.c_str());
                            done(std::nullopt);
                            return;
                        }
                        done(jsep);
                    });
            });
            g_signal_emit_by_name(peer.webrtc, "set-local-description", owned.get(), applied);
            gst_promise_unref(applied);
        });
    });
    g_signal_emit_by_name(webrtc, signal, nullptr, promise);
    // This drops the creator's reference only; webrtcbin holds its own until it has answered.
    gst_promise_unref(promise);
}

void WebRtcPeer::SetRemoteDescription(const Jsep &jsep, std::function<void(bool)> done)
{
    GstSDPMessage *sdp = nullptr;
    // The checks run in this order, so `sdp` is still null if an earlier one fails. Text that
    // parses but has no m-line is turned away as well.
    if (!webrtc || (jsep.type != "offer" && jsep.type != "answer") ||
        gst_sdp_message_new_from_text(jsep.sdp.c_str(), &sdp) != GST_SDP_OK ||
        gst_sdp_message_medias_len(sdp) == 0) {
        if (sdp)
            gst_sdp_message_free(sdp);
        LOG(Logger::Warning, PeerCategory, "%s: the server's session description is not one", name.c_str());
        done(false);
        return;
    }
    // The description takes over `sdp`, so freeing the description at the end frees both.
    GstWebRTCSessionDescription *description = gst_webrtc_session_description_new(
        jsep.type == "offer" ? GST_WEBRTC_SDP_TYPE_OFFER : GST_WEBRTC_SDP_TYPE_ANSWER, sdp);
    GstPromise *promise = NewPromise([weak = weak_from_this(), done = std::move(done)](const GstStructure *reply) {
        const bool accepted = !IsFailure(reply);
        if (const auto self = weak.lock())
            self->PostToSelf([accepted, done](WebRtcPeer &peer) {
                if (!accepted)
                    LOG(Logger::Warning, PeerCategory, "%s: the server's session description is refused",
                        peer.name.c_str());
                done(accepted);
            });
    });
    g_signal_emit_by_name(webrtc, "set-remote-description", description, promise);
    gst_promise_unref(promise);
    gst_webrtc_session_description_free(description);
}

void WebRtcPeer::AddRemoteCandidate(const IceCandidate &candidate)
{
    // The end-of-candidates mark and an empty candidate stop here and never reach webrtcbin.
    if (!webrtc || candidate.completed || candidate.candidate.empty())
        return;
    // Everything is bundled, so a candidate named by its mid alone belongs to the first m-line.
    const guint mline = candidate.sdpMLineIndex >= 0 ? static_cast<guint>(candidate.sdpMLineIndex) : 0;
    // An index of 2 is passed on as 2, a missing one (negative) as 0.
    g_signal_emit_by_name(webrtc, "add-ice-candidate", mline, candidate.candidate.c_str());
}

void WebRtcPeer::OpenDataChannel(const std::string &label)
{
    if (!webrtc)
        return;
    GstWebRTCDataChannel *channel = nullptr;
    g_signal_emit_by_name(webrtc, "create-data-channel", label.c_str(), nullptr, &channel);
    if (!channel) {
        LOG(Logger::Error, PeerCategory, "%s: no data channel", name.c_str());
        return;
    }
    std::lock_guard lock(channelMutex);
    // The channel comes with a reference that `ownChannel` keeps; that of a further channel is
    // given back at once.
    if (ownChannel)
        gst_object_unref(channel);
    else
        ownChannel = channel;
}

bool WebRtcPeer::SendData(const std::string &text)
{
    // Held until the message is handed over, so Stop cannot release the channel in the middle of a
    // send.
    std::lock_guard lock(channelMutex);
    if (!ownChannel)
        return false;
    GstWebRTCDataChannelState state = GST_WEBRTC_DATA_CHANNEL_STATE_CLOSED;
    g_object_get(ownChannel, "ready-state", &state, nullptr);
    if (state != GST_WEBRTC_DATA_CHANNEL_STATE_OPEN)
        return false;
    GError *error = nullptr;
    const gboolean sent = gst_webrtc_data_channel_send_string_full(ownChannel, text.c_str(), &error);
    if (error) {
        LOG(Logger::Warning, PeerCategory, "%s: a data-channel message was not sent: %s", name.c_str(),
            error->message);
        g_error_free(error);
    }
    return sent;
}

void WebRtcPeer::OnIceCandidate(GstElement *, guint mline, gchar *candidate, gpointer data)
{
    const auto self = PeerOf(data);
    if (!self || !candidate)
        return;
    // The text is copied because it belongs to the emission. The candidate is named by its m-line
    // index, and its mid stays empty.
    IceCandidate local{candidate, {}, static_cast<int>(mline), false};
    self->PostToSelf([local](WebRtcPeer &peer) {
        if (peer.events.localCandidate)
            peer.events.localCandidate(local);
    });
}

void WebRtcPeer::OnGatheringState(GstElement *webrtc, GParamSpec *, gpointer data)
{
    GstWebRTCICEGatheringState state = GST_WEBRTC_ICE_GATHERING_STATE_NEW;
    // A notify signal does not carry the new value, so it is read from the element.
    g_object_get(webrtc, "ice-gathering-state", &state, nullptr);
    const auto self = PeerOf(data);
    if (!self || state != GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE)
        return;
    self->PostToSelf([](WebRtcPeer &peer) {
        // Gathering completes again after each renegotiation; the server needs to hear it once.
        if (peer.gatheringCompleted || !peer.events.localCandidate)
            return;
        // Read and written only in work posted to the engine's thread, so it needs no lock.
        peer.gatheringCompleted = true;
        IceCandidate completed;
        completed.completed = true;
        peer.events.localCandidate(completed);
    });
}

void WebRtcPeer::OnConnectionState(GstElement *webrtc, GParamSpec *, gpointer data)
{
    GstWebRTCICEConnectionState state = GST_WEBRTC_ICE_CONNECTION_STATE_NEW;
    g_object_get(webrtc, "ice-connection-state", &state, nullptr);
    const auto self = PeerOf(data);
    if (!self)
        return;
    // Connected and completed are both reported as Connected, so the owner may hear it twice in a
    // row. New, checking and closed are not reported.
    switch (state) {
    case GST_WEBRTC_ICE_CONNECTION_STATE_CONNECTED:
    case GST_WEBRTC_ICE_CONNECTION_STATE_COMPLETED:
        self->ReportIceState(IceState::Connected);
        break;
    case GST_WEBRTC_ICE_CONNECTION_STATE_DISCONNECTED:
        self->ReportIceState(IceState::Disconnected);
        break;
    case GST_WEBRTC_ICE_CONNECTION_STATE_FAILED:
        self->ReportIceState(IceState::Failed);
        break;
    default:
        break;
    }
}

void WebRtcPeer::ReportIceState(IceState state)
{
    PostToSelf([state](WebRtcPeer &peer) { peer.OnIceState(state); });
}

void WebRtcPeer::OnIceState(IceState state)
{
    LOG(Logger::Debug, PeerCategory, "%s: ICE %s", name.c_str(),
        state == IceState::Connected ? "connected" : state == IceState::Disconnected ? "disconnected" : "failed");
    if (state == IceState::Disconnected)
        LOG(Logger::Warning, PeerCategory, "%s: ICE disconnected", name.c_str());
    else if (state == IceState::Failed)
        LOG(Logger::Error, PeerCategory, "%s: ICE failed", name.c_str());
    // A listener to `iceState` gets the failure there alone; `failed` is called only without one.
    if (events.iceState)
        events.iceState(state);
    else if (state == IceState::Failed && events.failed)
        events.failed("no network path to the server's media");
}

void WebRtcPeer::OnDataChannel(GstElement *, GstWebRTCDataChannel *channel, gpointer data)
{
    const auto self = PeerOf(data);
    if (!self)
        return;
    {
        std::lock_guard lock(self->channelMutex);
        // The signal only lends the channel; this reference keeps it until Stop has disconnected
        // its handler.
        self->remoteChannels.push_back(GST_WEBRTC_DATA_CHANNEL(gst_object_ref(channel)));
    }
    Connect(channel, "on-message-string", OnChannelMessage, self);
}

void WebRtcPeer::OnChannelMessage(GstWebRTCDataChannel *channel, gchar *text, gpointer data)
{
    const auto self = PeerOf(data);
    // `events` is const, so the channel's thread may read it without a lock.
    if (!self || !text || !self->events.dataMessage)
        return;
    gchar *label = nullptr;
    g_object_get(channel, "label", &label, nullptr);
    // Both texts are valid only during this call: the label is freed right after it, and the
    // message belongs to the emission.
    self->events.dataMessage(label ? label : "", text);
    g_free(label);
}

} // namespace Corvanta::Janus
