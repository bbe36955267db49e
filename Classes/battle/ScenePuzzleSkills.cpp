// The fighters' skills: the dialog a tapped fighter opens, the dispatch by skill kind and every
// routine, which reshape the board or strike the enemies.

#include <algorithm>
#include <string>

#include "Engine/ZR_Math.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/SkillRules.h"
#include "battle/Unit.h"
#include "battle/UnitPresentation.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "frame/GameData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/entry/SceneTuto.h"
#include "ui/Button.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/ZRFlurry.h"

namespace KRV {

namespace {

constexpr int kDepthSkillDialog = 99;
constexpr int kTutorialSkillStep = 15;
constexpr int kCardViewKind = 3;
constexpr float kCardViewScale = 0.96f;
constexpr float kSlideIn = 320;
constexpr float kSlideSeconds = 0.3f;
// Remaining turns above this are shown as 0 in the skill title; the fighter's real count is not
// touched.
constexpr int kShownTurnLimit = 100;
constexpr float kShuffleSeconds = 0.4f;
constexpr int kMostRecoloured = 5;
constexpr int kSwordsMade = 3;
// Swords are made only while at least this many candidates remain, so a nearly bare board keeps
// its last plain blocks.
constexpr std::size_t kSwordCandidatesLeft = 4;
constexpr int kSpecialHammer = 12;
constexpr int kSpecialBrush = 19;
constexpr int kBrushesMade = 2;
constexpr int kChainAttackMultiplier = 2;
const g2d::Vec2 kCardAt(90, 125);
const g2d::Vec2 kPanelAt(237, 125);
const g2d::Vec2 kTimeBombRest(256, 293);

g2d::LabelTTF* addFittedLabel(g2d::Node* parent, const std::string& text, float size, const g2d::Vec2& at,
                              float maxWidth) {
    g2d::LabelTTF* label = g2d::LabelTTF::create(text, GameData::getInstance()->getFontName(), size);
    if (!label) return nullptr;
    label->setPosition(at);
    const float width = label->getContentSize().width;
    // Text is only ever shrunk: a label 150 wide in a 120 space is scaled to 120 / 150 = 0.8,
    // while a shorter one keeps its size.
    if (width > maxWidth) label->setScale(maxWidth / width);
    parent->addChild(label, 1);
    return label;
}

void addStatNumber(g2d::Node* panel, const char* icon, const g2d::Vec2& at, std::int64_t value) {
    g2d::Sprite* picture = BattleSprite::addTo(panel, icon, 1);
    picture->setPosition(at);
    GxLabelNumber* number =
        GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", -2, false, false, 1);
    if (!number) return;
    // Anchored at its right edge, the number ends 85 units right of the icon and grows leftwards,
    // so the attack and health figures line up on their last digit.
    number->setAnchorPoint(g2d::Vec2(1, 0.5f));
    number->setNumber(value);
    number->setColor(g2d::Color3B(255, 255, 0));
    number->setPosition(at + g2d::Vec2(85, 0));
    panel->addChild(number, 1);
}

// The node starts offset by the given distance and moves to its resting place; a negative offset
// brings it in from the left, a positive one from the right.
void slideIn(g2d::Node* node, const g2d::Vec2& at, float from) {
    node->setPosition(at + g2d::Vec2(from, 0));
    node->runAction(g2d::MoveTo::create(kSlideSeconds, at));
}

void tapForever(g2d::Sprite* hand) {
    BattleSprite::loop(hand, "hand_click_%d.png", 0, 2, 0.1f);
}

}  // namespace

// --- the dialog --------------------------------------------------------------------------------------

void ScenePuzzle::skillDialog(Unit* fighter) {
    // Only the party's own fighters open the dialog, and never in a player-against-player battle.
    if (gameMode == MODE_PVP || !fighter || fighter->side != Unit::SIDE_PARTY) return;
    // The tutorial lets the dialog open only where it teaches the skill.
    if (m_inTutorial && (m_tutorialStep != kTutorialSkillStep || fighter->skillType == 0)) return;
    // The state changes before anything is built and stays so until cbCloseSkillDialog returns it
    // to the player's turn.
    setState(STATE_SKILL_DIALOG);
    if (m_inTutorial && m_tutorialLayer) m_tutorialLayer->removeAllChildrenWithCleanup(false);
    playBattleSound("unit_tap.mp3");
    const g2d::Size win = winSize();
    g2d::LayerColor* root = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), win.width, win.height);
    root->setName(kSkillDialogName);
    addChild(root, kDepthSkillDialog);
    // Kept so that cbCloseSkillDialog can take down the whole dialog by removing this one node.
    m_skillDialogRoot = root;

    g2d::Sprite* glow = BattleSprite::addTo(root, "skilleffectui_1.png", 0);
    slideIn(glow, kCardAt, -kSlideIn);
    // The pulse runs as a second action beside the slide, so the glow is already fading in and out
    // while it moves into place.
    glow->runAction(g2d::RepeatForever::create(g2d::Sequence::create(
        g2d::FadeTo::create(kSlideSeconds, 64), g2d::FadeTo::create(kSlideSeconds, 255))));
    if (g2d::Node* card = Card::createCardView(fighter->card.cardId, kCardViewKind)) {
        card->setScale(kCardViewScale);
        root->addChild(card, 1);
        slideIn(card, kCardAt, -kSlideIn);
    }
    addSkillDialogPanel(root, fighter);
}

