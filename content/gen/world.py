"""Seed of the demo game server: one account with cards, items, parties and quests."""

ACCOUNT_KEY = "sample-account-0001"
OWNED_CARD_IDS = [9, 10, 15, 21, 1, 2, 3, 4, 5, 17, 19]
OWNED_ITEM_IDS = [1, 2, 3, 4, 5]


def _card_key(index):
    return "c%04d" % (index + 1)


def _cards():
    cards = []
    for index, card_id in enumerate(OWNED_CARD_IDS):
        cards.append({"cardKey": _card_key(index), "cardId": card_id, "level": 1 + index % 5,
                      "exp": 0, "price": 100, "seq": index + 1})
    return cards


def _items():
    return [{"itemKey": "i%04d" % (n + 1), "itemId": item_id, "cardKey": "", "seq": n + 1}
            for n, item_id in enumerate(OWNED_ITEM_IDS)]


def _party(slots):
    keys = [_card_key(i) if i < len(OWNED_CARD_IDS) else "" for i in range(slots)]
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


def _quests():
    worlds = []
    for world in range(2):
        lands = []
        for land in range(3):
            stages = []
            for stage in range(4):
                first = 1 + ((land * 4 + stage) * 4) % 24 if world == 0 else 1 + (land * 4) % 24
                stage_id = world * 100 + land * 10 + stage + 1
                entry = {"stageId": stage_id,
                         "monsters": [first + k for k in range(4) if first + k <= 24],
                         "stamina": 3 + stage, "cleared": world == 0 and land == 0 and stage < 2}
                if stage_id in GIMMICK_STAGES:
                    # One area, so every monster's gimmick is laid when the fight opens.
                    one_area = [{"itemType": 0, "itemId": 0, "enemy": entry["monsters"]}]
                    entry["battle"] = dict(GIMMICK_STAGES[stage_id], areas=one_area)
                stages.append(entry)
            lands.append({"landId": land + 1, "stages": stages})
        worlds.append({"world": world, "lands": lands})
    return worlds


def world(resource_version):
    return {
        "account": {"accountKey": ACCOUNT_KEY, "nick": "Sample Hero", "level": 3, "exp": 120,
                    "money": 50000, "cash": 300, "wine": 5, "heart": 20, "stamina": 12,
                    "maxStamina": 30, "battleGauge": 10, "maxBattleGauge": 10, "hellGauge": 5,
                    "maxHellGauge": 5, "frCode": "ABCD1234", "maxFriend": 30,
                    "battleWine": 2, "hellWine": 1},
        "cards": _cards(),
        "items": _items(),
        "parties": {"questParty": _party(4), "hellgateParty": _party(8), "battleParty": _party(8)},
        "quests": _quests(),
        "resourceVersion": resource_version,
    }
