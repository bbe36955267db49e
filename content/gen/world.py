"""Seed of the demo game server: one account with cards, items, parties and quests."""

from . import master

ACCOUNT_KEY = "sample-account-0001"
# The battle cards first (the quest party and the battle tests stand on them), then a collection.
BATTLE_CARD_IDS = [9, 10, 15, 21, 1, 2, 3, 4, 5, 17, 19]
OWNED_CARDS = 400
CARD_CAPACITY = 500
OWNED_ITEM_IDS = [1, 2, 3, 4, 5]
OWNED_ITEMS = 150
ITEM_CAPACITY = 200


def _owned_card_ids():
    collection = [row[0] for row in master.CARD_ROWS]
    extra = [collection[(n * 7) % len(collection)] for n in range(OWNED_CARDS - len(BATTLE_CARD_IDS))]
    return BATTLE_CARD_IDS + extra


OWNED_CARD_IDS = _owned_card_ids()


def _card_key(index):
    return "c%04d" % (index + 1)


def _item_price(item_id):
    return 30 + 20 * item_id


def _worn(item_id):
    record = master.tables()["item.json"]["ITEMS"][item_id - 1]
    return {"itemId": item_id, "atk": record["ATK"], "hp": record["HP"], "itemClass": record["CLASS"],
            "price": _item_price(item_id)}


def _cards():
    cards = []
    for index, card_id in enumerate(OWNED_CARD_IDS):
        card = {"cardKey": _card_key(index), "cardId": card_id, "level": 1 + index % 5,
                "exp": 0, "price": 100, "seq": index + 1}
        if index >= len(BATTLE_CARD_IDS):
            grade = master.card_row(card_id)[3]
            level = card["level"] = 1 + (index * 7) % 29
            card.update({"price": 40 * grade + 15 * level, "exp": 37 * index % 100,
                         "neededExp": 100 * level, "force": 2 + grade,
                         "atkInherited": (index % 6) * 5, "atk": 60 + 9 * card_id % 400 + 12 * level,
                         "hp": 200 + 13 * card_id % 700 + 30 * level, "trade": index % 37 == 0})
            if index % 9 == 0:
                card["itemSlot1"] = _worn(1 + index % len(master.ITEM_IDS))
            if index % 27 == 0:
                card["itemSlot2"] = _worn(1 + (index + 11) % len(master.ITEM_IDS))
        cards.append(card)
    return cards


def _items():
    ids = OWNED_ITEM_IDS + [1 + n % len(master.ITEM_IDS) for n in range(OWNED_ITEMS - len(OWNED_ITEM_IDS))]
    master_values = _item_master()
    return [dict({"itemKey": "i%04d" % (n + 1), "itemId": item_id, "cardKey": "", "seq": n + 1},
                 **master_values[str(item_id)])
            for n, item_id in enumerate(ids)]


def _item_master():
    """The class, values and price of every item id: the item calls complete granted items by it."""
    return {str(row["ITEM_ID"]): {"itemClass": row["CLASS"], "atk": row["ATK"], "hp": row["HP"],
                                  "price": _item_price(row["ITEM_ID"])}
            for row in master.tables()["item.json"]["ITEMS"]}


def _card_types():
    """The master type code of every card id: the server pays sale stones by it."""
    return {str(row[0]): row[1] for row in master.CARD_ROWS}


def _card_sets():
    """The set table as the server checks it: a set is in force when each pair has a seated card."""
    return [{"key": row["KEY"], "category": row["CAG"], "type": row["TYPE"], "grade": row["GR"],
             "parameter": row["PARA"],
             "pairs": [[row["C%d0" % n], row["C%d1" % n]] for n in range(1, 5) if row["C%d0" % n]]}
            for row in master.tables()["setitem.json"]["CARD_SET"]]


def _party(slots):
    keys = [_card_key(i) if i < len(BATTLE_CARD_IDS) else "" for i in range(slots)]
    return keys


def _gimmick(kind, num, pos):
    return {"type": kind, "num": num, "pos": pos}


def _patch(monster_id, kind, num, pos):
    return {"monsterId": monster_id, "o1Type": kind, "o1Num": num, "o1Pos": pos}


