#include "ReleaseNoteMarkup.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

namespace {

bool IsSafeLink(const QString &href)
{
    const QUrl url(href, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QString Escaped(QString text)
{
    // Pictures and other objects leave this mark in the text; they are not shown.
    text.remove(QChar::ObjectReplacementCharacter);
    text = text.toHtmlEscaped();
    text.replace(QChar::LineSeparator, QLatin1String("<br>"));
    return text;
}

QString Styled(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    QString text = Escaped(fragment.text());
    if (text.isEmpty())
        return text;
    // Links are underlined by the rich-text reader; that underline is the link's, not the author's.
    const bool link = format.isAnchor() && IsSafeLink(format.anchorHref());
    if (format.fontUnderline() && !format.isAnchor())
        text = QLatin1String("<u>") + text + QLatin1String("</u>");
    if (format.fontItalic())
        text = QLatin1String("<i>") + text + QLatin1String("</i>");
    if (format.fontWeight() > QFont::Normal)
        text = QLatin1String("<b>") + text + QLatin1String("</b>");
    if (link)
        text = QLatin1String("<a href=\"") + format.anchorHref().toHtmlEscaped() + QLatin1String("\">") + text
               + QLatin1String("</a>");
    return text;
}

} // namespace

QString ReleaseNoteMarkup::toStyledText(const QString &entry)
{
    // Read as the rich text it is written in, never laid out or drawn: nothing it names is loaded.
    QTextDocument document;
    document.setHtml(entry);
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString text;
        for (auto piece = block.begin(); !piece.atEnd(); ++piece)
            text += Styled(piece.fragment());
        // A picture dropped from the start or the end leaves the space beside it.
        text = text.trimmed();
        if (!text.isEmpty())
            blocks.append(text);
    }
    return blocks.join(QLatin1String("<br>"));
}
