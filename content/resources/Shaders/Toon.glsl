// Figures and props: two bands of light, a rim and a highlight. It dissolves by "_Amount", leaves along "_VertexOff" by
// "_TranProgress", takes the blend modes, and is tinted by the environment's colour for players.
#pragma texture _MainTex
#pragma property _Color 1 1 1 1
#pragma property _LambertColor 1 1 1 1
#pragma property _EmissionColor 0 0 0 1
#pragma property _SpecCol 0.25 0.22 0.18 1
#pragma property _SpecPower 24
#pragma property _RimLightColor 0.45 0.3 0.25 1
#pragma property _RimPower 3
#pragma property _Cutoff 0.5
#pragma property _Amount 0
#pragma property _EdgeColor 1 0.6 0.2 1
#pragma property _TranProgress 0
#pragma property _VertexOff 0.6 4 0 0

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST, _Color, _LambertColor, _EmissionColor, _SpecCol, _RimLightColor, _EdgeColor, _VertexOff;
uniform float _SpecPower, _RimPower, _Cutoff, _Amount, _TranProgress;
uniform vec4 _EnvironmentPlayerColor;
uniform float _EnvironmentPlayerPower;

varying vec2 uv;
varying vec4 color;
varying vec3 normal;
varying vec3 toCamera;
varying vec3 grain;

// In [0, 1], without a texture.
float Noise(vec3 p) {
    vec3 waves = abs(fract(p + abs(fract(p.yzx * 0.73) - 0.5) * 1.7) - 0.5);
    return (waves.x + waves.y + waves.z) / 1.5;
}

#ifdef VERTEX
void main() {
    grain = inPosition * 3.1;
    vec3 world = WorldPosition() + _VertexOff.xyz * _TranProgress * (0.4 + Noise(grain));
    // The environment counts only once something has published it.
    vec3 environment = mix(vec3(1.0), _EnvironmentPlayerColor.rgb * _EnvironmentPlayerPower, _EnvironmentPlayerColor.a);
    uv = Tiled(_MainTex_ST);
    color = VertexColor() * _Color * vec4(_LambertColor.rgb * environment, 1.0);
    normal = WorldNormal();
    toCamera = normalize(_CameraPosition - world);
    gl_Position = ToClip(world);
}
#else
void main() {
    vec4 albedo = texture(_MainTex, uv) * color;
    vec3 n = normalize(normal);
    float facing = dot(n, _LightDirection);
    float bands = 0.6 * smoothstep(0.0, 0.08, facing) + 0.4 * smoothstep(0.5, 0.58, facing);
    vec3 lit = albedo.rgb * (_AmbientColor + _LightColor * bands) + _EmissionColor.rgb;

    if (_PixelLights > 0.0) {
        float shine = pow(max(dot(n, normalize(toCamera + _LightDirection)), 0.0), _SpecPower);
        float rim = pow(1.0 - clamp(dot(n, toCamera), 0.0, 1.0), _RimPower);
        lit += _SpecCol.rgb * _LightColor * smoothstep(0.4, 0.5, shine) + _RimLightColor.rgb * rim;
    }

    float gone = max(_Amount, _TranProgress * _TranProgress);
    if (gone > 0.0) {
        float left = Noise(grain) * 0.85 + 0.14 - gone;
        if (left < 0.0) discard;
        lit = mix(_EdgeColor.rgb * 1.5, lit, smoothstep(0.03, 0.12, left));
    }
    outColor = WithAlphaMode(vec4(lit, albedo.a), _Cutoff);
}
#endif
