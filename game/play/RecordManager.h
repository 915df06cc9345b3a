#pragma once
// A scene component the record's screens are placed under; it holds nothing and does nothing.
#include "engine/Component.h"

namespace Moonfield {

class RecordManager : public engine::Component {};

}  // namespace Moonfield
