/*
 * Opens one of two recording dialogs, holds what the user picks there and turns it into the
 * request for the room. Both documents go through OpenFromUrl, which gives the new object its
 * parent and its room before the document's open function is called. Afterwards the form writes
 * through the setters, which announce real changes only, and execute copies the current choices
 * into a request. The room is held weakly, so a dialog that outlives it does nothing when asked to
 * start or close.
 */
#include "StartRecordingModalController.h"

#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/RecordingSettingsEntity.h>

#include <QDateTime>

StartRecordingModalController::StartRecordingModalController(QQuickItem *parent) : QQuickItem(parent)
{
    using StreamSettingsOptions::MakeOptionItems;
    // The number beside each label is the code that ends up in the request, and the starting
    // choices are such codes too: resolution 1 stands for 1080p and frame rate 1 for 30.
    // Renumbering an entry therefore changes both the default and what is sent.
    recordingLayoutList = MakeOptionItems({{tr("Active speaker view"), 0}, {tr("Grid view"), 1},
                                           {tr("Stream only"), 2}});
    resolutionList = MakeOptionItems({{QStringLiteral("720p"), 0}, {QStringLiteral("1080p"), 1}});
    // Made by hand because this entry carries an extra false, for which the label and code pairs
    // above have no place.
    resolutionList.append(new OptionItem(tr("4K (coming soon)"), 2, false));
    frameRateList = MakeOptionItems({{QStringLiteral("24"), 0}, {QStringLiteral("30"), 1}, {QStringLiteral("60"), 2}});
    colorFormatList = MakeOptionItems({{QStringLiteral("SDR"), 0}});
    colorFormatList.append(new OptionItem(tr("HDR (coming soon)"), 1, false));
    audioChannelLayoutList = MakeOptionItems({{tr("Stereo"), 0}, {QStringLiteral("5.1"), 1}, {QStringLiteral("7.1"), 2}});
    // AP switches hh to the twelve-hour clock, so 15:07 ends up as "03:07 PM". The name is never
    // blank, so recording can start without typing; two dialogs opened within one minute begin
    // with the same name.
    recordingName = QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yy | hh:mm AP"));
}

StartRecordingModalController::~StartRecordingModalController()
{
    // A QList of pointers does not delete what it points to, so the items of each list are freed
    // here. A new list needs its own line.
    qDeleteAll(recordingLayoutList);
    qDeleteAll(resolutionList);
    qDeleteAll(frameRateList);
    qDeleteAll(colorFormatList);
    qDeleteAll(audioChannelLayoutList);
}

StartRecordingModalController *StartRecordingModalController::Open(const std::shared_ptr<ViewContext> &window,
                                                                   QQuickItem *parent)
{
    return OpenFromUrl(window, parent,
                       QUrl(QStringLiteral("qrc:/corvanta/gui/components/Recordings/StartRecordingModal.qml")));
}

StartRecordingModalController *StartRecordingModalController::OpenLegacy(const std::shared_ptr<ViewContext> &window,
                                                                         QQuickItem *parent)
{
    return OpenFromUrl(window, parent,
                       QUrl(QStringLiteral("qrc:/corvanta/gui/components/Recordings/StartLegacyRecordingModal.qml")));
}

// A dialog made while the window holds no room would never be removed by one, so none is made then.
StartRecordingModalController *StartRecordingModalController::OpenFromUrl(const std::shared_ptr<ViewContext> &window,
                                                                          QQuickItem *parent, const QUrl &document)
{
    if (!window || !parent)
        return nullptr;
    const auto scene = window->GetSceneWindow();
    const auto engine = scene ? scene->GetQmlEngine().lock() : nullptr;
    if (!engine)
        return nullptr;
    const auto shownRoom = window->GetRoom().lock();
    if (!shownRoom)
        return nullptr;
    StartRecordingModalController *controller = nullptr;
    // A document whose root is of another type fails the cast, and the callback returns false with
    // the controller still null. setParent ties the dialog's lifetime to the parent, while
    // setParentItem places it in the visual tree; neither call does the work of the other.
    CreateQmlObject(*engine, document, [&](QObject *object) {
        controller = qobject_cast<StartRecordingModalController *>(object);
        if (!controller)
            return false;
        controller->setParent(parent);
        controller->setParentItem(parent);
        controller->window = window;
        controller->room = shownRoom;
        return true;
    });
    CallQmlFunction(controller, "open");
    return controller;
}

// Codes are not checked against the lists: the room's recorder decides what it takes.
bool StartRecordingModalController::StoreChoice(int &stored, int value)
{
    // Reporting false for an equal value keeps the setters silent, so a form control that writes
    // back what it has just read starts no further round of updates.
    if (stored == value)
        return false;
    stored = value;
    return true;
}

void StartRecordingModalController::SetRecordingName(const QString &name)
{
    if (name == recordingName)
        return;
    recordingName = name;
    emit RecordingNameChanged();
    // Announced with each new name, even where the answer stays the same, as from "A" to "AB";
    // bindings simply read it again.
    emit StartRecordingEnabledChanged();
}

void StartRecordingModalController::SetResolution(int value)
{
    if (StoreChoice(resolution, value))
        emit ResolutionChanged();
}

void StartRecordingModalController::SetFrameRate(int value)
{
    if (StoreChoice(frameRate, value))
        emit FrameRateChanged();
}

void StartRecordingModalController::SetColorFormat(int value)
{
    if (StoreChoice(colorFormat, value))
        emit ColorFormatChanged();
}

void StartRecordingModalController::SetAudioChannelLayout(int value)
{
    if (StoreChoice(audioChannelLayout, value))
        emit AudioChannelLayoutChanged();
}

void StartRecordingModalController::SetRecordingLayout(int value)
{
    if (StoreChoice(recordingLayout, value))
        emit RecordingLayoutChanged();
}

void StartRecordingModalController::SetMaxThumbnailCount(int value)
{
    if (StoreChoice(maxThumbnailCount, value))
        emit MaxThumbnailCountChanged();
}

bool StartRecordingModalController::IsStartRecordingEnabled() const
{
    // The simplified copy serves the test alone: three spaces become an empty text and disable the
    // start, while inner and outer blanks of a valid name are kept.
    return !recordingName.simplified().isEmpty();
}

Corvanta::RecordingSettingsEntity StartRecordingModalController::MakeRequest() const
{
    Corvanta::RecordingSettingsEntity request;
    request.name = recordingName.toStdString();
    request.recordingLayout = recordingLayout;
    request.maxThumbnailCount = maxThumbnailCount;
    request.resolution = resolution;
    request.frameRate = frameRate;
    request.colorFormat = colorFormat;
    request.audioChannelLayout = audioChannelLayout;
    return request;
}

void StartRecordingModalController::execute()
{
    // The form can call this whatever its button shows, so the name is tested here again. Locking
    // keeps the room alive until the request is handed over.
    const auto locked = room.lock();
    if (!locked || !IsStartRecordingEnabled())
        return;
    locked->GetRecording().Start(MakeRequest());
}

void StartRecordingModalController::closeModal()
{
    // Removal is the room's business, so nothing of this object is used after the call.
    if (const auto locked = room.lock())
        locked->GetDialogs().CloseStartRecordingModal();
}

void StartRecordingModalController::componentComplete()
{
    // The base class has to finish its own completion first. The values have not changed; the
    // signals only make bindings read them again.
    QQuickItem::componentComplete();
    emit RecordingLayoutChanged();
    emit ResolutionChanged();
    emit FrameRateChanged();
    emit ColorFormatChanged();
    emit AudioChannelLayoutChanged();
}