# The first land of the second world shows the board's obstacles and special blocks: each stage lays
# three gimmicks of its own and one per monster. Cells are (column + 1) * 10 + (row + 1), a list
# of them one number with the first cell in the lowest digits.
GIMMICK_STAGES = {
    101: {"gimmicks": [_gimmick(6, 1, 15), _gimmick(4, 1, 51), _gimmick(12, 1, 43)],
          "monsters": [_patch(1, 1, 2, 6222), _patch(2, 8, 1, 73), _patch(3, 5, 1, 31), _patch(4, 7, 1, 55)]},
    102: {"gimmicks": [_gimmick(9, 1, 33), _gimmick(17, 1, 53), _gimmick(22, 2, 1211)],
          "monsters": [_patch(1, 25, 1, 71), _patch(2, 32, 1, 41), _patch(3, 2, 1, 63), _patch(4, 3, 1, 24)]},
    103: {"gimmicks": [_gimmick(10, 1, 44), _gimmick(13, 1, 21), _gimmick(11, 1, 72)],
          "monsters": [_patch(1, 15, 1, 31), _patch(2, 16, 2, 5452), _patch(3, 19, 1, 13), _patch(4, 20, 1, 61)]},
    104: {"gimmicks": [_gimmick(21, 2, 3332), _gimmick(26, 2, 5352), _gimmick(18, 1, 42)],
          "monsters": [_patch(1, 23, 1, 14), _patch(2, 24, 1, 74), _patch(3, 31, 1, 23), _patch(4, 33, 1, 62)]},
    111: {"gimmicks": [_gimmick(27, 1, 22), _gimmick(28, 1, 43), _gimmick(29, 1, 64)],
          "monsters": [_patch(5, 30, 1, 33), _patch(6, 34, 1, 34), _patch(7, 14, 1, 72), _patch(8, 1, 1, 11)]},
    # Devils that count down while strong, harmless monsters hold the field.
    112: {"monsters": [dict(_patch(5, 4, 1, 11), hp=40000, atk=1), dict(_patch(6, 4, 1, 71), hp=40000, atk=1),
                       dict(_patch(7, 0, 0, 0), hp=40000, atk=1), dict(_patch(8, 0, 0, 0), hp=40000, atk=1)]},
}


# The first world counts its stages from 1, six a dungeon and thirty-six a land; the player has
# cleared the first dungeon, boss stage included, and the second dungeon's first stage is the newest.
# The rest of the second dungeon waits: the server lists each stage once the one before is cleared.
FIRST_WORLD_STAGES = 12
FIRST_WORLD_CLEARED = 6


# The first stage is the tutorial's battle: six short areas, so its guided steps have fights enough to
# be taught in, and a chest after the first for its treasure tip.
TUTORIAL_STAGE = 1
TUTORIAL_AREAS = [{"itemType": 1 if area == 0 else 0, "itemId": 0, "enemy": [1 + area % 4, 1 + (area + 1) % 4]}
                  for area in range(6)]


def _first_world():
    stages = []
    for index in range(FIRST_WORLD_STAGES):
        first = 1 + (index * 4) % 24
        stages.append({"stageId": index + 1, "monsters": [first + k for k in range(4) if first + k <= 24],
                       "stamina": 2 + index // 6, "cleared": index < FIRST_WORLD_CLEARED,
                       "item": ["I%d" % master.ITEM_IDS[index % len(master.ITEM_IDS)]]})
        if index + 1 == TUTORIAL_STAGE:
            stages[-1]["battle"] = {"areas": TUTORIAL_AREAS}
    return {"world": 0, "lands": [{"landId": 1, "stages": stages}]}


def _gimmick_world():
    lands = []
    for land in range(3):
        stages = []
        for stage in range(4):
            first = 1 + (land * 4) % 24
            stage_id = 100 + land * 10 + stage + 1
            entry = {"stageId": stage_id, "monsters": [first + k for k in range(4) if first + k <= 24],
                     "stamina": 3, "cleared": False}
            if stage_id in GIMMICK_STAGES:
                # One area, so every monster's gimmick is laid when the fight opens.
                one_area = [{"itemType": 0, "itemId": 0, "enemy": entry["monsters"]}]
                entry["battle"] = dict(GIMMICK_STAGES[stage_id], areas=one_area)
            stages.append(entry)
        lands.append({"landId": land + 1, "stages": stages})
    return {"world": 1, "lands": lands}


