#version 300 es
// Flat shading: the face normal comes from the screen-space slopes of the world position, so
// low-poly meshes need no normals and every face reads as one tone. Linear fog by distance.
precision highp float;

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

out vec4 o_Color;

void main() {
    vec4 base = _Color * v_Color * texture(_MainTex, v_UV);
    vec3 n = normalize(cross(dFdy(v_WorldPos), dFdx(v_WorldPos)));
    float diffuse = max(dot(n, normalize(u_LightDir)), 0.0);
    vec3 lit = base.rgb * (u_Ambient + u_LightColor * diffuse);
    float fog = 1.0;
    if (u_FogRange.y > u_FogRange.x) {
        float d = distance(v_WorldPos, u_CameraPos);
        fog = clamp((u_FogRange.y - d) / (u_FogRange.y - u_FogRange.x), 0.0, 1.0);
    }
    o_Color = vec4(mix(u_FogColor.rgb, lit, fog), base.a);
}
