#version 460
#extension GL_GOOGLE_include_directive : require

#include "ColorTransform.glsl"
#include "LumaChromaDecode.glsl"
#include "VideoFrameSpecialization.glsl"

layout(location = 0) noperspective in vec2 coords;
layout(location = 0) out vec4 fragColor;

layout(set = 0, binding = 0) uniform RenderSettingsYUV8
{
    LumaChromaDecodeParameters lumaChromaDecode;
    ColorSpaceTransform colorSpaceTransform;
    ToneMappingParameters toneMapping;
    uint disabled;
} settings;
layout(set = 1, binding = 0) uniform sampler2D frameY;
// Cb in the red channel, Cr in the green.
layout(set = 1, binding = 1) uniform sampler2D frameCbCr;

void main()
{
    if (SpecializedDisabled(settings.disabled)) {
        fragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    LumaChromaDecodeParameters decode = SpecializedDecode(settings.lumaChromaDecode);
    vec3 yuv = vec3(texture(frameY, coords).r, texture(frameCbCr, coords).rg);
    vec3 color = LumaChromaToRGB(yuv, decode);
    color = TransformColorValue(color, SpecializedTransform(settings.colorSpaceTransform),
                                SpecializedToneMapping(settings.toneMapping));
    fragColor = vec4(color, 1.0);
}
