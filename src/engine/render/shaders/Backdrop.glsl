// Lays a picture of the target's size over it wherever the depth lies beyond "_Depth": one triangle that covers the
// target, made from the vertex numbers alone. Each pixel takes its own texel, unfiltered.
uniform sampler2D _MainTex;
uniform float _Depth;

#ifdef VERTEX
void main() {
    vec2 corner = vec2(gl_VertexID % 2 * 2, gl_VertexID / 2 * 2);
    gl_Position = vec4(corner * 2.0 - 1.0, _Depth, 1.0);
}
#else
void main() { outColor = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0); }
#endif