void ScenePuzzle::addSkillDialogPanel(g2d::Node* root, Unit* fighter) {
    g2d::Sprite* panel = BattleSprite::addTo(root, "skilleffectui_0.png", 1);
    slideIn(panel, kPanelAt, kSlideIn);
    const float middle = panel->getContentSize().width / 2;
    const BaseCard* base = GameData::getInstance()->getBaseCard(fighter->card.cardId);
    // A card without base data gives an empty name rather than stopping the dialog.
    if (g2d::LabelTTF* name = addFittedLabel(panel, base ? base->name : "", 12, g2d::Vec2(middle, 181), 120))
        name->setColor(g2d::Color3B::white());
    addStatNumber(panel, "att_mi.png", g2d::Vec2(15, 152), fighter->atk);
    addStatNumber(panel, "hp_mi.png", g2d::Vec2(15, 127), fighter->maxHp);
    // Skill type 0 means no skill, so the panel then shows only the name and the figures.
    if (fighter->skillType >= 1) addSkillDialogTexts(panel, fighter);
    // The button appears only once the turns left have reached 0; until then the dialog is for
    // reading.
    if (fighter->skillTurn == 0) addSkillButton(panel, fighter);
    if (SceneTuto::saveIndexTutorial != 0) {
        g2d::Sprite* hand = BattleSprite::addTo(panel, "hand_click_0.png", 2);
        hand->setPosition(g2d::Vec2(middle + 20, 10));
        tapForever(hand);
    }
}

void ScenePuzzle::addSkillDialogTexts(g2d::Sprite* panel, const Unit* fighter) {
    const vu::Localization* texts = vu::Localization::instance();
    // Title and description share one key stem: skill type 7 looks up UNIT_SKILL_7 and
    // UNIT_SKILL_7_DES.
    const std::string key = "UNIT_SKILL_" + std::to_string(fighter->skillType);
    // The limit itself still shows: 100 stays 100, 101 becomes 0.
    const int turns = fighter->skillTurn > kShownTurnLimit ? 0 : fighter->skillTurn;
    const std::string title = texts->getValue("CARD", key) + " (" + std::to_string(turns) + ")";
    if (g2d::LabelTTF* label = addFittedLabel(panel, title, 12, g2d::Vec2(70, 95), 120)) {
        label->setName(kSkillTitleName);
        label->setColor(g2d::Color3B(255, 255, 0));
    }
    // The description gets a fixed box of 106 by 30 and wraps inside it, where the title is scaled
    // to fit on one line.
    g2d::LabelTTF* description =
        g2d::LabelTTF::create(texts->getValue("CARD", key + "_DES"), GameData::getInstance()->getFontName(),
                              10, g2d::Size(106, 30), g2d::TextHAlignment::LEFT, g2d::TextVAlignment::TOP);
    if (!description) return;
    description->setColor(g2d::Color3B(192, 192, 192));
    description->setPosition(g2d::Vec2(panel->getContentSize().width / 2, 63));
    panel->addChild(description, 1);
}

