// One pass of the screen blur. The z of "_EffectFactor" is the strength, and its w is 1 in the pass that reads the screen.
#pragma texture _MainTex
#pragma property _ZTest 0
#pragma property _Cull 0

uniform sampler2D _MainTex;
uniform vec4 _EffectFactor;

varying vec2 uv;

#ifdef VERTEX
void main() {
    uv = inUv;
    gl_Position = vec4(inPosition, 1.0);
}
#else

#if defined(UI_BLUR_FAST)
const int taps = 2;
#elif defined(UI_BLUR_MEDIUM)
const int taps = 3;
#else
const int taps = 4;
#endif

void main() {
    vec2 spacing = 1.5 * _EffectFactor.z / _TargetSize;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = 0; i < taps * taps; ++i) {
        vec2 offset = vec2(i % taps, i / taps) - float(taps - 1) / 2.0;
        float weight = exp(-dot(offset, offset) / float(taps));
        sum += texture(_MainTex, uv + offset * spacing) * weight;
        total += weight;
    }
    outColor = sum / total;
    outColor.a = max(outColor.a, _EffectFactor.w);
}
#endif
