#pragma texture _MainTex
#pragma property _Color 1 1 1 1
#pragma property _EmissionColor 0 0 0 1
#pragma property _Cutoff 0.5

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST, _Color, _EmissionColor;
uniform float _Cutoff;

varying vec2 uv;
varying vec4 color;

#ifdef VERTEX
void main() {
    vec3 light = _AmbientColor + _LightColor * max(dot(WorldNormal(), _LightDirection), 0.0);
    uv = Tiled(_MainTex_ST);
    color = VertexColor() * _Color * vec4(light, 1.0);
    gl_Position = ToClip(WorldPosition());
}
#else
void main() {
    outColor = WithAlphaMode(texture(_MainTex, uv) * color + vec4(_EmissionColor.rgb, 0.0), _Cutoff);
}
#endif
