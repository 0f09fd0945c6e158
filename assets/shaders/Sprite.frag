#version 300 es
precision mediump float;

in vec2 v_UV;
in vec4 v_Color;

uniform sampler2D _MainTex;

out vec4 o_Color;

void main() {
    vec4 c = v_Color * texture(_MainTex, v_UV);
    if (c.a < 0.004) discard;
    o_Color = c;
}
