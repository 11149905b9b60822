/*
 * Helpers for picture geometry, for sending events to items by object name, and for placing a
 * window. The geometry functions are pure calculations on their arguments. Items are found in two
 * ways: through a roster that they join and leave by the lifetime of a Membership, or by a search
 * of the whole object tree below a root. Either way the caller keeps the event, which is sent
 * synchronously.
 */
#include "WindowUtils.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const std::map<double, QSizeF> &StandardSizes()
{
    // The keys are divided out just as the ratio of a video is, so 1920 by 1080 gives the same
    // double as 16.0 / 9.0 and is found by exact lookup.
    static const std::map<double, QSizeF> sizes{
        {4.0 / 3.0, {1280, 960}},
        {1.6, {1280, 800}},
        {16.0 / 9.0, {1280, 720}},
        {2560.0 / 1080.0, {2560, 1080}},
    };
    return sizes;
}

QList<QQuickItem *> NamedItems(QObject *root, const QString &objectName)
{
    return root ? root->findChildren<QQuickItem *>(objectName, Qt::FindChildrenRecursively) : QList<QQuickItem *>();
}

// Focus inside an enclosing focus scope is enough, even while that scope does not hold the active
// focus itself.
bool HasFocus(const QQuickItem *item)
{
    return item->hasActiveFocus() || item->hasFocus();
}

bool IsDescendantOf(const QObject *object, const QObject *root)
{
    for (const QObject *parent = object->parent(); parent; parent = parent->parent())
        if (parent == root)
            return true;
    return false;
}

} // namespace

QSizeF NearestStandardSize(const QSizeF &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return {1280, 720};
    const double ratio = size.width() / size.height();
    const auto &sizes = StandardSizes();
    if (const auto exact = sizes.find(ratio); exact != sizes.end())
        return exact->second;

    // The standard height is kept and the width follows the video: 1000 by 1000 has ratio 1, is
    // nearest to 4:3 and gives 960 by 960. The strict comparison lets the smaller ratio win a tie.
    auto nearest = sizes.begin();
    double nearestDistance = std::abs(nearest->first - ratio);
    for (auto it = std::next(sizes.begin()); it != sizes.end(); ++it) {
        const double distance = std::abs(it->first - ratio);
        if (distance < nearestDistance) {
            nearest = it;
            nearestDistance = distance;
        }
    }
    const double height = nearest->second.height();
    return {height * ratio, height};
}

QRectF FitSizeInRect(const QSizeF &source, const QRectF &bounds, int scaleMode)
{
    if (scaleMode != int(ScaleMode::Fit) && scaleMode != int(ScaleMode::Fill))
        return bounds;
    // A picture without a shape has nothing to keep: it takes the bounds.
    if (source.width() <= 0 || source.height() <= 0 || bounds.height() <= 0)
        return bounds;

    // A source of 400 by 300 in bounds of 1600 by 900 is the narrower one. Fit keeps the height,
    // giving 1200 by 900 with 200 free on either side; fill keeps the width, giving 1600 by 1200
    // that starts 150 above the bounds.
    const double sourceRatio = source.width() / source.height();
    const double boundsRatio = bounds.width() / bounds.height();
    if (sourceRatio == boundsRatio)
        return bounds;

    // Fit follows the wider of the two along its width; fill does the opposite.
    const bool followWidth = (sourceRatio > boundsRatio) == (scaleMode == int(ScaleMode::Fit));
    if (followWidth) {
        const double height = bounds.width() / sourceRatio;
        return {bounds.x(), bounds.y() + (bounds.height() - height) * 0.5, bounds.width(), height};
    }
    const double width = bounds.height() * sourceRatio;
    return {bounds.x() + (bounds.width() - width) * 0.5, bounds.y(), width, bounds.height()};
}

ItemRoster::Membership::Membership(ItemRoster &roster, QQuickItem *item) : roster(roster), item(item)
{
    roster.members.push_back(item);
}

// Takes out every entry for the item, so an item should hold one membership at a time. The roster
// is held by reference and must outlive its memberships.
ItemRoster::Membership::~Membership()
{
    auto &members = roster.members;
    members.erase(std::remove(members.begin(), members.end(), item), members.end());
}

// The name is compared first: most members sit in other views, and the walk up is the dearer test.
std::vector<QQuickItem *> ItemRoster::NamedItemsUnder(const QObject *root, const QString &objectName) const
{
    std::vector<QQuickItem *> found;
    if (!root)
        return found;
    for (QQuickItem *item : members)
        if (item->objectName() == objectName && IsDescendantOf(item, root))
            found.push_back(item);
    return found;
}

void SendEventToNamedItems(const ItemRoster &roster, const QObject *root, const QString &objectName, QEvent *event)
{
    const std::vector<QQuickItem *> items = roster.NamedItemsUnder(root, objectName);
    // The loop runs over its own list, so a handler may add or remove roster members without
    // disturbing it.
    std::vector<QPointer<QQuickItem>> guarded(items.begin(), items.end());
    for (const QPointer<QQuickItem> &item : guarded)
        if (item)
            QCoreApplication::sendEvent(item, event);
}

// Only the first item found counts: if it lacks focus the answer is false, even when a later item
// of that name has it.
bool SendEventToFocusedNamedItem(QObject *root, const QString &objectName, QEvent *event)
{
    QQuickItem *item = root ? root->findChild<QQuickItem *>(objectName, Qt::FindChildrenRecursively) : nullptr;
    if (!item || !HasFocus(item))
        return false;
    return QCoreApplication::sendEvent(item, event);
}

void SendEventToFocusedNamedItems(QObject *root, const QString &objectName, QEvent *event)
{
    for (QQuickItem *item : NamedItems(root, objectName))
        if (HasFocus(item))
            QCoreApplication::sendEvent(item, event);
}

void CenterOnAvailableScreen(QWindow &window, const QSize &size)
{
    QRect geometry = window.geometry();
    // The size comes first, because moveCenter works with the current size. Without a screen the
    // window keeps its top left corner.
    geometry.setSize(size);
    if (const QScreen *screen = window.screen())
        geometry.moveCenter(screen->availableGeometry().center());
    window.setGeometry(geometry);
}
