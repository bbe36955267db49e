#pragma once

#include <memory>
#include <string>

#include "Engine/ZR_Frame.h"
#include "frame/TableNodeBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// What the two card rows of the pickers share: the row frame, the card's picture (a tap opens the
// card popup), name, level, stats and a SELECT button. The row keeps the card's key and looks the
// card up again whenever it acts, as the card list is rebuilt under it.
class TableNodeCardSelect : public TableNodeBase {
  public:
    static constexpr int kRowFrame = 2;
    static constexpr float kRowWidth = 320;
    static constexpr int kBarModule = 49;
    static constexpr int kSelectNormalModule = 51;
    static constexpr int kSelectPressedModule = 52;
    static constexpr int kButtonTouchPriority = -128;

    ~TableNodeCardSelect() override;

    void setModelInfo(Model* model) override;
    const std::string& getCardKey() const { return cardKey_; }
    // The card this row offers, as the holdings have it now; null once it is gone.
    Card* currentCard() const;

    // Card info: the card popup on this card.
    void cbCardInfo(g2d::Ref* sender);
    void cbSelect(g2d::Ref* sender);

    vu::Button* getCardButton() const { return cardButton_; }
    g2d::Layer* getSelectButton() const { return selectButton_; }

  protected:
    TableNodeCardSelect() = default;
    bool initRow();
    // A new row of the kind, built and autoreleased; null when it could not be built.
    template <class Row>
    static Row* made(Row* row) {
        if (!row->initRow()) {
            delete row;
            return nullptr;
        }
        return g2d::autoreleased(row);
    }
    // A row of the kind showing the card.
    template <class Row>
    static Row* showing(Card* card) {
        Row* row = Row::create();
        if (row) row->setModelInfo(card);
        return row;
    }
    void buildContent() override;

    // Where the card's picture sits in this kind of row, and which of its points is put there.
    virtual g2d::Point cardPicturePoint() const = 0;
    virtual int cardPictureFlags() const;
    // The row's own choice; the picker is closed afterwards.
    virtual void choose(Card* card) = 0;

  private:
    void closePicker();

    std::string cardKey_;
    std::unique_ptr<ZR_ENGINE::ZR_Frame> rowFrame_;
    vu::Button* cardButton_ = nullptr;
    g2d::Layer* selectButton_ = nullptr;
};

}  // namespace KRV
