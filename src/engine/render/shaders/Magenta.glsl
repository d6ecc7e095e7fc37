// Stands in for a missing material and for a shader that does not compile.
#pragma property _Cull 0

#ifdef VERTEX
void main() { gl_Position = ToClip(WorldPosition()); }
#else
void main() { outColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
