#pragma once

#include <Corvanta/LodestarStreamSettings.h>

#include <QObject>

#include <optional>
#include <string>

// The editing application's report on the source of one preview capture. The core reports on its own
// threads; the feed keeps the last report on its own thread and announces it there.
class LodestarMetadataFeed : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LodestarMetadataFeed() override;

    // Observes the source of the capture under that id, replacing an earlier observation.
    void Start(const std::string &captureId);
    // Once it returns, no report of the observation is on its way.
    void Stop();

    std::optional<Corvanta::LodestarMetadata> GetLodestarMetadata() const { return metadata; }
    // What a report does on the feed's thread: stores it and announces it.
    void Deliver(const Corvanta::LodestarMetadata &report);

signals:
    void MetadataChanged();
    // The report names other content than the one held before.
    void ContentIDChanged();

private:
    std::string observed;
    std::optional<Corvanta::LodestarMetadata> metadata;
};
