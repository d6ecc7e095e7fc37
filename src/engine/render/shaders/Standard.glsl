#pragma texture _MainTex
#pragma property _Color 1 1 1 1
#pragma property _EmissionColor 0 0 0 1
#pragma property _Cutoff 0.5

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST, _Color, _EmissionColor;
uniform float _Cutoff;

varying vec2 uv;
// As the front and as the back is lit. A back face is seen only where culling is off, and its normal is the front's
// turned round.
varying vec4 color, backColor;

#ifdef VERTEX
vec4 Lit(vec3 normal) {
    return vec4(_AmbientColor + _LightColor * max(dot(normal, _LightDirection), 0.0), 1.0);
}

void main() {
    vec3 normal = WorldNormal();
    vec4 tint = VertexColor() * _Color;
    uv = Tiled(_MainTex_ST);
    color = tint * Lit(normal);
    backColor = tint * Lit(-normal);
    gl_Position = ToClip(WorldPosition());
}
#else
void main() {
    vec4 lit = gl_FrontFacing ? color : backColor;
    outColor = WithAlphaMode(texture(_MainTex, uv) * lit + vec4(_EmissionColor.rgb, 0.0), _Cutoff);
}
#endif
