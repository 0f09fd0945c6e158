#version 300 es
// The seeker's depth view: every object drawn with this shader writes its distance in front of
// the depth camera (camera-space z) into a one-channel float target.
precision highp float;

layout(location = 0) in vec3 a_Position;

uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_ViewProj;

out float v_Depth;

void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_Depth = (u_View * world).z;
    gl_Position = u_ViewProj * world;
}
