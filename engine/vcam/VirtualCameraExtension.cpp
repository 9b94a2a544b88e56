/*
 * Finds the virtual camera by a component lookup on each call, without caching.
 */
#include "engine/vcam/VirtualCameraExtension.h"

#include "engine/core/GameObject.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {

VirtualCamera* VirtualCameraExtension::virtualCamera() const { return GetComponent<VirtualCamera>(); }

}  // namespace engine
