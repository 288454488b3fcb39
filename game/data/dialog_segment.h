#pragma once
#include <string>
#include <vector>

#include "game/data/dialog_node.h"

namespace DialogueManagement {

// One conversation, its lines in order.
struct DialogSegment {
    std::string lable;
    int id = 0;
    std::vector<DialogNode> dialogNodes;
};

}  // namespace DialogueManagement
