/*
 * Tests pasted text against regular expressions built from a fixed host and path prefix.
 */
#include "AssetLibraryLinks.h"

#include <QRegularExpression>

namespace {

constexpr auto FrameIOShortLinkHost = R"(f\.io)";
constexpr auto FrameIOAppHost = R"(app\.frame\.io)";
constexpr auto BoxAppHost = R"(app\.box\.com)";

// The patterns carry the ^ themselves; without it a link further inside the text would match.
bool MatchesAtStart(const QString &pattern, const QString &text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}

} // namespace

bool IsFrameIOReviewLink(const QString &url)
{
    // The slash after the host stops a longer host name from matching.
    return MatchesAtStart(QStringLiteral("^https://%1/").arg(QLatin1String(FrameIOShortLinkHost)), url)
           || MatchesAtStart(QStringLiteral("^https://%1/reviews/").arg(QLatin1String(FrameIOAppHost)), url);
}

bool IsBoxHubsLink(const QString &url)
{
    return MatchesAtStart(QStringLiteral("^https://%1/hubs").arg(QLatin1String(BoxAppHost)), url);
}
