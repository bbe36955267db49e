#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/Node.h"

namespace g2d {

class Texture2D;

// A text drawn from one picture cut into equal cells, read left to right and top to bottom from
// the first character. Every character takes one cell of width; characters the picture has no
// cell for leave their cell empty.
class LabelAtlas : public Node {
  public:
    struct Cell {
        Rect source;    // on the texture, in points from its top-left
        Vec2 position;  // bottom-left in the label's space
    };

    // Cell sizes in points. Null (with a log line) when the picture is missing or the cell size
    // is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, float itemWidth,
                              float itemHeight, char startCharMap);
    ~LabelAtlas() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::vector<Cell>& getCells() const { return cells_; }
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

  private:
    LabelAtlas() = default;
    void layoutCells();

    Texture2D* texture_ = nullptr;
    std::string text_;
    float itemWidth_ = 0;
    float itemHeight_ = 0;
    unsigned char startChar_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    BlendFunc blendFunc_;
    std::vector<Cell> cells_;
};

}  // namespace g2d
