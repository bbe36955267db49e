// The opponent of a player-against-player battle: at the start of its turn it reads its board, picks a
// chain (OpponentAI) and traces it one block at a time, as a finger would, then lets it go.
#include <algorithm>

#include "battle/Block.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "ui/ZRLog.h"

namespace KRV {

bool ScenePuzzle::AIJobAttackSort(const tagAIJOBATTACK& a, const tagAIJOBATTACK& b) {
    return OpponentAI::jobAttackSort(a, b);
}

bool ScenePuzzle::AI_isAIBlock(const Block* block) {
    return block && OpponentAI::isAIBlock(block->blockType);
}

OpponentAI::Situation ScenePuzzle::AI_Situation() const {
    OpponentAI::Situation situation;
    for (int column = 0; column < BoardCell::kColumns; ++column)
        for (int row = 0; row < BoardCell::kRows; ++row) {
            const Block* block = BoardCell::isOnBoard(column, row) ? m_board[1][column][row] : nullptr;
            if (!block || block->blockType == Block::TYPE_EMPTY) continue;
            situation.board[column][row] = {block->blockType, block->isAdvanced};
        }
    situation.hp = m_enemyHp;
    situation.maxHp = m_enemyHpMax;
    for (const Unit* fighter : enemyUnit)
        if (fighter && fighter->job >= 1 && fighter->job <= 4)
            situation.jobAttack[static_cast<std::size_t>(fighter->job - 1)] += fighter->atk;
    return situation;
}

void ScenePuzzle::AI_Init() {
    m_aiActive = true;
    m_aiChains.clear();
    m_aiPoints.clear();
    m_chainBlocks.clear();
    m_aiSelected = -1;
    m_aiTick = m_aiStep = 0;
    m_aiSpecials = 0;
    AI_MakeStartBlockList();
    AI_GetSelectStartBlockCondition();
    AI_SelectStartBlock();
    if (m_aiSelected < 0) AI_Pass();
}

// The search scores every candidate as it finds it and keeps the best by base and by total score;
// the choice between the two follows the special count.
void ScenePuzzle::AI_MakeStartBlockList() {
    for (auto& column : m_board[1])
        for (Block* block : column) {
            if (!block) continue;
            block->InitAIChain();
            block->aiChain.push_back(block);
        }
    const OpponentAI::Search search = OpponentAI::findChains(AI_Situation(), OpponentAI::kPathBudget, false);
    if (search.cut) ZRLog::log("AI: the search stopped after %zu paths", search.visited);
    m_aiCandidates = search.count;
    for (const OpponentAI::Search::Best* best : {&search.byBase, &search.byTotal}) {
        std::vector<Block*> chain;
        for (const BoardCell& cell : best->chain) chain.push_back(m_board[1][cell.column][cell.row]);
        m_aiChains.push_back(std::move(chain));
        m_aiPoints.push_back(best->score);
    }
}

void ScenePuzzle::AI_GetJobTotalAttack() {
    const OpponentAI::Situation situation = AI_Situation();
    for (int job = 1; job <= 4; ++job)
        m_aiJobTotals[static_cast<std::size_t>(job - 1)] = {job, situation.jobAttack[job - 1]};
    AI_SortJobTotalAttack();
}

void ScenePuzzle::AI_SortJobTotalAttack() {
    std::stable_sort(m_aiJobTotals.begin(), m_aiJobTotals.end(), AIJobAttackSort);
}

void ScenePuzzle::AI_GetSelectStartBlockCondition() {
    AI_GetJobTotalAttack();
    m_aiSpecials = OpponentAI::specialCount(AI_Situation().board);
}

void ScenePuzzle::AI_SelectStartBlock() {
    const int kind = m_aiSpecials > kAIFewSpecials ? 1 : 0;  // by total, else by base
    m_aiSelected = m_aiCandidates > 0 && kind < static_cast<int>(m_aiChains.size()) ? kind : -1;
}

void ScenePuzzle::AI_Think() {
    if (!m_aiActive || m_aiSelected < 0) return;
    if (++m_aiTick < kAITickSpacing) return;
    m_aiTick = 0;
    const std::vector<Block*>& chain = m_aiChains[static_cast<std::size_t>(m_aiSelected)];
    const int length = static_cast<int>(chain.size());
    if (m_aiStep < length) {
        selectBlock(chain[static_cast<std::size_t>(m_aiStep)]);
        if (m_aiStep == 0) {
            dehighlightStage();
            m_isTracing = true;
        }
        ++m_aiStep;
        return;
    }
    m_touchEnded = true;
    m_aiActive = false;
    touchEndedPerformed();
    initTouch();
    // A chain the board refused to take whole is dropped; the turn must not wait on it.
    if (m_state == STATE_OPPONENT_TURN) AI_Pass();
}

void ScenePuzzle::AI_Pass() {
    ZRLog::log("AI: no chain to trace; the opponent passes its turn");
    m_aiActive = false;
    setState(STATE_OPPONENT_ATTACK);
}

}  // namespace KRV
