#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera;

// The root of a UI tree, laid out on a reference canvas of 720 x 1280 pixels. A screen-space
// canvas covers the camera's view: its object follows the camera and is scaled so that one
// canvas pixel is one pixel of the reference screen, so children use canvas pixels while their
// world positions stay comparable with sprites. Canvases sort with sprites by layer and order;
// inside one canvas, elements draw in hierarchy order (later siblings on top).
class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceSize{720, 1280};

  std::string sortingLayer = "UI";
  int sortingOrder = 0;
  bool screenSpace = true;
  // A canvas below another canvas draws with its own layer and order only when this is set.
  bool overrideSorting = false;

  // Places and scales the object for the camera (screen space); done before input and drawing.
  void fitToCamera(const Camera& camera);
  // The canvas whose tree holds a UI object: the nearest sorting root above it.
  static Canvas* rootOf(const GameObject& object);

  void awake() override;
};

}  // namespace engine
