/*
 * The lit and depth vertex shaders both take the model matrix per instance from attributes 2 to 5,
 * one column each, so one instance layout can feed both passes. LitVertex projects each world
 * position twice, for the camera and for the light, and LitFragment compares the second result
 * with the depths in the shadow map. The sky pair reads no attributes: it builds its triangle from
 * gl_VertexID and turns each pixel back into a world direction.
 */
#pragma once
// GLSL 3.30 sources of the 3D view: lit instanced primitives, the depth-only
// shadow pass and the sky gradient.
namespace render::shaders {

// Dividing by the squared column lengths keeps normals perpendicular under uneven scale: with
// scale (2, 1, 1) a normal (1, 1, 0) becomes (0.25, 1, 0), then (0.5, 1, 0) after m. The 1e-10
// floor avoids a division by zero on a flattened axis. The result is not unit length, so the
// fragment shader normalizes it.
inline constexpr const char* LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aParams;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vParams;
out vec4 vLightSpace;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The model is rotation x scale, so its inverse transpose is the model
    // with each column divided by its squared length.
    mat3 m = mat3(model);
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-10));
    vNormal = m * (aNormal / s2);
    vWorld = world.xyz;
    vColor = aColor;
    vParams = aParams;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// A vParams.x of 0.5 or more skips lighting but not fog; vParams.y scales the highlight. Points
// outside the shadow map count as lit, and the depth bias grows from 0.0015 facing the sun to
// 0.0055 edge-on, against self-shadowing. Fog runs from uFog.x to uFog.y: with (50, 150), a point
// 75 away gets 0.25. An end not beyond the start turns fog off, which also prevents dividing by
// zero.
inline constexpr const char* LitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vParams;
in vec4 vLightSpace;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
out vec4 outColor;

float Lightness(vec3 n) {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - max(dot(n, -uSunDirection), 0.0);
    p.z -= 0.0015 + 0.004 * slope;
    // One filtered compare is a 2 x 2 percentage-closer filter already;
    // more taps cost a software renderer dearly for little.
    float lit = texture(uShadowMap, p);
    return mix(1.0, lit, uShadowStrength);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 color = vColor.rgb;
    if (vParams.x < 0.5) {
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        float lightness = Lightness(n);
        float diffuse = max(dot(n, -uSunDirection), 0.0) * lightness;
        color = vColor.rgb * (ambient + uSunColor * diffuse);
        if (vParams.y > 0.0) {
            vec3 toEye = normalize(uCameraPosition - vWorld);
            vec3 halfway = normalize(toEye - uSunDirection);
            color += uSunColor * pow(max(dot(n, halfway), 0.0), 40.0) * vParams.y * lightness;
        }
    }
    if (uFog.y > uFog.x) {
        float fog = clamp((length(vWorld - uCameraPosition) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        color = mix(color, uFogColor, fog);
    }
    outColor = vec4(color, vColor.a);
}
)";

// Location 1 is left out because depth needs no normal; the other locations must stay equal to
// LitVertex's for both to read the same vertex arrays.
inline constexpr const char* DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The body is empty because the rasterizer writes depth itself and no colour is output.
inline constexpr const char* DepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the whole screen at the far plane, drawn after the opaque
// shapes so only uncovered pixels run it. The view ray's near and far points
// are linear in clip space, so they are computed per vertex and interpolated.
inline constexpr const char* SkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec4 vNear;
out vec4 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNear = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The divide by w happens here because only the undivided points interpolate linearly. Both
// branches give the horizon colour at dir.y = 0, so no seam shows, and pow never gets a negative
// base. Downwards the blend is complete at dir.y = -0.5.
inline constexpr const char* SkyFragment = R"(#version 330 core
in vec4 vNear;
in vec4 vFar;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
out vec4 outColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    // Below the horizon the distance haze stays, darkening slowly towards the ground.
    vec3 below = mix(uHorizonColor, uGroundColor, 0.35);
    vec3 color = dir.y >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(dir.y, 0.6))
                              : mix(uHorizonColor, below, clamp(-dir.y * 2.0, 0.0, 1.0));
    outColor = vec4(color, 1.0);
}
)";

}  // namespace render::shaders
