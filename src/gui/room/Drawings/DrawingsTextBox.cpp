/*
 * Edits a text box in place and converts it to and from its JSON record. Mouse presses place, move
 * or deactivate the box, the release handler commits it, and key presses change the text until
 * then. Paint writes the measured bounds back into `rect`, so later hit tests and the saved
 * position use what was last laid out. Extent estimates the painted area without changing the box.
 */
#include "DrawingsTextBox.h"

#include "DrawingsShapeData.h"

#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <charconv>

using namespace DrawingsShapeData;

namespace {

// Side given to a box that has no size yet, and the least that ExtendTo leaves. Paint may still
// shrink the box to fit short text.
constexpr double MinimumBoxSide = 25;
// Paint and Extent must share these flags, or the estimate would not match the drawing. Without
// word wrapping, lines break only at newlines in the text.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;

// The number before "px": leading blanks and a sign allowed, reading stops at the first non-digit;
// no digit, or a value outside the int range, rejects the record.
int ReadPixelSize(const QString &word)
{
    const std::string before = word.left(word.indexOf(QStringLiteral("px"))).toStdString();
    size_t pos = before.find_first_not_of(" \t\n\v\f\r");
    if (pos == std::string::npos)
        throw std::invalid_argument("font size without digits");
    // std::from_chars accepts a minus but not a plus, so the plus is stepped over by hand.
    if (before[pos] == '+')
        ++pos;
    int value = 0;
    // "12.5px" gives 12, because reading ends at the dot without an error.
    const auto result = std::from_chars(before.data() + pos, before.data() + before.size(), value);
    if (result.ec != std::errc())
        throw std::invalid_argument("font size is not a 32-bit number");
    return value;
}

bool IsControlText(const QString &keyText)
{
    // An empty text also counts as control text, so a key that produces no character, such as
    // Shift, adds nothing.
    return std::all_of(keyText.begin(), keyText.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

DrawingsTextBox::DrawingsTextBox() = default;

void DrawingsTextBox::SetFontPixelSize(int pixels)
{
    if (pixels > 0)
        font.setPixelSize(pixels);
}

std::string DrawingsTextBox::FontToText(const QFont &font)
{
    std::string result;
    if (font.style() != QFont::StyleNormal)
        result += "italic ";
    // Medium (500) stays plain, while DemiBold (600) is written as "bold" and comes back as Bold
    // (700).
    if (font.weight() > 500)
        result += "bold ";
    if (font.underline())
        result += "underline ";
    result += std::to_string(font.pixelSize()) + "px ";
    const std::string family = font.family().toStdString();
    result += family.empty() ? "Arial" : family;
    return result;
}

QFont DrawingsTextBox::FontFromText(const std::string &text)
{
    QFont font;
    QString family;
    // An unset pixel size marks that the size has not been read yet. In "italic 32px Comic Sans"
    // the first word sets the style, "32px" sets the size, and the last two build "Comic Sans "
    // with a trailing blank that is cut off below.
    for (QString word : QString::fromStdString(text).split(QLatin1Char(' '))) {
        word.removeIf([](QChar c) { return c.isSpace(); });
        if (font.pixelSize() <= 0) {
            if (word == QLatin1String("italic"))
                font.setStyle(QFont::StyleItalic);
            else if (word == QLatin1String("bold"))
                font.setWeight(QFont::Bold);
            else if (word == QLatin1String("underline"))
                font.setUnderline(true);
        } else {
            family += word + QLatin1Char(' ');
        }
        if (word.size() >= 2 && word.contains(QLatin1String("px"))) {
            const int pixels = ReadPixelSize(word);
            if (pixels > 0)
                font.setPixelSize(pixels);
        }
    }
    family.chop(1);
    font.setFamily(family);
    return font;
}

std::shared_ptr<DrawingsShape> DrawingsTextBox::FromJson(const nlohmann::json &data)
{
    auto box = std::make_shared<DrawingsTextBox>();
    const double y = Number(data, "y");
    const double x = Number(data, "x");
    // The record carries no size, so the box starts at 25 by 25 until Paint measures the text. A
    // position of (-5, 40) becomes (0, 40).
    box->StartAt(x, y);
    box->text = QString::fromStdString(Text(data, "text"));
    box->color = DrawingsColor(Text(data, "color"));
    box->font = FontFromText(Text(data, "font"));
    box->MarkCommittedSilently();
    return box;
}

void DrawingsTextBox::StartAt(double x, double y)
{
    // Only a missing side gets the minimum, so moving a box that has been painted keeps its
    // measured size.
    if (rect.width() == 0)
        rect.setWidth(MinimumBoxSide);
    if (rect.height() == 0)
        rect.setHeight(MinimumBoxSide);
    rect.moveTopLeft(QPointF(std::max(x, 0.0), std::max(y, 0.0)));
}

void DrawingsTextBox::ExtendTo(double x, double y)
{
    // With the corner at (100, 100), a drag to (110, 180) puts the bottom right at (125, 180): the
    // width is held at 25 and the height follows the pointer.
    rect.setBottomRight(QPointF(std::max(x, rect.left() + MinimumBoxSide), std::max(y, rect.top() + MinimumBoxSide)));
}

void DrawingsTextBox::OnMousePress(QPointF point, Qt::MouseButton, bool)
{
    // An empty rectangle means the box is not placed yet, so the first press places it wherever it
    // lands.
    if (!rect.isEmpty() && !rect.contains(point)) {
        // `wasActive` is left alone here, since the release handler needs it to tell the first
        // outside click from the second.
        active = false;
        return;
    }
    active = wasActive = true;
    StartAt(point.x(), point.y());
}

void DrawingsTextBox::OnMouseRelease(QPointF, Qt::MouseButton, bool)
{
    if (committed)
        return;
    // The first outside click arrives with `wasActive` still true and only clears it below; the
    // second finds both flags false and commits.
    if (!wasActive && !active)
        Commit();
    wasActive = active;
}

// Only a drag that started on the box carries it along: a press elsewhere has cleared `active`.
void DrawingsTextBox::OnMouseMove(QPointF point, Qt::MouseButtons buttons, bool inside)
{
    if (!committed && inside && buttons == Qt::LeftButton && wasActive && active)
        StartAt(point.x(), point.y());
}

void DrawingsTextBox::OnKeyPress(QKeyEvent *event)
{
    DrawingsShape::OnKeyPress(event);
    if (!committed) {
        // Backspace and Return carry control characters as their text, so they are matched by key
        // before the text filter. Return thus adds a newline, not a carriage return.
        if (event->key() == Qt::Key_Backspace)
            RemoveLastCharacter();
        else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            text += QLatin1Char('\n');
        else if (!IsControlText(event->text()))
            text += event->text();
    }
    active = true;
}

// A whole user-perceived character goes, so a surrogate pair or a combined emoji never leaves half of
// itself behind as invalid text in the record.
void DrawingsTextBox::RemoveLastCharacter()
{
    if (text.isEmpty())
        return;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    // For "ab" followed by an emoji stored as a surrogate pair, the length is 4 and the boundary
    // is 2, which leaves "ab".
    const qsizetype start = finder.toPreviousBoundary();
    text.truncate(start < 0 ? 0 : start);
}

nlohmann::json DrawingsTextBox::ToJson() const
{
    // FromJson reads back only the position, text, colour and font; the other values are written
    // but not restored.
    return MakeRecord("Text", nlohmann::json{{"x", rect.left()},
                                             {"y", rect.top()},
                                             {"text", text.toStdString()},
                                             {"color", color.ToRgbaString()},
                                             {"strokeWidth", strokeWidth},
                                             {"font", FontToText(font)},
                                             {"forcedWidth", 0},
                                             {"forcedHeight", 0},
                                             {"v", 1}});
}

QRectF DrawingsTextBox::Extent() const
{
    // Paint draws nothing in an invalid colour, so the area is empty as well.
    if (!color.isValid())
        return {};
    // Laid out as Paint lays it out on an image, which closes the box around it. Glyphs that lean
    // or overhang, and the box's frame, reach a little past that; a font sized in points depends on
    // the device's resolution, so its text may come out larger than here.
    const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(font, &device);
    const QRectF laidOut = metrics.boundingRect(rect, TextFlags, text.isEmpty() ? QStringLiteral("CV") : text);
    const double reach = metrics.height() / 2 + 1;
    // The top-left corner is fixed, so extra room for a font without a pixel size goes right and
    // down only: a layout 200 wide gains 100 on the right, besides the reach.
    const double growth = font.pixelSize() > 0 ? 0 : 0.5;
    return rect.united(laidOut).adjusted(-reach, -reach, reach + laidOut.width() * growth,
                                         reach + laidOut.height() * growth);
}

void DrawingsTextBox::Paint(QPainter *painter)
{
    if (!painter->isActive() || !color.isValid())
        return;
    painter->setBrush(QBrush(color));
    painter->setPen(QPen(color));
    painter->setFont(font);
    // The layout area is copied because `rect` is overwritten with the measured bounds while the
    // text is drawn.
    const QRectF area = rect;
    // An empty box takes the size of sample letters, so it keeps an area that can be seen and
    // clicked.
    if (text.isEmpty())
        rect = painter->boundingRect(area, TextFlags, QStringLiteral("CV"));
    else
        painter->drawText(area, TextFlags, text, &rect);
    if (committed)
        return;
    QColor frame(Qt::black);
    frame.setAlpha(active ? 255 : 128);
    painter->setPen(QPen(frame, 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    if (!rect.isEmpty())
        painter->drawRect(rect);
}