def _quests():
    return [_first_world(), _gimmick_world()]


# Friends who lend their leader card to a boss stage; the leader is the first "slot" card.
def _friends():
    friends = []
    roster = [("Aria", 24, 21), ("Bram", 17, 15), ("Cleo", 9, 10), ("Dara", 31, 22), ("Egon", 12, 16),
              ("Fenn", 40, 23), ("Gail", 6, 11), ("Hugo", 19, 17)]
    for n, (nick, level, leader) in enumerate(roster):
        friend = {"key": "friend-%04d" % (n + 1), "nick": nick, "level": level,
                  "slot": [leader, 1, 2, 0 if n % 3 == 2 else 3],
                  "loginTime": "2026-12-%02d 09:00:00" % (27 - n),
                  "battleWin": 10 + 7 * n, "battleLose": 3 + 2 * n, "battleForce": 1200 + 150 * level,
                  "leaderCard": {"cardId": leader, "level": level, "atk": 300 + 20 * level,
                                 "hp": 900 + 40 * level}}
        # The social page opens with some friends already sent a heart today.
        if n in (1, 4):
            friend["heartedAtStart"] = True
        friends.append(friend)
    return friends


# The limit-break rows: a card of D_PROBA type01 (or type02) and level minLv or more, with a partner of
# the same type, becomes a card of resultType for the stones s1 to s4 (red, blue, green, yellow).
BEYOND_ROWS = [
    # (key, type01, type02, resultType, s1, s2, s3, s4)
    ("B1", 1, 0, 2, 1, 0, 0, 0), ("B2", 2, 0, 3, 0, 1, 0, 0), ("B3", 3, 0, 4, 1, 1, 0, 0),
    ("B4", 4, 0, 7, 2, 1, 1, 0), ("B7", 7, 0, 10, 3, 2, 1, 1),
]
# The composition table: the result grades' point bounds and card-grade bands, then each material
# kind's base value, value per level and gold cost ("n", "np", "npp", "nppp", "hn", "r", "rp").
MIX_GRADES = [(30, 0, 1), (60, 1, 3), (90, 3, 4), (130, 4, 5), (180, 5, 6), (240, 6, 8), (320, 8, 10)]
MIX_GRADE_POSITIONS = [1, 5, 7, 9, 12, 13, 14]
MIX_KINDS = ["n", "np", "npp", "nppp", "hn", "r", "rp"]
MIX_POINTS = [[10, 20, 30, 40, 60, 80, 100], [1, 2, 3, 4, 5, 6, 8], [100, 200, 300, 400, 600, 800, 1000]]
MIX_STONE_VALUE = 15


def _growth_cards():
    keep = ("C_TYPE", "D_PROBA", "CLASS", "INVO", "MAX_LV", "EX_LVUP", "EX_LVUP_01", "EX_LVUP_02", "EX_INGRE",
            "ENH_PRICE", "INV_PRICE", "INV_1A", "INV_1B", "ATK", "HP")
    return {str(card["CARD_ID"]): {k: card[k] for k in keep} for card in master.tables()["card.json"]["CARDS"]}


def _level_table(name, root):
    return {str(row["KEY"]): [row[str(lv)] for lv in master.LEVELS] for row in master.tables()[name][root]}


def _mix_table():
    grades = [{"point_max": 0, "card_min": 0, "card_max": 0} for _ in range(15)]
    for position, (point_max, card_min, card_max) in zip(MIX_GRADE_POSITIONS, MIX_GRADES):
        grades[position] = {"point_max": point_max, "card_min": card_min, "card_max": card_max}
    points = [dict(zip(MIX_KINDS, row)) for row in MIX_POINTS]
    return {"mixGradeTable": grades, "mixPointTable": points, "mixStoneValue": MIX_STONE_VALUE}


