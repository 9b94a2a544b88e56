#pragma once
// What a backend attaches to a texture or mesh (a GL texture name, buffers). The asset owns it, so
// the GPU copy dies with the asset; the backend decides what "dying" means (the GL one only deletes
// while its context is alive).
namespace engine {

class GpuResource {
public:
    virtual ~GpuResource() = default;
};

}  // namespace engine
