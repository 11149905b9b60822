#version 440

// A room card: the picture with rounded corners, and around it a white glow that fades out over the
// margin the effect leaves on every side. One item may draw only a piece of the effect's rectangle
// (margin included), given by its origin and size there. The output is premultiplied, as Qt Quick expects.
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

void main()
{
    vec2 cardSize = max(effectSize - vec2(2.0 * glowMargin), vec2(1.0));
    vec2 point = pieceOrigin + qt_TexCoord0 * pieceSize - vec2(glowMargin);
    float distance = RoundedRectDistance(point, cardSize, cornerRadius);
    float coverage = clamp(0.5 - distance, 0.0, 1.0);
    vec4 card = texture(source, clamp(point / cardSize, 0.0, 1.0)) * coverage;
    // The spread keeps the glow at full strength over that share of the margin before it fades.
    float outward = clamp(distance / max(glowMargin, 1.0), 0.0, 1.0);
    float glow = (1.0 - smoothstep(glowSpread, 1.0, outward)) * glowOpacity * (1.0 - coverage);
    fragColor = (card + vec4(glow)) * qt_Opacity;
}
