#version 440

// A room card: the picture with rounded corners, and beneath it a white glow that spreads out from the
// picture's edge, the blurred outline of the picture: a Gaussian of deviation (radius + 1) / 3.3333 across
// the edge, made stronger by the spread (the blur divided by 1 - 0.98 spread, in each of the blur's two
// directions, up to full strength), reaching `glowMargin` (the blur's radius) beyond the picture. One item
// may draw only a piece of the effect's rectangle (margin included), given by its origin and size there.
// The output is premultiplied, as Qt Quick expects.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 effectSize;
    float glowMargin;
    float cornerRadius;
    float glowSpread;
    float glowOpacity;
    vec2 pieceOrigin;
    vec2 pieceSize;
};

layout(binding = 1) uniform sampler2D source;

// Distance from the edge of a rounded rectangle of `size` at the origin; negative inside.
float RoundedRectDistance(vec2 point, vec2 size, float radius)
{
    vec2 halfSize = size * 0.5;
    vec2 q = abs(point - halfSize) - (halfSize - vec2(radius));
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// The share of a normal distribution's mass below x (Abramowitz and Stegun 7.1.26, within 1.5e-7).
float NormalBelow(float x)
{
    float z = abs(x) * 0.70710678;
    float t = 1.0 / (1.0 + 0.3275911 * z);
    float erfc = t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429))))
                 * exp(-z * z);
    return x >= 0.0 ? 1.0 - 0.5 * erfc : 0.5 * erfc;
}

void main()
{
    vec2 cardSize = max(effectSize - vec2(2.0 * glowMargin), vec2(1.0));
    vec2 point = pieceOrigin + qt_TexCoord0 * pieceSize - vec2(glowMargin);
    float distance = RoundedRectDistance(point, cardSize, cornerRadius);
    float coverage = clamp(0.5 - distance, 0.0, 1.0);
    vec4 card = texture(source, clamp(point / cardSize, 0.0, 1.0)) * coverage;
    float glow = 0.0;
    if (glowOpacity > 0.0 && coverage < 1.0 && distance < glowMargin) {
        float deviation = (glowMargin + 1.0) / 3.3333;
        float thickness = clamp(1.0 - 0.98 * glowSpread, 0.0, 0.98);
        glow = clamp(NormalBelow(-distance / deviation) / (thickness * thickness), 0.0, 1.0) * glowOpacity;
    }
    // The picture over the glow.
    fragColor = (card + vec4(glow) * (1.0 - coverage)) * qt_Opacity;
}
