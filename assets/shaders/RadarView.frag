#version 300 es
// A floor point is seen when it lies inside the seeker's view angle on the ground plane and
// nothing nearer stands between it and the seeker's eye: its depth from the depth camera is not
// beyond what the depth texture holds there. The mark is drawn additively and kept light, so the
// floor keeps its own colour: a faint wash of "_ViewColor" inside, fading in from the view's sides,
// and a brighter rim where the seen floor ends.
precision highp float;

in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _DepthTex;
uniform vec4 _CamPos;  // ground position (x, z) and horizontal facing (x, z) of the depth camera
uniform float _FovCosine;
uniform mat4 _V_Mat;
uniform mat4 _VP_Mat;
uniform vec4 _ViewColor;
uniform vec3 u_CameraPos;
uniform vec4 u_FogColor;
uniform vec2 u_FogRange;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;

out vec4 o_Color;

float Seen(vec3 p) {
    vec2 toPoint = p.xz - _CamPos.xy;
    float len = length(toPoint);
    if (len < 1e-4) return 1.0;
    float facing = dot(toPoint / len, _CamPos.zw);
    if (facing < _FovCosine) return 0.0;
    vec4 clip = _VP_Mat * vec4(p, 1.0);
    if (clip.w <= 0.0) return 0.0;
    vec2 uv = clip.xy / clip.w * 0.5 + 0.5;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return 0.0;
    float depth = (_V_Mat * vec4(p, 1.0)).z;
    float nearest = texture(_DepthTex, uv).r;
    // Tight: floor just inside a wall's foot is not seen, so no line runs along the walls' bases.
    if (depth > nearest * 1.002 + 0.02) return 0.0;
    // Soft towards the sides of the view.
    return smoothstep(_FovCosine, _FovCosine + 0.04, facing);
}

void main() {
    vec4 base = _Color * v_Color * texture(_MainTex, v_UV);
    vec3 n = normalize(cross(dFdy(v_WorldPos), dFdx(v_WorldPos)));
    float diffuse = max(dot(n, normalize(u_LightDir)), 0.0);
    vec3 lit = base.rgb * (u_Ambient + u_LightColor * diffuse);
    vec4 mark = _ViewColor.a > 0.0 ? _ViewColor : vec4(1.0, 0.35, 0.25, 0.45);
    float seen = Seen(v_WorldPos);
    // Where seen turns to unseen between neighbouring pixels: the rim.
    float rim = clamp(fwidth(seen) * 1.5, 0.0, 1.0);
    lit = mix(lit, mark.rgb, mark.a * (0.28 * seen + 0.9 * rim));
    float fog = 1.0;
    if (u_FogRange.y > u_FogRange.x) {
        float d = distance(v_WorldPos, u_CameraPos);
        fog = clamp((u_FogRange.y - d) / (u_FogRange.y - u_FogRange.x), 0.0, 1.0);
    }
    o_Color = vec4(mix(u_FogColor.rgb, lit, fog), base.a);
}
