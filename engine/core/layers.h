#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// 32 named layers. Physics keeps the matrix of which layers meet; names live here so that
// templates and scenes can name layers without knowing physics.
class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
