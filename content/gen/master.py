"""The eleven master-data tables, with ids that agree across tables and with the world seed."""

from . import texts

# Suffixes of the per-language text columns.
SUFFIXES = ["EN", "S_CN", "FR", "DE", "SPN", "RU", "KR", "JP", "PT", "T_CN", "ID", "MY", "TH", "VN"]
LEVELS = range(1, 30)

# (card id, type code, class, grade): troops, heroes, then material-only cards.
CARD_ROWS = [
    (1, 1, 1, 1), (2, 1, 2, 1), (3, 1, 3, 1), (4, 1, 4, 1),
    (5, 2, 1, 2), (6, 2, 2, 2), (7, 2, 3, 2), (8, 2, 4, 2),
    (9, 3, 1, 3), (10, 3, 2, 3), (11, 4, 3, 4), (12, 4, 4, 4),
    (13, 7, 1, 5), (14, 10, 2, 5), (15, 3, 3, 3), (16, 4, 1, 4),
    (17, 5, 0, 2), (18, 6, 0, 3), (19, 8, 0, 1), (20, 9, 0, 2),
    (21, 3, 4, 3), (22, 4, 2, 4), (23, 7, 3, 5), (24, 10, 4, 5),
]


def _collection_rows():
    """The card collection after the battle cards: ids with gaps (281 and 330, the tutorial's, among
    them) over every type code and class, material-only cards classless."""
    rows = []
    card_id = 30
    for n in range(126):
        type_code = 1 + n % 10
        klass = 0 if type_code in (5, 6, 8, 9) else 1 + (n // 10) % 4
        grade = min(5, 1 + type_code // 2)
        rows.append((card_id, type_code, klass, grade))
        card_id += 2 + n % 3
    for extra in ((281, 3, 1, 3), (330, 4, 2, 4)):
        if all(row[0] != extra[0] for row in rows):
            rows.append(extra)
    return rows


CARD_ROWS += _collection_rows()
# Cards nobody starts with or meets in the collection: the friend-code reward's, in the card table only.
REWARD_CARD_ROWS = [(325, 4, 1, 5)]
_ROW_OF = {row[0]: row for row in CARD_ROWS + REWARD_CARD_ROWS}


def card_row(card_id):
    """The (id, type code, class, grade) row of a card id, or None."""
    return _ROW_OF.get(card_id)


# Evolutions: result card id -> (ingredient A, ingredient B).
EVOLUTIONS = {9: (1, 5), 10: (2, 6), 15: (3, 7), 21: (4, 8), 13: (9, 9)}
# Each hero of the collection evolves from the troop listed just before it and a material.
for _troop, _hero in zip(CARD_ROWS[24:], CARD_ROWS[25:]):
    if _troop[1] <= 2 and _hero[1] in (3, 4):
        EVOLUTIONS[_hero[0]] = (_troop[0], _troop[0])
GROWTH_ROWS = 4
EXP_ROWS = 3
# Unit skill kinds the cards carry ("SK" values 1 to 35); the quest party's cards get skills that show
# on the board: the leader's is ready from the first turn, the others after a short charge.
SKILL_KINDS = 35
PARTY_SKILLS = {9: 11, 10: 1, 15: 10, 21: 28}
PARTY_SKILL_TURNS = {9: 0, 10: 2, 15: 2, 21: 2}
BATTLE_SKILLS_NEW = [
    # (CON, BSK_TURN, POS, PARA, NAME key of group "BATTLE_SK_NEW")
    (1, 3, 0, 20, "BA_HEAL"), (2, 4, 1, 30, "BA_SHIELD"),
    (3, 5, 2, 50, "BA_FIRE"), (1, 6, 3, 2, "BA_TIME"),
]
# The cards carry the first rows; the demo world's battle skill records are one per row after them.
CARD_BATTLE_SKILLS = len(BATTLE_SKILLS_NEW)
BATTLE_SKILL_TEXTS = {
    "BA_NOTHING": "No battle skill", "BA_HEAL": "Heal", "BA_SHIELD": "Shield",
    "BA_FIRE": "Fire rain", "BA_TIME": "Time stop",
}
# The rows the demo world's battle skill records 5 to 31 name (by type), with the name and the
# description (the skill's para as its one number); records 1 to 4 are the cards' rows above.
PVP_SKILL_ROWS = [
    (1, "War cry", "Own side's attack +%d%%"), (2, "Vigour", "Own side's health +%d%%"),
    (3, "Momentum", "Attack +%d%%, the rival's -%d%%"), (4, "First aid", "Heals %d%% of the card's health"),
    (5, "Leech", "Drains %d%% of each blow"), (6, "Drill", "The card's job: attack +%d%%"),
    (7, "Stamina", "The card's job: health +%d%%"), (8, "Charge", "Attack +%d%% on this turn's side"),
    (9, "Second wind", "Heals %d%% of own health"), (10, "Blades", "%d sword blocks"),
    (11, "Volley", "%d arrow blocks"), (12, "Powder", "%d bomb blocks"), (13, "Herbs", "%d potion blocks"),
    (14, "Great blades", "%d advanced swords"), (15, "Great volley", "%d advanced arrows"),
    (16, "Great powder", "%d advanced bombs"), (17, "Great herbs", "%d advanced potions"),
    (18, "Arsenal", "%d skill blocks"), (19, "Disarm", "Skill blocks turn to colours"),
    (22, "Ivy", "Ivy grows on three blocks"), (23, "Timber", "Three wood blocks"),
    (24, "Last stand", "Two skill blocks at low health"), (25, "Curse", "The rival's attack -%d%%"),
    (26, "Wither", "The rival's health -%d%%"), (27, "Bulwark", "No damage this turn"),
    (28, "Guard", "Damage -%d%% this turn"), (1, "Battle cry", "Own side's attack +%d%%"),
]
for _row, (_type, _name, _text) in enumerate(PVP_SKILL_ROWS, 1):
    BATTLE_SKILLS_NEW.append((0, 0, 0, 0, "BA_PVP_%d" % _row))
    BATTLE_SKILL_TEXTS["BA_PVP_%d" % _row] = _name
    BATTLE_SKILL_TEXTS["BA_PVP_%d_DSC" % _row] = _text
MONSTER_IDS = range(1, 25)     # four per area, six areas
DEVIL_MONSTER_IDS = range(101, 107)
# The castle's lord, who greets the party on its first floor: in the table, never on a floor.
CASTLE_LORD_ID = 10001
ITEM_IDS = range(1, 41)
# Items that add nothing to a stat (worn for their set or their looks).
ITEMS_WITHOUT_STAT = range(33, 41)
SET_ROWS = [
    # (KEY, CAG, GR, member card pairs); CAG 1 world boss, 2 hell gate, 3 quest, 4 battle, 5 all.
    # The first ones are in force for the demo world's starting parties (quest 9, 10, 15, 21; hell
    # gate and battle those and 1, 2, 3, 4).
    (1, 5, 3, [(9, 0), (10, 0)]),
    (2, 3, 4, [(15, 0), (21, 0)]),
    (3, 4, 2, [(1, 5), (2, 6), (3, 7), (4, 8)]),
    (4, 2, 2, [(3, 0), (4, 0), (9, 13)]),
    (5, 1, 5, [(1, 0), (2, 0), (10, 14)]),
    (6, 3, 1, [(11, 12), (0, 0)]),
    (7, 5, 5, [(13, 14), (23, 24), (15, 16)]),
]
# More sets over the collection, every category and grade, four members each.
_COLLECTION_IDS = [row[0] for row in CARD_ROWS[24:]]
SET_ROWS += [(key, 1 + key % 5, 1 + key % 5,
              [(_COLLECTION_IDS[(5 * key + 3 * n) % len(_COLLECTION_IDS)], 0) for n in range(2 + key % 3)])
             for key in range(8, 21)]


def _texts(prefix, value):
    # The pseudo-language's columns carry its own form of the text, so the tables' texts show it too.
    return {prefix + s: texts.pseudo(value) if s == texts.PSEUDO_CODE else value for s in SUFFIXES}


# A card's name fits its class: a title of the class and a given name; cards of no class are
# growth materials, named by what they are used for.
CARD_TITLES = {1: ["Knight", "Guard", "Paladin", "Warlord"], 2: ["Mage", "Sorcerer", "Sage", "Witch"],
               3: ["Ranger", "Hunter", "Archer", "Marksman"], 4: ["Rogue", "Bandit", "Shadow", "Assassin"]}
CARD_TITLES_FR = {1: ["Chevalier", "Garde", "Paladin", "Seigneur"], 2: ["Mage", "Sorcier", "Sage", "Sorciere"],
                  3: ["Rodeur", "Chasseur", "Archer", "Tireur"], 4: ["Filou", "Bandit", "Ombre", "Assassin"]}
GIVEN_NAMES = ["Aldric", "Brina", "Cedric", "Dara", "Edwin", "Fiona", "Gareth", "Helga", "Ivo", "Jora", "Kael",
               "Lyra", "Magnus", "Nora", "Osric", "Petra", "Quinn", "Rowan", "Sigrid", "Tobin", "Ulla", "Varek",
               "Wren", "Yara", "Zorn"]
MATERIAL_NAMES = {5: "Growth Crystal", 6: "Evolution Crystal", 8: "Gold Crystal", 9: "Skill Crystal"}
MATERIAL_NAMES_FR = {5: "Cristal de croissance", 6: "Cristal d'evolution", 8: "Cristal d'or", 9: "Cristal de talent"}


def card_name(card_id, titles=None, materials=None):
    _, type_code, klass, _ = card_row(card_id)
    if not klass:
        return (materials or MATERIAL_NAMES).get(type_code, (materials or MATERIAL_NAMES)[5])
    pool = (titles or CARD_TITLES)[klass]
    title = pool[(card_id // len(GIVEN_NAMES)) % len(pool)]
    return "%s %s" % (title, GIVEN_NAMES[card_id % len(GIVEN_NAMES)])


def _skill_of(card_id):
    return PARTY_SKILLS.get(card_id, 1 + card_id % SKILL_KINDS)


def _card(row):
    card_id, type_code, klass, grade = row
    a, b = EVOLUTIONS.get(card_id, (0, 0))
    hero = type_code in (3, 4, 7, 10)
    record = {
        "CARD_ID": card_id, "C_TYPE": type_code, "D_PROBA": type_code,
        "ATK": 1 + card_id % GROWTH_ROWS, "HP": 1 + (card_id + 1) % GROWTH_ROWS,
        "EX_LVUP": 1, "EX_LVUP_01": 2, "EX_LVUP_02": 3,
        "MAX_LV": 10 + 5 * grade, "SK": _skill_of(card_id) if hero else 0,
        "SK_TURN": PARTY_SKILL_TURNS.get(card_id, 3 + card_id % 4) if hero else 0,
        "B_SK": 1 + card_id % CARD_BATTLE_SKILLS if hero else 0,
        "C_PROBA": 0, "INVO": 1 if a else 0, "GRADE": grade, "CLASS": klass,
        "A_TYPE": 1 + card_id % 3, "PRICE": 100 * grade, "ENH_PRICE": 50 * grade,
        "INV_PRICE": 500 * grade, "EX_INGRE": 1 + card_id % GROWTH_ROWS,
        "INV_1A": a, "INV_1B": b, "INVO_LIMIT": 2,
    }
    record.update(_texts("NAME_", card_name(card_id)))
    record["NAME_FR"] = card_name(card_id, CARD_TITLES_FR, MATERIAL_NAMES_FR)
    record.update(_texts("DSC_", "A sample card of grade %d." % grade))
    return record


def _level_rows(root, start, step):
    rows = []
    for key in range(1, GROWTH_ROWS + 1):
        row = {"KEY": key}
        row.update({str(lv): start * key + step * key * (lv - 1) for lv in LEVELS})
        rows.append(row)
    return {root: rows}


def _exp_rows():
    rows = []
    for key in range(1, EXP_ROWS + 1):
        row = {"KEY": key}
        row.update({str(lv): 100 * key * lv for lv in LEVELS})
        rows.append(row)
    return {"CARD_EXP": rows}


# Monsters by kind, growing fiercer land by land; the castle's are its own demons.
MONSTER_NAMES = ["Slime", "Goblin", "Wolf", "Bat", "Orc", "Harpy", "Troll", "Golem", "Wraith", "Ogre", "Basilisk",
                 "Wyvern"]
MONSTER_RANKS = ["", "Wild ", "Elder ", "Dread "]
DEVIL_NAMES = ["Imp", "Hellhound", "Fiend", "Succubus", "Gargoyle", "Demon Knight", "Nightmare", "Archfiend"]
# Equipment by the class that wears it (0: any class), finer with every id.
ITEM_KINDS = {0: "Amulet", 1: "Sword", 2: "Staff", 3: "Bow", 4: "Dagger"}
ITEM_MAKES = ["Wooden", "Iron", "Steel", "Silver", "Rune", "Mithril", "Dragon", "Holy"]


def monster_name(monster_id, devil):
    if devil:
        return DEVIL_NAMES[(monster_id - 1) % len(DEVIL_NAMES)]
    rank = MONSTER_RANKS[((monster_id - 1) // len(MONSTER_NAMES)) % len(MONSTER_RANKS)]
    return rank + MONSTER_NAMES[(monster_id - 1) % len(MONSTER_NAMES)]


def item_name(item_id):
    make = ITEM_MAKES[(item_id // len(ITEM_KINDS)) % len(ITEM_MAKES)]
    return "%s %s" % (make, ITEM_KINDS[item_id % len(ITEM_KINDS)])


def _castle_lord():
    lord = _monster(CASTLE_LORD_ID, True)
    lord["LV"] = 30
    return lord


def _monster(monster_id, devil):
    area = (monster_id - 1) // 4
    record = {
        "MONSTER_ID": monster_id, "LV": 1 + area * 2 + (10 if devil else 0),
        "SIZE": 1 + (monster_id % 4 == 0) + (monster_id % 8 == 0), "A_TYPE": 1 + monster_id % 3,
        "ATK": 30 + 10 * monster_id, "HP": 200 + 50 * monster_id, "TURN": 1 + monster_id % 3,
        "WEAK": 1 + monster_id % 4, "THUM": 1 + (monster_id - 1) % 24,
        "O1_TYPE": 9 if monster_id % 6 == 0 else 0, "O1_NUM": 2 if monster_id % 6 == 0 else 0,
        "O1_POS": 0,
    }
    name = monster_name(monster_id, devil)
    record.update(_texts("NAME_", name))
    record.update(_texts("DIS_", "%s appears." % name))
    record.update(_texts("MEN_", "You shall not pass!"))
    record.update(_texts("DEF_MEN_", "I will be back..."))
    return record


def _item(item_id):
    no_stat = item_id in ITEMS_WITHOUT_STAT
    record = {"ITEM_ID": item_id, "CLASS": item_id % 5, "ATK": 0 if no_stat else 10 * item_id,
              "HP": 0 if no_stat else 25 * item_id, "ETC": 0}
    name = item_name(item_id)
    record.update(_texts("NAME_", name))
    if no_stat:
        record.update(_texts("DSC_", "A keepsake of old battles."))
    else:
        record.update(_texts("DSC_", "%s: attack +%d, health +%d." % (name, record["ATK"], record["HP"])))
    return record


SET_NAMES = ["Twin Blades", "Old Guard", "Night Watch", "Iron Circle", "Storm Riders"]
SET_BONUSES = ["Party attack +%d%%", "Party HP +%d%%", "Combo damage +%d%%", "Heal +%d%%"]


def _set(key, category, grade, members):
    row = {"KEY": key, "CAG": category, "TYPE": 1 + key % 4, "GR": grade, "PARA": 5 * (1 + key % 6),
           "NAME": "SET_%d" % key, "SK_DSC": "SET_DSC_%d" % key}
    # Every row carries all four pairs, unused ones as 0.
    members = list(members) + [(0, 0)] * (4 - len(members))
    for index, (first, second) in enumerate(members, start=1):
        row["C%d0" % index], row["C%d1" % index] = first, second
    return row


def tables():
    """File name -> JSON document."""
    return {
        "setitem.json": {"CARD_SET": [_set(*row) for row in SET_ROWS]},
        "card.json": {"CARDS": [_card(row) for row in CARD_ROWS + REWARD_CARD_ROWS]},
        "card_atk.json": _level_rows("CARD_ATK", 40, 6),
        "card_hp.json": _level_rows("CARD_HP", 120, 15),
        "card_exp.json": _exp_rows(),
        "card_exp_enh.json": {"CARD_EXP": [{"KEY": k, "EXP": 50 * k} for k in range(1, GROWTH_ROWS + 1)]},
        "battle_skill.json": {"BATTLE_SKILL": [
            {"KEY": k, "TYPE": k, "PARA": 10 * k, "POS": k % 3, "NAME": "Skill %d" % k,
             "SK_DSC": "Sample skill %d." % k, "SK_DSC_POPUP": "Uses sample skill %d." % k}
            for k in range(1, 5)]},
        "battle_skill_new.json": {"BATTLE_SKILL": [
            {"CON": con, "BSK_TURN": turn, "POS": pos, "PARA": para, "NAME": name,
             "SK_DSC": name + "_DSC" if name + "_DSC" in BATTLE_SKILL_TEXTS else BATTLE_SKILL_TEXTS[name],
             "SK_DSC_POPUP": BATTLE_SKILL_TEXTS[name]}
            for con, turn, pos, para, name in BATTLE_SKILLS_NEW]},
        "monster.json": {"MONSTER": [_monster(i, False) for i in MONSTER_IDS]},
        "devil_monster.json": {"DEVIL_MONSTER": [_monster(i, True) for i in DEVIL_MONSTER_IDS] +
                                                 [_castle_lord()]},
        "item.json": {"ITEMS": [_item(i) for i in ITEM_IDS]},
    }


def extra_texts():
    """Localisation entries the tables refer to."""
    texts = {"BATTLE_SK_NEW": dict(BATTLE_SKILL_TEXTS), "CARD_SET": {}, "CARD": {}}
    for key, category, _, _ in SET_ROWS:
        texts["CARD_SET"]["SET_%d" % key] = SET_NAMES[(key - 1) % len(SET_NAMES)] + " %d" % key
        texts["CARD_SET"]["SET_DSC_%d" % key] = SET_BONUSES[key % len(SET_BONUSES)]
    return texts
