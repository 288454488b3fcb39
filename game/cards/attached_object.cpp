/*
 * Registers AttachedObject, a marker component without fields or methods.
 */
#include "game/cards/attached_object.h"

namespace CardManagement {
LW_REGISTER(AttachedObject) {}
}  // namespace CardManagement
