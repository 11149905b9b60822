#version 460
#extension GL_GOOGLE_include_directive : require

#include "ColorTransform.glsl"

layout(origin_upper_left) in vec4 gl_FragCoord;
layout(location = 0) in vec2 coords;
layout(location = 0) out vec4 fragColor;

layout(set = 0, binding = 0) uniform RenderSettingsGui
{
    ColorSpaceTransform colorSpaceTransform;
} settings;
layout(set = 1, binding = 0) uniform sampler2D gui;

// A pipeline may be specialised on the codes of the settings block it is drawn with. Software
// rasterisers run every branch of a shader on every pixel, and the full transform is several times the
// cost of the rest of the frame; specialised, the compiler keeps only the one conversion. Left at
// Dynamic, the codes come from the block.
const uint Dynamic = 0xFFFFFFFFu;
layout(constant_id = 0) const uint specializedSourceColorSpace = Dynamic;
layout(constant_id = 1) const uint specializedTargetColorSpace = Dynamic;

void main()
{
    ColorSpaceTransform transform = settings.colorSpaceTransform;
    if (specializedSourceColorSpace != Dynamic) {
        transform.sourceColorSpace = specializedSourceColorSpace;
        transform.targetColorSpace = specializedTargetColorSpace;
    }
    // The scene is premultiplied; its colour is converted as sampled, alpha stays. The scene image has
    // the size of the target and covers it pixel for pixel: a plain fetch costs a software rasteriser
    // far less than a filtered sample and reads the same texel.
    vec4 srcColor = texelFetch(gui, ivec2(gl_FragCoord.xy), 0);
    vec3 color = TransformColorValue(srcColor.rgb, transform);
    fragColor = vec4(color, srcColor.a);
}
