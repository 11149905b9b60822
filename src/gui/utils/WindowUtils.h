#pragma once

#include <QRectF>
#include <QSizeF>

#include <vector>

class QEvent;
class QObject;
class QQuickItem;
class QString;
class QWindow;

// The reference size of drawings for a video of the given size: the standard size of the nearest
// standard aspect ratio, with the video's own ratio. Any thread.
QSizeF NearestStandardSize(const QSizeF &size);

// How `FitSizeInRect` places a picture: inside the bounds with bars, covering them, or stretched.
enum class ScaleMode : int { Fit = 0, Fill = 1, Stretch = 2 };

// The rectangle that a picture of `source`'s aspect ratio takes in `bounds`. Scale mode 0 fits it
// inside, 1 fills the bounds (overhanging on one axis), any other value stretches it to the bounds.
QRectF FitSizeInRect(const QSizeF &source, const QRectF &bounds, int scaleMode);

// Items that a view reaches without walking its whole tree: an item is on the roster while the
// Membership it holds lives. GUI thread only.
class ItemRoster {
public:
    class Membership {
    public:
        Membership(ItemRoster &roster, QQuickItem *item);
        ~Membership();
        Membership(const Membership &) = delete;
        Membership &operator=(const Membership &) = delete;

    private:
        ItemRoster &roster;
        QQuickItem *item;
    };

    // The members below `root` (its descendants as objects, as findChildren sees them) that bear that
    // object name, in the order they joined.
    std::vector<QQuickItem *> NamedItemsUnder(const QObject *root, const QString &objectName) const;

private:
    std::vector<QQuickItem *> members;
};

// Delivers the event, which stays the caller's, to every roster member below `root` with that object
// name; a member that goes while an earlier one handles the event gets nothing.
void SendEventToNamedItems(const ItemRoster &roster, const QObject *root, const QString &objectName, QEvent *event);
// Delivers the event to the first item with that name when it has focus; the item's answer, else false.
bool SendEventToFocusedNamedItem(QObject *root, const QString &objectName, QEvent *event);
// As SendEventToNamedItems, only to the items that have focus.
void SendEventToFocusedNamedItems(QObject *root, const QString &objectName, QEvent *event);

// Gives the window that size, centred on the available area (the screen less task bars) of its screen.
void CenterOnAvailableScreen(QWindow &window, const QSize &size);
