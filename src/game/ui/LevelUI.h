#pragma once
// Marks the interface of a level; it has no behaviour.
#include "ui/BaseUIView.h"

class LevelUI : public BaseUIView {};
