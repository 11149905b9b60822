#pragma once

#include <QObject>

#include <memory>

class MainDeviceChoice;
class QMediaDevices;

// The devices the participant chooses among: the camera, microphone and speaker lists of the device
// settings, read from the core when asked and, while followed, again whenever the system's devices of
// a kind come or go. Each list begins with None and the system's default (for speakers also the
// communication output), then the core's devices.
class MainDeviceLists : public QObject {
    Q_OBJECT
public:
    MainDeviceLists(MainDeviceChoice &cameras, MainDeviceChoice &mics, MainDeviceChoice &speakers,
                    QObject *parent = nullptr);
    ~MainDeviceLists() override;

    void ReadCameras();
    void ReadMics();
    void ReadSpeakers();
    // Reads a list again when the system's devices of its kind change, until Stop.
    void Follow();
    void Stop();

signals:
    // The system's devices of the kind changed and its list was read again.
    void CamerasChanged();
    void MicsChanged();
    void SpeakersChanged();

private:
    MainDeviceChoice &cameras;
    MainDeviceChoice &mics;
    MainDeviceChoice &speakers;
    std::unique_ptr<QMediaDevices> devices;
};
