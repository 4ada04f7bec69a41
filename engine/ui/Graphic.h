#pragma once
#include <array>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

// A drawn UI element on a RectTransform. raycastTarget elements take the pointer (and so block
// what lies below them); a HitTestFilter on the element or its parents can refuse points.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  // The colour as drawn: colour times the selectable's state tint times the groups' alpha.
  Color drawColor() const;
  // A Selectable's colour transition writes here.
  Color stateTint = Color::white();

  // Named material parameters (a mask's hole centre and size, for one); data for whoever draws.
  void setMaterialVector(const std::string& name, std::array<float, 4> v) { material_[name] = v; }
  void setMaterialFloat(const std::string& name, float v) { material_[name] = {v, 0, 0, 0}; }
  std::array<float, 4> materialVector(const std::string& name) const;
  float materialFloat(const std::string& name) const { return materialVector(name)[0]; }
  bool hasMaterialParameter(const std::string& name) const { return material_.count(name) > 0; }

  void awake() override;

 private:
  std::map<std::string, std::array<float, 4>> material_;
};

}  // namespace engine
