#pragma once
// Generic procedural meshes: boxes, spheres, cylinders, planes, quads, rocks and leaf blades. Every
// generator returns a valid mesh with normals, uvs and bounds, triangles wound so that the face normal
// Cross(b - a, c - a) points out (the front face, as the renderer culls). Sizes are in world units, centred on the origin unless said.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshGen {
public:
    // Each face has its own four vertices (hard edges) and uvs 0..1 across the face.
    static MeshPtr Box(const Vector3& size = Vector3(1, 1, 1));
    static MeshPtr Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
    // Axis along y, from -height/2 to +height/2, with caps.
    static MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 32);
    // In the xz plane facing up; uvs 0..1 over the whole plane (tile with the material's scale).
    static MeshPtr Plane(float width = 1.0f, float depth = 1.0f, int segmentsX = 1, int segmentsZ = 1);
    // In the xy plane facing -z (towards a camera that looks along +z).
    static MeshPtr Quad(float width = 1.0f, float height = 1.0f);
    // A pebble or boulder: a noise-displaced sphere with a flattened base and darker crevices (vertex
    // colours). The same seed gives the same rock.
    static MeshPtr RoundedRock(float radius = 0.5f, uint32_t seed = 1, float roughness = 0.35f, int detail = 3);
    // A curved blade growing up the y axis from the origin, bending towards +z by `curl`; both sides
    // are real faces. Vertex colours darken towards the base; uv2.x is the sway weight (0 at the base).
    static MeshPtr LeafBlade(float length = 0.4f, float width = 0.06f, float curl = 0.3f, int segments = 8);

    // Rewinds every triangle whose winding disagrees with its vertex normals.
    static void OrientTriangles(Mesh& mesh);
};

}  // namespace engine
