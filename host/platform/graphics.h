#pragma once

namespace velmora {

// Whether the machine has a GPU the web view can render with. Without one, OpenGL is a software renderer,
// on which the web view's GPU path only adds shader compilation and buffer copies to every frame.
bool hasGpuRenderer();

}  // namespace velmora
