// A polished floor: lit vertex colours under the picture that a Mirror publishes.
#pragma property _Color 1 1 1 1
#pragma property _Reflectivity 0.38

uniform sampler2D _ReflectionTex;
uniform vec4 _Color;
uniform float _Reflectivity;

varying vec3 color;

#ifdef VERTEX
void main() {
    vec3 light = _AmbientColor + _LightColor * max(dot(WorldNormal(), _LightDirection), 0.0);
    color = VertexColor().rgb * _Color.rgb * light;
    gl_Position = ToClip(WorldPosition());
}
#else
void main() {
    vec4 reflected = texture(_ReflectionTex, gl_FragCoord.xy / _TargetSize) * _Reflectivity;
    outColor = vec4(color * (1.0 - reflected.a) + reflected.rgb, 1.0);
}
#endif
