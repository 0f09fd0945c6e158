#version 300 es
// Only depth is written.
precision mediump float;

out vec4 o_Color;

void main() {
    o_Color = vec4(1.0);
}
