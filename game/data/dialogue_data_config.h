/*
 * Holds the conversations in two separate lists, which FromValue replaces together or, when it
 * returns false, leaves as they were.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "game/data/dialog_segment.h"

namespace DialogueManagement {

// The dialogue resource "DataConfig/DialogueDataConfig".
struct DialogueDataConfig {
    std::vector<DialogSegment> dialogSegments_Normal;
    std::vector<DialogSegment> dialogSegments_Amusement;

    static bool FromValue(const engine::Value& v, DialogueDataConfig& out, std::string& error);
};

}  // namespace DialogueManagement