def card_growth():
    """What the growth calls answer from: the cards' growth values, the level tables, the limit-break
    rows and the composition table, all from the sample master data."""
    tables = master.tables()
    return {
        "cards": _growth_cards(),
        "needExp": _level_table("card_exp.json", "CARD_EXP"),
        "atk": _level_table("card_atk.json", "CARD_ATK"),
        "hp": _level_table("card_hp.json", "CARD_HP"),
        "enhanceExp": {str(row["KEY"]): row["EXP"] for row in tables["card_exp_enh.json"]["CARD_EXP"]},
        "superEvolve": [{"key": key, "minLv": 10, "pos": n + 1, "resultType": result, "s1": s1, "s2": s2,
                         "s3": s3, "s4": s4, "seq": n + 1, "type01": type01, "type02": type02}
                        for n, (key, type01, type02, result, s1, s2, s3, s4) in enumerate(BEYOND_ROWS)],
        "mixTable": _mix_table(),
    }


# The fusion recipe table the server hands out, in its order: troops and a material make a hero. One
# recipe names a card twice, and one has the ingredients of the one before it (the first one wins).
FUSION_RECIPES = 30
FUSION_TWICE = 3
FUSION_SAME_AS_BEFORE = 8


def _fusion_recipes():
    troops = [row[0] for row in master.CARD_ROWS if row[1] in (1, 2)]
    materials = [row[0] for row in master.CARD_ROWS if row[1] in (5, 6, 8, 9)]
    heroes = [row[0] for row in master.CARD_ROWS if row[1] in (3, 4, 7, 10)]
    recipes = []
    for n in range(FUSION_RECIPES):
        ingredients = [troops[(2 * n) % len(troops)], troops[(2 * n + 1) % len(troops)],
                       troops[(2 * n + 5) % len(troops)], materials[n % len(materials)]]
        if n == FUSION_TWICE:
            ingredients[1] = ingredients[0]
        if n == FUSION_SAME_AS_BEFORE:
            before = recipes[-1]
            ingredients = [before["c4"], before["c3"], before["c2"], before["c1"]]
        recipe = {"key": 501 + n, "seq": n + 1, "result": heroes[(7 * n + 3) % len(heroes)],
                  "registered": n % 4 == 0}
        recipe.update({"c%d" % (k + 1): card_id for k, card_id in enumerate(ingredients)})
        recipes.append(recipe)
    return recipes


def _collection():
    """What the player has met: most cards, monsters and items, each table with some left to find."""
    kinds = {row[0]: row[1] for row in master.CARD_ROWS}
    met = [card_id for n, card_id in enumerate(sorted(kinds)) if n < 24 or n % 5 != 4]
    return {"troop": [i for i in met if kinds[i] not in (3, 4, 7, 10)],
            "hero": [i for i in met if kinds[i] in (3, 4, 7, 10)],
            "monster": [i for i in master.MONSTER_IDS if i % 6 != 0] + list(master.DEVIL_MONSTER_IDS)[:3],
            "item": [i for i in master.ITEM_IDS if i % 7 != 0]}


def world(resource_version):
    return {
        "account": {"accountKey": ACCOUNT_KEY, "nick": "Sample Hero", "level": 10, "exp": 1540,
                    "money": 50000, "cash": 300, "wine": 5, "heart": 20, "stamina": 30,
                    "maxStamina": 30, "battleGauge": 40, "maxBattleGauge": 40, "hellGauge": 5,
                    "maxHellGauge": 5, "frCode": "ABCD1234", "maxFriend": 30,
                    "questForce": 20, "hellgateForce": 50, "battleForce": 45,
                    "battleWine": 2, "hellWine": 1, "goldTicket": 3, "itemTicket": 2, "newbattleCoin": 150,
                    "mixStone": {"red": 3, "blue": 2, "green": 1, "yellow": 0},
                    "_mixStoneDeprecated": 5},
        "cards": _cards(),
        "cardCapacity": CARD_CAPACITY,
        "cardTypes": _card_types(),
        "cardGrowth": card_growth(),
        "cardSets": _card_sets(),
        "items": _items(),
        "itemMaster": _item_master(),
        "itemCapacity": ITEM_CAPACITY,
        "parties": {"questParty": _party(4), "hellgateParty": _party(8), "battleParty": _party(8)},
        "quests": _quests(),
        "friends": _friends(),
        "fusionRecipes": _fusion_recipes(),
        "collection": _collection(),
        "resourceVersion": resource_version,
    }
