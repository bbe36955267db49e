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


def _quests():
    worlds = []
    for world in range(2):
        lands = []
        for land in range(3):
            stages = []
            for stage in range(4):
                first = 1 + ((land * 4 + stage) * 4) % 24 if world == 0 else 1 + (land * 4) % 24
                stages.append({"stageId": world * 100 + land * 10 + stage + 1,
                               "monsters": [first + k for k in range(4) if first + k <= 24],
                               "stamina": 3 + stage, "cleared": world == 0 and land == 0 and stage < 2})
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
