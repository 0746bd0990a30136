#pragma once

#include <optional>

#include "types/AttrType.h"

/// The buildings and places of the home view.
enum class E_BUILDING {
    DOUFATAI = 1,
    SHANMEN = 2,
    DONGFU = 3,
    JIJIE = 4,
    JULINGTAI = 5,
    GUSHU = 6,
    ZIKUANG = 7,
    SHANGDIAN = 8,
    XIANCAO = 9,
    DAOHANG = 10,
    XIANQUAN = 11,
    LUOQINGHE = 12,
    PEN = 13,
    BOOK = 14,
    MYSTERY = 15,
    CANGKU = 16,
    TIEJIANGPU = 17,
};

/// States of a home building.
enum class E_BUILDING_STATE { IDLE = 1, WAITING = 2, PROCESSING = 3, COLLECT = 4, ACTIVE = 5 };

/// What a building level caps or grants.
enum class E_BUILDING_LIMIT_TYPE {
    SOLDIER = 1,
    EQUIPLV = 2,
    OUTPUT = 3,
    MAX_NUM = 4,
    PROTECT_NUM = 5,
    CAPACITY = 6,
    BUILDING_UNLOCK = 7,
    ADD_EXP_MIN = 8,
};

/// What a building request, reply or push is about.
enum class E_BUILDING_OPT {
    CANCEL = 0,
    UPGRADE = 1,
    FINISH = 2,
    SPEED_UP = 3,
    UPGRADE_FINISH = 4,
    ACTIVE = 5,
    COLLECT = 999,
};

/// Kinds of upgrade condition.
enum class E_BUILDING_CONDTION_TYPE { NORMAL = 1, QUEUE = 2, BUILDING = 3, RESOURCE = 4, TECH = 5 };

/// What a technology improves.
enum class E_TECHDEV_ATTR_TYPE {
    BUILDING_SPEED = 1,
    MAKE_SOLDIER_SPEED = 2,
    MARCH_SPEED = 3,
    RESOURCE_SPEED = 4,
    COLLECT_SPEED = 5,
    BATTLE_RECOVERY_SPEED = 6,
    SOLDIER_GRADE = 7,
    QUEUE_NUM = 8,
    REBORTH = 9,
};

/// States of a training slot of the spirit platform.
enum class JLT_ITEM_STATE { LOCKED = 1, NEED_UNLOCK = 2, NEED_TRAIN = 3, TRAINING = 4 };

/// Where one of the server's buildings stands in the home view.
constexpr std::optional<E_BUILDING> BUILDING_TYPE_MAP(E_BUILDING_TYPE type) {
    switch (type) {
        case E_BUILDING_TYPE::DONGFU: return E_BUILDING::DONGFU;
        case E_BUILDING_TYPE::TIEJIANGPU: return E_BUILDING::TIEJIANGPU;
        case E_BUILDING_TYPE::CANGKU: return E_BUILDING::CANGKU;
        case E_BUILDING_TYPE::SPRING: return E_BUILDING::XIANQUAN;
        case E_BUILDING_TYPE::TREE: return E_BUILDING::GUSHU;
        case E_BUILDING_TYPE::GRASS: return E_BUILDING::XIANCAO;
        case E_BUILDING_TYPE::ZIJING: return E_BUILDING::ZIKUANG;
        case E_BUILDING_TYPE::DESKTOP: return E_BUILDING::LUOQINGHE;
        case E_BUILDING_TYPE::JULINGTAI: return E_BUILDING::JULINGTAI;
    }
    return std::nullopt;
}

/// The resource that a building yields.
constexpr std::optional<E_BUILDING_SOURCE> E_BUILDING_OUTPUT_MAP(E_BUILDING_TYPE type) {
    switch (type) {
        case E_BUILDING_TYPE::SPRING: return E_BUILDING_SOURCE::SPRING;
        case E_BUILDING_TYPE::TREE: return E_BUILDING_SOURCE::LEAF;
        case E_BUILDING_TYPE::GRASS: return E_BUILDING_SOURCE::GRASS;
        case E_BUILDING_TYPE::ZIJING: return E_BUILDING_SOURCE::CRYSTAL;
        default: return std::nullopt;
    }
}
