/*
 * Lays out text from a picture of equal cells. Creation checks the cell size, loads the picture
 * and derives how many whole cells fit; layoutCells then maps each byte of the text to a source
 * cell and a position. It rebuilds the whole list on every text change and needs the texture grid
 * to be set beforehand.
 */
#include "platform/engine/label/LabelAtlas.h"

#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TextureCache.h"

namespace g2d {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, float itemWidth,
                               float itemHeight, char startCharMap) {
    if (!(itemWidth > 0) || !(itemHeight > 0)) {
        log("LabelAtlas: bad cell size for \"" + charMapFile + "\"");
        return nullptr;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) {
        log("LabelAtlas: no picture \"" + charMapFile + "\"");
        return nullptr;
    }
    auto* label = new LabelAtlas();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    safeAssign(label->texture_, texture);
    label->itemWidth_ = itemWidth;
    label->itemHeight_ = itemHeight;
    // Going through unsigned char keeps codes above 127 positive, matching the conversion in
    // layoutCells.
    label->startChar_ = static_cast<unsigned char>(startCharMap);
    Size size = texture->getContentSize();
    // Only whole cells count, while the small slack saves one lost to rounding: 9.99999 columns
    // count as 10.
    label->columns_ = static_cast<int>(std::floor(size.width / itemWidth + 1e-4f));
    label->rows_ = static_cast<int>(std::floor(size.height / itemHeight + 1e-4f));
    label->blendFunc_ = texture->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::normal();
    label->text_ = text;
    label->layoutCells();
    label->autorelease();
    return label;
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    layoutCells();
}

void LabelAtlas::layoutCells() {
    cells_.clear();
    for (size_t i = 0; i < text_.size(); ++i) {
        // With start character '0' and 4 columns, '7' gives index 7, so row 1 and column 3.
        int index = static_cast<unsigned char>(text_[i]) - startChar_;
        // The column test comes before the division, which a picture narrower than one cell would
        // otherwise turn into a division by zero.
        if (index < 0 || columns_ <= 0 || index / columns_ >= rows_) continue;
        int row = index / columns_, column = index % columns_;
        // The position comes from the index in the text and not from the number of cells stored,
        // so a skipped character leaves a gap.
        cells_.push_back({Rect(column * itemWidth_, row * itemHeight_, itemWidth_, itemHeight_),
                          Vec2(static_cast<float>(i) * itemWidth_, 0)});
    }
    // Counts every byte, skipped ones included; an empty text has zero width but keeps the cell
    // height.
    setContentSize(Size(itemWidth_ * static_cast<float>(text_.size()), itemHeight_));
}

}  // namespace g2d
