#pragma queue 3000
#pragma texture _MainTex
#pragma property _Color 1 1 1 1
#pragma property _SrcBlend 5
#pragma property _DstBlend 10
#pragma property _ZWrite 0
#pragma property _ZTest 0
#pragma property _Cull 0

uniform sampler2D _MainTex;
uniform vec4 _Color;

varying vec2 uv;
varying vec4 color;

#ifdef VERTEX
void main() {
    uv = inUv;
    color = VertexColor() * _Color;
    gl_Position = ToClip(WorldPosition());
}
#else
void main() {
    outColor = texture(_MainTex, uv) * color;
}
#endif
