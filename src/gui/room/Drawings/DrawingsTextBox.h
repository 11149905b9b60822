#pragma once

#include "DrawingsColor.h"
#include "DrawingsShape.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>

// The text tool: a box placed by a press, typed into in place and committed by two clicks outside
// it. Painting keeps the box exactly around its text with the top-left corner fixed.
class DrawingsTextBox : public DrawingsShape {
public:
    DrawingsTextBox();
    static std::shared_ptr<DrawingsShape> FromJson(const nlohmann::json &data);
    // The font as one line: "[italic ][bold ][underline ]<pixels>px <family>".
    static std::string FontToText(const QFont &font);
    // Style words count only before the size; every word after it belongs to the family.
    static QFont FontFromText(const std::string &text);

    void SetText(const std::string &utf8) { text = QString::fromStdString(utf8); }
    void SetColor(const DrawingsColor &newColor) { color = newColor; }
    void SetFontFamily(const std::string &family) { font.setFamily(QString::fromStdString(family)); }
    void SetFontPixelSize(int pixels);
    void SetBold(bool bold) { font.setWeight(bold ? QFont::Bold : QFont::Normal); }
    void SetItalic(bool italic) { font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal); }
    void SetUnderline(bool underline) { font.setUnderline(underline); }
    int GetFontPixelSize() const { return font.pixelSize(); }
    QString GetText() const { return text; }
    QRectF GetRect() const { return rect; }

    void StartAt(double x, double y) override;
    void ExtendTo(double x, double y) override;
    void OnMousePress(QPointF point, Qt::MouseButton button, bool inside) override;
    void OnMouseRelease(QPointF point, Qt::MouseButton button, bool inside) override;
    void OnMouseMove(QPointF point, Qt::MouseButtons buttons, bool inside) override;
    void OnKeyPress(QKeyEvent *event) override;
    nlohmann::json ToJson() const override;
    void Paint(QPainter *painter) override;
    QRectF Extent() const override;
    DrawingsShapeType GetType() const override { return DrawingsShapeType::Text; }

private:
    void RemoveLastCharacter();

    QRectF rect;
    QString text;
    DrawingsColor color;
    QFont font;
    bool active = false;
    bool wasActive = false;
};
