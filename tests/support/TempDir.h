#pragma once
#include "engine/ScratchDir.h"

// A fresh folder for one test, removed with the object.
class TempDir : public engine::ScratchDir {
 public:
  TempDir() : ScratchDir("pellaro-test-") {}
};
