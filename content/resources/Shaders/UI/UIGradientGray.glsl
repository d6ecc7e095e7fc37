// A UI graphic without its colours.
#pragma queue 3000
#pragma texture _MainTex
#pragma property _SrcBlend 5
#pragma property _DstBlend 10
#pragma property _ZWrite 0
#pragma property _ZTest 0
#pragma property _Cull 0

uniform sampler2D _MainTex;

varying vec2 uv;
varying vec4 color;

#ifdef VERTEX
void main() {
    uv = inUv;
    color = VertexColor();
    gl_Position = ToClip(WorldPosition());
}
#else
void main() {
    vec4 shown = texture(_MainTex, uv) * color;
    outColor = vec4(vec3(dot(shown.rgb, vec3(0.299, 0.587, 0.114))), shown.a);
}
#endif
