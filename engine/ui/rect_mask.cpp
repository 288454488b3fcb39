#include "engine/ui/rect_mask.h"

namespace engine {

LW_REGISTER(RectMask) {}

}  // namespace engine
