#pragma queue 3000
#pragma texture _MainTex
#pragma property _Color 1 1 1 1
#pragma property _TintColor 0.5 0.5 0.5 0.5 // Doubled, so that it can brighten too.
#pragma property _Cutoff 0.5
#pragma property _SrcBlend 5
#pragma property _DstBlend 10
#pragma property _ZWrite 0
#pragma property _Cull 0

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST, _Color, _TintColor;
uniform float _Cutoff;

varying vec2 uv;
varying vec4 color;

#ifdef VERTEX
void main() {
    uv = Tiled(_MainTex_ST);
    color = VertexColor() * _Color * _TintColor * 2.0;
    gl_Position = ToClip(WorldPosition());
}
#else
void main() {
    outColor = texture(_MainTex, uv) * color;
#ifdef _ALPHATEST_ON
    if (outColor.a < _Cutoff) discard;
#endif
}
#endif
