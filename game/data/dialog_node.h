#pragma once
#include <string>

namespace DialogueManagement {

// One line of a conversation.
struct DialogNode {
    std::string name;     // the speaker
    std::string sprite;   // the speaker's portrait (a sprite name)
    std::string content;  // the line; may span several lines
};

}  // namespace DialogueManagement
