#version 300 es
// Colour and texture as they are, with the scene's fog: sky domes, glowing props, the vision fan.
precision highp float;

in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 u_CameraPos;
uniform vec4 u_FogColor;
uniform vec2 u_FogRange;

out vec4 o_Color;

void main() {
    vec4 base = _Color * v_Color * texture(_MainTex, v_UV);
    float fog = 1.0;
    if (u_FogRange.y > u_FogRange.x) {
        float d = distance(v_WorldPos, u_CameraPos);
        fog = clamp((u_FogRange.y - d) / (u_FogRange.y - u_FogRange.x), 0.0, 1.0);
    }
    o_Color = vec4(mix(u_FogColor.rgb, base.rgb, fog), base.a);
}