void ScenePuzzle::addSkillButton(g2d::Sprite* panel, Unit* fighter) {
    const std::string caption = vu::Localization::instance()->getValue("BUTTON", "USE_SKILL");
    const g2d::Vec2 at(panel->getContentSize().width / 2, 20);
    // A skill that would do nothing on this board gets a disabled button with no callback, so the
    // player cannot waste it.
    vu::Button* button =
        isSkillUseful(fighter)
            ? GameData::addBlueButton(panel, caption, this, menu_selector(ScenePuzzle::cbUseSkill), at, 1, 0,
                                      PAUSE_TOUCH_PRIORITY, true)
            : GameData::addDisableButton(panel, caption, nullptr, nullptr, at, 1, 0, PAUSE_TOUCH_PRIORITY,
                                         true);
    // The tag carries the fighter's slot to cbUseSkill, which has no other link to the fighter.
    if (button) button->setTag(fighter->slot);
}

// Gathers the facts about party, bomb and board that decide whether a skill has any effect, and
// leaves the verdict to SkillRules. Only the board currently in play is scanned, and its empty
// places are skipped.
bool ScenePuzzle::isSkillUseful(const Unit* fighter) const {
    if (!fighter) return false;
    SkillRules::SkillUse board;
    board.partyFull = m_partyHP >= m_partyHpMax;
    board.bombCounting = m_timeBombTurns > 0;
    for (const auto& column : m_board[m_boardIndex])
        for (const Block* block : column) {
            if (!block) continue;
            board.anyIvy = board.anyIvy || block->status == Block::STATUS_IVY;
            board.anyDevilOrSkull = board.anyDevilOrSkull || block->blockType == Block::TYPE_DEVIL ||
                                    block->blockType == Block::TYPE_SKULL;
        }
    return SkillRules::isUseful(fighter->skillType, board);
}

void ScenePuzzle::cbUseSkill(g2d::Ref* sender) {
    auto* button = dynamic_cast<g2d::Node*>(sender);
    // The slot is read before the dialog closes, because closing removes the button that carries
    // it. Without a usable sender it stays -1 and no skill is used.
    const int slot = button ? button->getTag() : -1;
    if (m_inTutorial) {
        ZRFlurry::EventLogParameter("TUTORIAL", "FLOW", "1-7. PUZZLE_USE_SKILL");
        // Moving the step on before closing matters: cbCloseSkillDialog calls tutorialInGame only
        // while the step is still 15, so using the skill skips that call and merely closing the
        // dialog does not.
        ++m_tutorialStep;
    }
    // Closing sets the player's turn, so it must come before useSkill, whose routine may set
    // another state that has to last.
    cbCloseSkillDialog();
    if (slot >= 0 && slot < UNIT_SLOTS) useSkill(userUnit[slot]);
}

void ScenePuzzle::cbCloseSkillDialog(g2d::Ref*) {
    if (SceneTuto::saveIndexTutorial != 0 && m_tutorialStep == kTutorialSkillStep) tutorialInGame();
    if (m_skillDialogRoot) m_skillDialogRoot->removeFromParentAndCleanup(true);
    // Clearing the pointer makes a second close harmless to the node, which is already gone.
    m_skillDialogRoot = nullptr;
    setState(STATE_PLAYER_TURN);
}

// --- the dispatch ------------------------------------------------------------------------------------

void ScenePuzzle::useSkill(Unit* fighter) {
    // Every skill passes through here: the ready mark goes off, SkillRules turns the skill type
    // into a state, a strength and a routine, and the routine does the rest. State and strength
    // have to be set before the switch, since routines may replace the state or read the strength.
    if (!fighter) return;
    fighter->skillOnOff(false);
    const SkillRules::Dispatch dispatch = SkillRules::dispatchOf(fighter->skillType);
    // Zero stands for no state change, in which case the player's turn set by the closing dialog
    // remains.
    if (dispatch.stateFirst != 0) setState(dispatch.stateFirst);
    // The flag is how strength reaches the routines, which receive only the fighter; healing and
    // shuffling read it.
    if (dispatch.strong) fighter->isSuperSkill = true;
    using Routine = SkillRules::Routine;
    switch (dispatch.routine) {
        case Routine::None:
            return;
        case Routine::ColorChange:
            return useSkill_ColorChange(fighter);
        case Routine::Attack:
            return useSkill_Attack(fighter);
        case Routine::AttackOne:
            return useSkill_Attack_One(fighter);
        case Routine::Heal:
            return useSkill_Heal(fighter);
        case Routine::Shuffle:
            return useSkill_Suffle(fighter);
        case Routine::MakeSkillBlock:
            return useSkill_MakeSkillBlock(fighter);
        case Routine::Sort:
            return useSkill_Sort(fighter);
        case Routine::MakeSuperSkillBlock:
            return useSkill_MakeSuperSkillBlock(fighter);
        case Routine::MakeHammerBlock:
            return useSkill_MakeHammerBlock(fighter);
        case Routine::RemoveIvy:
            return useSkill_RemoveIvy(fighter);
        case Routine::RemoveSkull:
            return useSkill_RemoveSkull(fighter);
        case Routine::ChainAttack:
            return useSkill_ChainAttack(fighter);
        case Routine::MakePaintBlock:
            return useSkill_MakePaintBlock(fighter);
        case Routine::SleepOne:
            return useSkill_Sleep_One(fighter);
        case Routine::TimeBomb:
            return useSkill_TimeBomb(fighter);
    }
}

