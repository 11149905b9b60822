#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

template<typename T>
class CallbackLink;
namespace Corvanta {
enum class StreamDirection : int;
class VideoRoom;
}

// A play bar's subscription to the core's audio meter of its stream: the level of each channel,
// reported on a core thread and kept, placed between the meter's floor and top, on the bar's thread.
// The bar's thread wakes only for levels it shows: a report equal to the one before stays on the core
// thread, reports that come while one is on its way merge into it (the newest wins), and while the bar
// shows no levels the newest waits there until it shows them again.
class PlayBarAudioMeter : public QObject {
    Q_OBJECT
public:
    PlayBarAudioMeter();
    ~PlayBarAudioMeter() override;

    // With `engine`'s stream manager of the stream's direction; false without an engine or when the
    // core takes no subscription.
    bool Subscribe(const std::shared_ptr<Corvanta::VideoRoom> &engine, const std::string &streamId,
                   Corvanta::StreamDirection direction);
    // Ends a subscription in both stream managers of the engine that took it, whichever took it.
    void Unsubscribe();
    const QList<double> &GetLevels() const { return levels; }
    // Silence on the channels known so far.
    void Clear() { Store({}); }
    // Whether anything shows the levels; shown again, the bar takes the newest report at once.
    void SetShown(bool shown);

signals:
    void LevelsChanged();

private:
    class Mailbox;

    void Store(const QList<double> &reported);
    void TakeLatest();

    std::shared_ptr<Corvanta::VideoRoom> engine;
    std::string streamId;
    std::string subscriptionId;
    std::shared_ptr<CallbackLink<PlayBarAudioMeter>> link;
    std::shared_ptr<Mailbox> mailbox;
    std::function<void(const std::vector<double> &, double, double)> callback;
    QList<double> levels;
};
