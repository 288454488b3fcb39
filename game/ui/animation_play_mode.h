/*
 * Play modes for sprite flip-books and number formats for slider readouts.
 */
#pragma once
#include <cstdint>

enum class AnimationPlayMode : int32_t { Once = 0, Loop = 1 };
enum class DisplayType : int32_t { Float = 0, Int = 1, Percentage = 2 };