// --- board helpers -----------------------------------------------------------------------------------

std::vector<Block*> ScenePuzzle::piecesUpToColour(bool statusFree) const {
    // The list runs column by column with rows rising. layPieces and the sorted shuffle depend on
    // this fixed order, so changing it changes where pieces land. With statusFree set, blocks
    // carrying a status are left out.
    std::vector<Block*> pieces;
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            if (!BoardCell::isOnBoard(column, row)) continue;
            Block* block = cellOf(column, row);
            // This is an upper bound only, so callers that index by colour, such as the colour
            // change, still test isColour.
            if (!block || block->blockType > Block::TYPE_YELLOW) continue;
            if (statusFree && block->status != Block::STATUS_NONE) continue;
            pieces.push_back(block);
        }
    return pieces;
}

// Removes what it returns, so repeated calls on one list never give the same entry twice. An empty
// list gives null, which callers use as their signal to stop.
Block* ScenePuzzle::takeRandom(std::vector<Block*>& candidates) {
    if (candidates.empty()) return nullptr;
    const int index = ZR_ENGINE::ZR_Math::getRandom(0, static_cast<int>(candidates.size()));
    // The clamp keeps the index in the list even if the generator returns its upper bound: with 5
    // candidates a draw of 5 becomes 4.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), candidates.size() - 1);
    Block* picked = candidates[at];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    return picked;
}

// Deals the pieces in list order over the cells that plain pieces hold now. The list must be a
// reordering of what piecesUpToColour(false) returns, so that pieces and cells match one to one.
void ScenePuzzle::layPieces(std::vector<Block*> pieces) {
    std::size_t next = 0;
    // The cells to fill are read before any piece moves, so every piece lands once.
    const std::vector<Block*> places = piecesUpToColour(false);
    std::vector<BoardCell> cells;
    cells.reserve(places.size());
    // Coordinates are copied because the places are the very blocks about to move; reading their
    // column and row inside the next loop would give positions already overwritten.
    for (const Block* place : places) cells.push_back({place->column, place->row});
    for (const BoardCell& cell : cells) {
        if (next >= pieces.size()) break;
        Block* piece = pieces[next++];
        piece->column = cell.column;
        piece->row = cell.row;
        // The piece's own column and row and the board entry must change together, or later
        // lookups by cell and by block would disagree.
        m_board[m_boardIndex][cell.column][cell.row] = piece;
        piece->moveBlock(Block::cellCentre(cell.column, cell.row), kShuffleSeconds);
    }
}

void ScenePuzzle::shuffleBoard(bool sorted) {
    playBattleSound("usk_shuffle.mp3");
    std::vector<Block*> pieces = piecesUpToColour(false);
    if (sorted) {
        // Highest colour first, so those pieces fill the lowest columns. The stable sort keeps
        // blocks of one colour in their present order.
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const Block* a, const Block* b) { return a->blockType > b->blockType; });
    } else {
        const std::size_t count = pieces.size();
        // Each round moves one randomly drawn piece to the back. The list keeps its length, so
        // count stays a valid bound, and a piece may be drawn more than once without being lost.
        for (std::size_t i = 0; i < count; ++i) {
            const int index = ZR_ENGINE::ZR_Math::getRandom(0, static_cast<int>(count));
            const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), count - 1);
            Block* piece = pieces[at];
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(at));
            pieces.push_back(piece);
        }
    }
    layPieces(std::move(pieces));
}

