#pragma once
// GLSL 3.30 sources of the 3D view: lit instanced primitives, the depth-only
// shadow pass and the sky gradient.
namespace render::shaders {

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
// The same on every corner of a triangle (one object's), so not interpolated.
flat out vec4 vColor;
flat out vec4 vParams;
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

inline constexpr const char* LitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vParams;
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

// A value in [0, 1) per cell, from arithmetic only: sin() costs a software
// rasteriser a long polynomial per pixel.
float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

// Surface patterns drawn from the world position (params.z picks one), so
// buildings, roads and lawns read as such without textures.
vec3 Pattern(vec3 base, vec3 n, float kind) {
    vec3 p = vWorld;
    if (kind < 0.5) return base;
    if (kind > 2.5) {
        // 3 asphalt, 4 grass, 5 paving: grain, clumps, slabs.
        if (kind < 3.5) return base * (0.9 + 0.16 * Hash(floor(p.xz * 3.0)));
        if (kind < 4.5) return base * (0.82 + 0.3 * Hash(floor(p.xz * 1.3)));
        vec2 t = fract(p.xz * 0.8);
        float joint = step(0.05, t.x) * step(0.05, t.y);
        return base * (0.8 + 0.12 * joint + 0.08 * Hash(floor(p.xz * 0.8)));
    }
    float u = abs(n.x) > 0.5 ? p.z : p.x;
    float v = p.y - 0.15;
    if (n.y > 0.5) {
        // Roofs: a darker, greyer tone of the wall with gravel.
        vec3 roof = mix(base, vec3(0.33, 0.32, 0.31), 0.65);
        return roof * (0.85 + 0.2 * Hash(floor(p.xz * 2.0)));
    }
    if (n.y < -0.5) return base * 0.6;
    if (kind > 1.5) {
        // Warehouse: ribbed cladding and roll-up doors.
        vec3 wall = base * (0.86 + 0.14 * step(0.5, fract(u * 1.4)));
        float bay = fract(u / 16.0);
        if (v < 4.8 && bay > 0.35 && bay < 0.65) wall = vec3(0.42, 0.43, 0.44) * (0.9 + 0.1 * step(0.5, fract(v * 3.0)));
        if (v > 6.0 && fract(u / 4.0) < 0.5 && fract(v / 20.0) < 0.04) wall *= 0.8;
        return wall;
    }
    // Facade: a ground floor of shop fronts under a sign band, then window rows.
    if (v < 4.2) {
        float shop = fract(u / 5.2);
        float id = Hash(vec2(floor(u / 5.2), floor(p.x + p.z) * 0.0 + n.x * 3.0 + n.z * 7.0));
        if (v > 3.3) return mix(vec3(0.55, 0.15, 0.12), vec3(0.15, 0.35, 0.55), step(0.5, id)) * (0.8 + 0.4 * id);
        if (shop > 0.08 && shop < 0.92 && v > 0.35 && v < 3.1) {
            vec3 glass = vec3(0.16, 0.2, 0.24) + 0.1 * id;
            if (shop > 0.44 && shop < 0.58 && v < 2.4) glass = vec3(0.1, 0.08, 0.07);  // door
            return glass;
        }
        return base * 0.78;
    }
    float row = (v - 4.2) / 3.3;
    vec2 cell = vec2(floor(u / 2.6), floor(row));
    float fu = fract(u / 2.6), fv = fract(row);
    if (fv < 0.07) return base * 0.82;  // floor ledge
    if (fu > 0.22 && fu < 0.78 && fv > 0.28 && fv < 0.82) {
        float h = Hash(cell + vec2(n.x * 13.0 + n.z * 29.0, floor(p.x * 0.01 + p.z * 0.013) * 5.0));
        vec3 glass = mix(vec3(0.14, 0.18, 0.24), vec3(0.42, 0.5, 0.6), 0.3 + 0.4 * fv);
        if (h > 0.86) glass = vec3(0.85, 0.74, 0.5);  // a lit room
        else if (h < 0.12) glass = vec3(0.55, 0.52, 0.46);  // blinds down
        return glass;
    }
    return base;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 color = Pattern(vColor.rgb, n, vParams.z);
    if (vParams.x < 0.5) {
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        float facing = max(dot(n, -uSunDirection), 0.0);
        // A face turned from the sun gets no sunlight to shadow: no lookup.
        float lightness = 0.0;
        if (facing > 0.0) lightness = Lightness(n);
        float diffuse = facing * lightness;
        color = color * (ambient + uSunColor * diffuse);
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
    // sqrt: nearly the curve of pow(y, 0.6), at a fraction of its cost on a software rasteriser.
    vec3 color = dir.y >= 0.0 ? mix(uHorizonColor, uSkyColor, sqrt(dir.y))
                              : mix(uHorizonColor, below, clamp(-dir.y * 2.0, 0.0, 1.0));
    outColor = vec4(color, 1.0);
}
)";

}  // namespace render::shaders
