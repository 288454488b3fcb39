#pragma once
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Finds a CJK-capable font on the system at run time and keeps it open at the sizes asked
// for. Without any font it logs once and hands out null, and text simply draws nothing.
class FontLibrary {
public:
    static FontLibrary& Shared();
    ~FontLibrary();

    // Tried in order; the first file that opens is used.
    static std::vector<std::string> DefaultCandidates();
    // Replaces the candidates and closes what was open (tests use it to simulate no font).
    void SetCandidates(std::vector<std::string> paths);

    // The font at this pixel size (and outline width, bold); null when no font exists.
    TTF_Font* Get(int pixelSize, int outline = 0, bool bold = false);
    bool available();
    const std::string& path();
    // Changes whenever the candidates change, so cached text knows to render again.
    int generation() const { return generation_; }
    // Closes every open font and SDL_ttf itself when this library started it.
    void CloseAll();

private:
    FontLibrary();
    bool Resolve();
    struct Open {
        int size, outline;
        bool bold;
        TTF_Font* font;
    };
    std::vector<std::string> candidates_;
    std::string path_;
    bool resolved_ = false;
    bool ttfStarted_ = false;
    int generation_ = 0;
    std::vector<Open> open_;
};

}  // namespace engine