void ScenePuzzle::makeBlocksOnCandidates(int specialKind, int times) {
    // Candidates are gathered once and drawn without repeats, so several special blocks land on
    // different cells. Blocks with a status are spared, and running out ends the loop early.
    std::vector<Block*> candidates = piecesUpToColour(true);
    for (int made = 0; made < times; ++made) {
        Block* picked = takeRandom(candidates);
        if (!picked) return;
        makeSpecialBlock(specialKind, 1, BoardCell{picked->column, picked->row}.toCode(), true);
    }
}

// --- the routines ------------------------------------------------------------------------------------

void ScenePuzzle::useSkill_Heal(Unit* fighter) {
    // A strong skill restores 30 percent of the party's maximum, a plain one 20 percent: 1500 or
    // 1000 out of 5000. The fraction is cut off, not rounded.
    const double share = fighter && fighter->isSuperSkill ? 0.3 : 0.2;
    healParty(static_cast<std::int64_t>(static_cast<double>(m_partyHpMax) * share));
}

void ScenePuzzle::useSkill_Suffle(Unit* fighter) {
    shuffleBoard(false);
    if (!fighter || !fighter->isSuperSkill) return;
    // The strong shuffle is spent here, before the dialog offers another. cbReSuffle shuffles
    // without opening the dialog again, so the offer comes once per use.
    fighter->isSuperSkill = false;
    dialogReSuffle();
}

void ScenePuzzle::cbReSuffle(g2d::Ref*) {
    shuffleBoard(false);
}

void ScenePuzzle::useSkill_Sort(Unit*) {
    shuffleBoard(true);
}

void ScenePuzzle::useSkill_ColorChange(Unit* fighter) {
    if (!fighter) return;
    playBattleSound("usk_changeColor.mp3");
    const int own = fighter->job - 1;
    std::array<std::vector<Block*>, 4> byColour;
    // The fighter's own colour is left out, so its count stays 0. A job 2 fighter owns colour 1
    // and could see counts such as 4, 0, 6, 3.
    for (Block* block : piecesUpToColour(true))
        if (Block::isColour(block->blockType) && block->blockType != own)
            byColour[block->blockType].push_back(block);
    std::array<int, 4> counts{};
    for (int colour = 0; colour < 4; ++colour) counts[colour] = static_cast<int>(byColour[colour].size());
    const int chosen = SkillRules::colourToChange(counts);
    // A negative choice means no colour can be changed. The test on own stops a fighter whose job
    // has no colour before anything is turned.
    if (chosen < 0 || !Block::isColour(own)) return;
    // At most five blocks of the chosen colour turn; with three on the board the fourth draw is
    // null and the routine ends.
    for (int turned = 0; turned < kMostRecoloured; ++turned) {
        Block* picked = takeRandom(byColour[chosen]);
        if (!picked) return;
        picked->changeBlockType(own, true, 0);
    }
}

void ScenePuzzle::useSkill_MakeSkillBlock(Unit*) {
    std::vector<Block*> candidates = piecesUpToColour(true);
    // The size is tested again after each draw: 5 candidates allow a sword, 4 allow another, and
    // at 3 the loop stops with two made.
    for (int made = 0; made < kSwordsMade && candidates.size() >= kSwordCandidatesLeft; ++made)
        if (Block* picked = takeRandom(candidates)) picked->changeBlockType(Block::TYPE_SWORD, true, 0);
}

void ScenePuzzle::useSkill_MakeSuperSkillBlock(Unit* fighter) {
    std::vector<Block*> candidates = piecesUpToColour(false);
    Block* picked = takeRandom(candidates);
    if (!picked || !fighter) return;
    // Set before the type changes, so the block is already advanced when changeBlockType runs.
    picked->isAdvanced = true;
    switch (fighter->job) {
        case 1:
            return picked->changeBlockType(Block::TYPE_SWORD, true, 0);
        case 2:
            return picked->changeBlockType(Block::TYPE_POTION, true, 0);
        case 3:
            return picked->changeBlockType(Block::TYPE_ARROW, true, 0);
        // Jobs 1 to 3 have their own block; job 4 and anything else fall through to the bomb.
        default:
            return picked->changeBlockType(Block::TYPE_BOMB, true, 0);
    }
}

void ScenePuzzle::useSkill_MakeHammerBlock(Unit*) {
    makeBlocksOnCandidates(kSpecialHammer, 1);
}

void ScenePuzzle::useSkill_MakePaintBlock(Unit*) {
    makeBlocksOnCandidates(kSpecialBrush, kBrushesMade);
}

