#version 300 es
precision highp float;

in float v_Depth;

out vec4 o_Depth;

void main() {
    o_Depth = vec4(v_Depth, 0.0, 0.0, 1.0);
}
