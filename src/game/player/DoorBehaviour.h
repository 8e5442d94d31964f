#pragma once
// Marks a character that opens sliding doors.
#include "platform/core/Component.h"

class DoorBehaviour : public eng::Component {};
