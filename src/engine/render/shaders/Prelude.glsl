// What every shader starts with. Its own text then gives `main` twice: under `#ifdef VERTEX`, and under `#else`.
precision highp float;

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToClip;
uniform vec4 _VertexTint;
uniform vec3 _CameraPosition;
uniform vec2 _TargetSize;
uniform float _Time;
// Towards the light.
uniform vec3 _LightDirection;
uniform vec3 _LightColor;
uniform vec3 _AmbientColor;
// 0 while highlights and other work for each pixel are to be left out.
uniform float _PixelLights;

#ifdef VERTEX

#define varying out

layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
layout(location = 3) in vec4 inColor;

#ifdef SKINNED
layout(location = 4) in ivec4 inBones;
layout(location = 5) in vec4 inWeights;
layout(std140) uniform Skin {
    // Transposed, which saves the row that is always 0 0 0 1.
    mat3x4 bones[MAX_BONES];
};

vec3 ToWorld(vec4 v) {
    ivec4 i = clamp(inBones, 0, MAX_BONES - 1);
    return v * (bones[i.x] * inWeights.x + bones[i.y] * inWeights.y + bones[i.z] * inWeights.z + bones[i.w] * inWeights.w);
}
#else
vec3 ToWorld(vec4 v) { return (_ObjectToWorld * v).xyz; }
#endif

vec3 WorldPosition() { return ToWorld(vec4(inPosition, 1.0)); }
vec3 WorldNormal() { return normalize(ToWorld(vec4(inNormal, 0.0))); }
vec4 VertexColor() { return inColor * _VertexTint; }
vec2 Tiled(vec4 tilingAndOffset) { return inUv * tilingAndOffset.xy + tilingAndOffset.zw; }
// Points are a pixel wide.
vec4 ToClip(vec3 world) {
    gl_PointSize = 1.0;
    return _WorldToClip * vec4(world, 1.0);
}

#else

#define varying in

out vec4 outColor;

// Applies the keywords of the cutout and transparent modes.
vec4 WithAlphaMode(vec4 color, float cutoff) {
#ifdef _ALPHATEST_ON
    if (color.a < cutoff) discard;
#endif
#if defined(_ALPHAPREMULTIPLY_ON)
    return vec4(color.rgb * color.a, color.a);
#elif defined(_ALPHABLEND_ON)
    return color;
#else
    return vec4(color.rgb, 1.0);
#endif
}

#endif
