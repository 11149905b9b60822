#version 460
#extension GL_GOOGLE_include_directive : require

#include "ColorTransform.glsl"
#include "LumaChromaDecode.glsl"
#include "VideoFrameSpecialization.glsl"

layout(location = 0) noperspective in vec2 coords;
layout(location = 0) out vec4 fragColor;

layout(set = 0, binding = 0) uniform RenderSettingsRGB8
{
    ColorSpaceTransform colorSpaceTransform;
    ToneMappingParameters toneMapping;
    uint disabled;
} settings;
layout(set = 1, binding = 0) uniform sampler2D frame;

void main()
{
    if (SpecializedDisabled(settings.disabled)) {
        fragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    vec3 color = texture(frame, coords).rgb;
    color = TransformColorValue(color, SpecializedTransform(settings.colorSpaceTransform),
                                SpecializedToneMapping(settings.toneMapping));
    fragColor = vec4(color, 1.0);
}
