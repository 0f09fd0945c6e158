#version 300 es
// Flat shading: the face normal comes from the screen-space slopes of the world position, so
// low-poly meshes need no normals and every face reads as one tone. The sun is shadowed through
// its depth map with a soft filtered lookup; the ambient blends from the ground colour on
// faces looking down to the sky colour on faces looking up, with a weak fill from the other side.
// Linear fog by distance. With "_WorldTex" set (x, y: pictures per world unit across and up), the
// texture is laid on upright faces by world position, so walls of any size share one scale, and
// faces looking up are drawn plain and lighter by its z: a wall's top edge.
precision highp float;
precision highp sampler2DShadow;

in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _WorldTex;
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
    // Pushed off the face a little, so a face does not shadow itself.
    vec4 s = u_ShadowMatrix * vec4(p + n * 0.04, 1.0);
    if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    // Four filtered lookups half a texel apart, each blending its own 2 x 2 comparisons: a soft
    // edge about three texels wide.
    vec2 texel = 0.75 / vec2(textureSize(u_ShadowMap, 0));
    float sum = texture(u_ShadowMap, vec3(s.xy + vec2(-texel.x, -texel.y), s.z));
    sum += texture(u_ShadowMap, vec3(s.xy + vec2(texel.x, -texel.y), s.z));
    sum += texture(u_ShadowMap, vec3(s.xy + vec2(-texel.x, texel.y), s.z));
    sum += texture(u_ShadowMap, vec3(s.xy + vec2(texel.x, texel.y), s.z));
    return mix(1.0, sum * 0.25, u_ShadowStrength);
}

void main() {
    vec3 n = normalize(cross(dFdy(v_WorldPos), dFdx(v_WorldPos)));
    vec4 surface;
    if (_WorldTex.x > 0.0) {
        if (n.y > 0.7) {
            surface = vec4(vec3(1.0 + _WorldTex.z), 1.0);
        } else {
            vec2 across = abs(n.x) > abs(n.z) ? vec2(v_WorldPos.z, v_WorldPos.y) : vec2(v_WorldPos.x, v_WorldPos.y);
            surface = texture(_MainTex, across * _WorldTex.xy);
        }
    } else {
        surface = texture(_MainTex, v_UV);
    }
    vec4 base = _Color * v_Color * surface;
    vec3 l = normalize(u_LightDir);
    float diffuse = max(dot(n, l), 0.0);
    if (diffuse > 0.0) diffuse *= SunVisible(v_WorldPos, n);
    vec3 ambient = mix(u_AmbientGround, u_Ambient, n.y * 0.5 + 0.5);
    vec3 fill = u_FillColor * max(dot(n, normalize(u_FillDir)), 0.0);
    vec3 lit = base.rgb * (ambient + fill + u_LightColor * diffuse);
    float fog = 1.0;
    if (u_FogRange.y > u_FogRange.x) {
        float d = distance(v_WorldPos, u_CameraPos);
        fog = clamp((u_FogRange.y - d) / (u_FogRange.y - u_FogRange.x), 0.0, 1.0);
    }
    o_Color = vec4(mix(u_FogColor.rgb, lit, fog), base.a);
}
