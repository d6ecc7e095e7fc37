// Copies the frame over the window: one triangle that covers it, made from the vertex numbers alone.
uniform sampler2D _MainTex;
varying vec2 frameUv;

#ifdef VERTEX
void main() {
    frameUv = vec2(gl_VertexID % 2 * 2, gl_VertexID / 2 * 2);
    gl_Position = vec4(frameUv * 2.0 - 1.0, 0.0, 1.0);
}
#else
void main() { outColor = texture(_MainTex, frameUv); }
#endif
