#pragma once

#include <QString>

// Links to asset-library pages that the tool bar's link dialogs take: a Frame.io review link (its
// short form or a review on the web application) and a Box Hubs link. Only https, exactly these hosts.
bool IsFrameIOReviewLink(const QString &url);
bool IsBoxHubsLink(const QString &url);
