#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/art/art_shape.h"
#include "engine/render/backend/draw_types.h"

namespace engine {

// A sprite described in data: its size, where it is held, how big it is in the world, the
// house style, and the shapes painted in order (later shapes on top).
struct ArtDesc {
    std::string name;
    float width = 64;  // design units
    float height = 64;
    // Raster pixels per design unit: big scenery can be described at one size and rasterised
    // at less (or more) without changing its world size.
    float scale = 1;
    // Held point, normalised; (0, 0) is the bottom-left corner, (0.5, 0.5) the centre.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 48;  // design units per world unit
    SliceBorder slice;         // design units; panels and buttons stretch between these

    // House style defaults for the shapes that do not say otherwise.
    float outlineWidth = 2.5f;  // design units
    float light = 0.22f;        // strength of the top-left light and bottom shade
    bool lit = true;
    ArtShadow shadow;

    std::vector<ArtShape> shapes;

    ArtDesc() = default;
    ArtDesc(std::string n, float w, float h) : name(std::move(n)), width(w), height(h) {}
    ArtDesc& Add(ArtShape s) {
        shapes.push_back(std::move(s));
        return *this;
    }

    int rasterWidth() const;
    int rasterHeight() const;
    // Pixels per world unit of the rasterised image.
    float rasterPixelsPerUnit() const { return pixelsPerUnit * scale; }
    // Finds a shape by id anywhere in the tree (groups included); null when absent.
    ArtShape* FindShape(std::string_view id);
    // Removes every shape with this id; returns how many went.
    int RemoveShape(std::string_view id);
};

}  // namespace engine
