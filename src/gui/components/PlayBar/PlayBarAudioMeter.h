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
}

// A play bar's subscription to the core's audio meter of its stream: the level of each channel,
// reported on a core thread and kept, placed between the meter's floor and top, on the bar's thread.
class PlayBarAudioMeter : public QObject {
    Q_OBJECT
public:
    PlayBarAudioMeter();
    ~PlayBarAudioMeter() override;

    // With the stream manager of the stream's direction; false when the core takes no subscription.
    bool Subscribe(const std::string &streamId, Corvanta::StreamDirection direction);
    // Ends a subscription in both stream managers, whichever took it.
    void Unsubscribe();
    const QList<double> &GetLevels() const { return levels; }
    // Silence on the channels known so far.
    void Clear() { Store({}); }

signals:
    void LevelsChanged();

private:
    void Store(const QList<double> &reported);

    std::string streamId;
    std::string subscriptionId;
    std::shared_ptr<CallbackLink<PlayBarAudioMeter>> link;
    std::function<void(const std::vector<double> &, double, double)> callback;
    QList<double> levels;
};
