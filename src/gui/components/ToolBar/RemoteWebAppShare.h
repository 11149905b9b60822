#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class LiveRoom;
class ViewContext;

// Starting a web application as an "App Share" stream: a browser on the service's side that publishes
// the page into the room, at most one start at a time and within the room's limit of such sidecars.
// The outcome shows as toasts in the tool bar's window; an answer that comes after the tool bar is
// gone is dropped.
class RemoteWebAppShare : public QObject {
    Q_OBJECT
public:
    // The tool bar hands in its room and window members, which this follows.
    RemoteWebAppShare(const std::weak_ptr<LiveRoom> &room, const std::weak_ptr<ViewContext> &window);

    bool CanStart() const { return !starting; }
    // Only web pages (http or https with a host) are sent to the service's browser.
    void Start(const QString &title, const QString &url);
    // Ends every sidecar of the room; a start on its way no longer blocks the next one.
    void StopSidecars();

signals:
    void CanStartChanged();

private:
    void StartBrowser(const std::string &title, const std::string &url);
    void SetStarting(bool value);
    void Fail(const QString &message) const;

    const std::weak_ptr<LiveRoom> &room;
    const std::weak_ptr<ViewContext> &window;
    bool starting = false;
};