void ScenePuzzle::useSkill_RemoveIvy(Unit*) {
    for (auto& column : m_board[m_boardIndex])
        for (Block* block : column)
            if (block && block->status == Block::STATUS_IVY) block->removeIvy();
}

void ScenePuzzle::useSkill_RemoveSkull(Unit*) {
    // The skulls are collected before any is removed, so the scan never runs over a board that is
    // changing under it.
    std::vector<Block*> skulls;
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            Block* block = BoardCell::isOnBoard(column, row) ? cellOf(column, row) : nullptr;
            if (block && (block->blockType == Block::TYPE_DEVIL || block->blockType == Block::TYPE_SKULL))
                skulls.push_back(block);
        }
    // Stepping by two removes every other one in scan order: of 5 found, numbers 0, 2 and 4 go and
    // two remain.
    for (std::size_t index = 0; index < skulls.size(); index += 2) {
        playBreakEffect(skulls[index], "block_skull_eff_0.png", "block_skull_eff_%d.png", 5, 0.05f);
        playBattleSound("block_crack_bone.mp3");
        // The break effect above is played first, while the block is still in its place.
        removeBlock(skulls[index], true);
    }
    // Filling waits until the removals are done, so the gaps are closed in one go.
    fillBoard();
}

void ScenePuzzle::useSkill_Attack(Unit* fighter) {
    // Live enemies are packed at the front and the unused entries stay null. The size check guards
    // against more enemies than the array can hold.
    Unit::Targets targets{};
    std::size_t found = 0;
    for (Unit* enemy : enemyUnit)
        if (enemy && enemy->isLive && found < targets.size()) targets[found++] = enemy;
    // With nobody to strike the state returns to the player's turn, because the dispatch may
    // already have left it and no attack will follow to bring it back.
    if (!fighter || found == 0) {
        setState(STATE_PLAYER_TURN);
        return;
    }
    fighter->attackAll(targets);
}

void ScenePuzzle::useSkill_Attack_One(Unit* fighter) {
    Unit* target = getTarget(fighter);
    if (!fighter || !target) {
        setState(STATE_PLAYER_TURN);
        return;
    }
    fighter->attackOne(target);
}

void ScenePuzzle::useSkill_Sleep_One(Unit* fighter) {
    Unit* target = getTarget(fighter);
    if (!target) {
        // Without a target the turn is handed back, as in the attack routines.
        setState(STATE_PLAYER_TURN);
        return;
    }
    UnitPresentation::sleepUnit(*target);
}

void ScenePuzzle::useSkill_ChainAttack(Unit*) {
    // Doubles the multiplier of the party's present fighters; the loop is bound by both the party
    // size and the slots, and empty slots are skipped.
    for (int slot = 0; slot < m_userCount && slot < UNIT_SLOTS; ++slot)
        if (userUnit[slot]) userUnit[slot]->multiplier = kChainAttackMultiplier;
    // Set before the state change, so the attack phase finds the flag in place from its start.
    m_toolTurn = true;
    setState(STATE_ATTACK);
}

void ScenePuzzle::useSkill_TimeBomb(Unit* fighter) {
    // Arming comes first because the sprite animated below is read from m_timeBombSprite
    // afterwards. If there is none, the routine ends with only the throw left out.
    armTimeBomb(fighter);
    g2d::Sprite* bomb = m_timeBombSprite.get();
    if (!bomb) return;
    bomb->setName(kSkillTimeBombName);
    // The throw starts at the fighter who used the skill.
    if (fighter) bomb->setPosition(fighter->getPosition());
    // Three hops of falling height, 100, 25 and 10, bring the bomb to its resting place in 1.0 +
    // 0.7 + 0.5 = 2.2 seconds. The spins add up to 900 + 180 = 1080 degrees, three full turns, so
    // it comes to rest at the angle it started with; a changed spin should keep the sum a multiple
    // of 360.
    bomb->runAction(
        g2d::Sequence::create(g2d::Spawn::create(g2d::JumpTo::create(1.0f, g2d::Vec2(206, 293), 100, 1),
                                                 g2d::RotateBy::create(1.0f, 900)),
                              g2d::Spawn::create(g2d::JumpTo::create(0.7f, g2d::Vec2(246, 293), 25, 1),
                                                 g2d::RotateBy::create(0.7f, 180)),
                              g2d::JumpTo::create(0.5f, kTimeBombRest, 10, 1)));
}

}  // namespace KRV
