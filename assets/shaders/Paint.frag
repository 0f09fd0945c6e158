#version 300 es
// Wet paint: lit like Lit (sun with its shadow, sky and ground ambient, fill, fog), plus a sharp
// highlight of the sun and a soft sheen of the sky towards grazing angles, so a puddle reads as
// glossy paint rather than a flat decal.
precision highp float;
precision highp sampler2DShadow;

in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 u_CameraPos;
uniform vec4 u_FogColor;
uniform vec2 u_FogRange;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_AmbientGround;
uniform vec3 u_FillDir;
uniform vec3 u_FillColor;
uniform mat4 u_ShadowMatrix;
uniform float u_ShadowStrength;
uniform sampler2DShadow u_ShadowMap;

out vec4 o_Color;

float SunVisible(vec3 p, vec3 n) {
    if (u_ShadowStrength <= 0.0) return 1.0;
    vec4 s = u_ShadowMatrix * vec4(p + n * 0.04, 1.0);
    if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    vec2 texel = 0.75 / vec2(textureSize(u_ShadowMap, 0));
    float sum = texture(u_ShadowMap, vec3(s.xy + vec2(-texel.x, -texel.y), s.z));
    sum += texture(u_ShadowMap, vec3(s.xy + vec2(texel.x, -texel.y), s.z));
    sum += texture(u_ShadowMap, vec3(s.xy + vec2(-texel.x, texel.y), s.z));
    sum += texture(u_ShadowMap, vec3(s.xy + vec2(texel.x, texel.y), s.z));
    return mix(1.0, sum * 0.25, u_ShadowStrength);
}

void main() {
    vec4 base = _Color * v_Color * texture(_MainTex, v_UV);
    vec3 n = normalize(cross(dFdy(v_WorldPos), dFdx(v_WorldPos)));
    vec3 l = normalize(u_LightDir);
    vec3 v = normalize(u_CameraPos - v_WorldPos);
    float sun = SunVisible(v_WorldPos, n);
    float diffuse = max(dot(n, l), 0.0) * sun;
    vec3 ambient = mix(u_AmbientGround, u_Ambient, n.y * 0.5 + 0.5);
    vec3 fill = u_FillColor * max(dot(n, normalize(u_FillDir)), 0.0);
    vec3 lit = base.rgb * (ambient + fill + u_LightColor * diffuse);
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), 60.0) * sun;
    float sheen = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.35;
    lit += u_LightColor * highlight * 0.9 + u_Ambient * sheen;
    float fog = 1.0;
    if (u_FogRange.y > u_FogRange.x) {
        float d = distance(v_WorldPos, u_CameraPos);
        fog = clamp((u_FogRange.y - d) / (u_FogRange.y - u_FogRange.x), 0.0, 1.0);
    }
    o_Color = vec4(mix(u_FogColor.rgb, lit, fog), base.a);
}
