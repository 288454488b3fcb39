#include "game/autoplay/play_planner.h"

#include <algorithm>

namespace autoplay {
namespace {

int FirstFree(const RowView& r, int from, int to) {
    for (int c = from; c < to; ++c)
        if (r.cells[static_cast<size_t>(c)].exists && r.cells[static_cast<size_t>(c)].free) return c;
    return -1;
}

int LastFree(const RowView& r, int from, int to) {
    for (int c = to - 1; c >= from; --c)
        if (r.cells[static_cast<size_t>(c)].exists && r.cells[static_cast<size_t>(c)].free) return c;
    return -1;
}

// Shooters stand as far back as the producers allow: each column further back is one more
// column of row the shooter covers before an attacker reaches it.
int ShooterColumn(const RowView& r, bool backColumnsToo) {
    const int c = FirstFree(r, kProducerColumns, kColumns);
    if (c >= 0 || !backColumnsToo) return c;
    return FirstFree(r, 0, kProducerColumns);
}

bool HasRole(const FieldView& f, CardRole role) {
    for (int i = 0; i < f.handSize; ++i)
        if (f.hand[static_cast<size_t>(i)].role == role) return true;
    return false;
}

// The first card of `role` that can be placed now and leaves `reserve` in the bank.
const HandCard* ReadyCard(const FieldView& f, CardRole role, int reserve) {
    for (int i = 0; i < f.handSize; ++i) {
        const HandCard& c = f.hand[static_cast<size_t>(i)];
        if (c.role == role && c.ready && f.money - c.price >= reserve) return &c;
    }
    return nullptr;
}

int CheapestPrice(const FieldView& f, CardRole role) {
    int best = -1;
    for (int i = 0; i < f.handSize; ++i) {
        const HandCard& c = f.hand[static_cast<size_t>(i)];
        if (c.role == role && (best < 0 || c.price < best)) best = c.price;
    }
    return best;
}

int TotalProducers(const FieldView& f) {
    int n = 0;
    for (const RowView& r : f.rows)
        n += r.producers;
    return n;
}

// The row most outmatched by its attackers that still has room for a shooter.
int MostThreatenedRow(const FieldView& f) {
    int best = -1, bestDeficit = 0;
    float bestX = 0;
    for (int i = 0; i < kRows; ++i) {
        const RowView& r = f.rows[static_cast<size_t>(i)];
        if (!r.live) continue;
        const int deficit = ThreatNeed(r) - r.shooters;
        if (deficit <= 0 || ShooterColumn(r, true) < 0) continue;
        if (best < 0 || deficit > bestDeficit || (deficit == bestDeficit && r.nearestEnemyX < bestX)) {
            best = i;
            bestDeficit = deficit;
            bestX = r.nearestEnemyX;
        }
    }
    return best;
}

// The live row with the fewest shooters below `level`, the one under most pressure first.
int WeakestRow(const FieldView& f, int level, bool backColumnsToo) {
    int best = -1;
    for (int i = 0; i < kRows; ++i) {
        const RowView& r = f.rows[static_cast<size_t>(i)];
        if (!r.live || r.shooters >= level || ShooterColumn(r, backColumnsToo) < 0) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const RowView& b = f.rows[static_cast<size_t>(best)];
        if (r.shooters < b.shooters || (r.shooters == b.shooters && r.threatHP > b.threatHP)) best = i;
    }
    return best;
}

// Producers go where they are fewest, away from the attackers.
int ProducerRow(const FieldView& f) {
    int best = -1;
    for (int i = 0; i < kRows; ++i) {
        const RowView& r = f.rows[static_cast<size_t>(i)];
        if (!r.live || FirstFree(r, 0, kProducerColumns) < 0) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const RowView& b = f.rows[static_cast<size_t>(best)];
        if (r.producers < b.producers || (r.producers == b.producers && r.threatHP < b.threatHP)) best = i;
    }
    return best;
}

Move UpgradeMove(const FieldView& f, const HandCard& card) {
    Move m;
    int bestThreat = -1;
    for (int i = 0; i < kRows; ++i) {
        const RowView& r = f.rows[static_cast<size_t>(i)];
        if (!r.live || r.threatHP <= bestThreat) continue;
        for (int c = kColumns - 1; c >= 0; --c)
            if (r.cells[static_cast<size_t>(c)].occupantCard == card.targetID) {
                m = Move{card.slot, i, c};
                bestThreat = r.threatHP;
                break;
            }
    }
    return m;
}

Move OtherMove(const FieldView& f, const HandCard& card) {
    int best = -1;
    for (int i = 0; i < kRows; ++i) {
        const RowView& r = f.rows[static_cast<size_t>(i)];
        if (!r.live || r.enemies == 0 || r.shooters == 0 || r.others > 0) continue;
        if (LastFree(r, kProducerColumns, kColumns) < 0) continue;
        if (best < 0 || r.threatHP > f.rows[static_cast<size_t>(best)].threatHP) best = i;
    }
    if (best < 0) return {};
    // In front of the shooters, where it meets the attackers first.
    return Move{card.slot, best, LastFree(f.rows[static_cast<size_t>(best)], kProducerColumns, kColumns)};
}

}  // namespace

int ThreatNeed(const RowView& r) {
    if (!r.live) return 0;
    int need = (r.threatHP + kHpPerShooter - 1) / kHpPerShooter;
    if (r.everAttacked || r.enemies > 0) need = std::max(need, 1);
    return need;
}

int CoverNeed(const FieldView& f) {
    int live = 0, threat = 0;
    for (const RowView& r : f.rows)
        if (r.live) {
            ++live;
            threat += r.threatHP;
        }
    if (live == 0) return 0;
    const int perRow = (threat + live - 1) / live;
    return (perRow + kHpPerShooter - 1) / kHpPerShooter;
}

float ShooterDemand(const FieldView& f) {
    float demand = 0;
    for (int i = 0; i < f.handSize; ++i) {
        const HandCard& c = f.hand[static_cast<size_t>(i)];
        if (c.role == CardRole::Shooter) demand += static_cast<float>(c.price) / std::max(c.cooldown, 1.f);
    }
    return demand;
}

int ProducerLimit(const FieldView& f) {
    int live = 0;
    for (const RowView& r : f.rows)
        live += r.live ? 1 : 0;
    return live * kProducerColumns;
}

Move Plan(const FieldView& f) {
    // 1. Threat first.
    int reserve = 0;
    if (const int row = MostThreatenedRow(f); row >= 0) {
        if (const HandCard* s = ReadyCard(f, CardRole::Shooter, 0))
            return Move{s->slot, row, ShooterColumn(f.rows[static_cast<size_t>(row)], true)};
        reserve = std::max(CheapestPrice(f, CardRole::Shooter), 0);
    }

    // 2. Income, while it is low and the back columns have room.
    const bool wantProducers =
        HasRole(f, CardRole::Producer) && f.income < ShooterDemand(f) && TotalProducers(f) < ProducerLimit(f);
    if (wantProducers) {
        if (const HandCard* p = ReadyCard(f, CardRole::Producer, reserve))
            if (const int row = ProducerRow(f); row >= 0)
                return Move{p->slot, row, FirstFree(f.rows[static_cast<size_t>(row)], 0, kProducerColumns)};
        // Whatever is spent next leaves enough for the next producer.
        reserve += std::max(CheapestPrice(f, CardRole::Producer), 0);
    }

    // 3. Cover: no row bare, then every row raised evenly to the cover level.
    const bool backColumnsToo = !HasRole(f, CardRole::Producer);
    if (const HandCard* s = ReadyCard(f, CardRole::Shooter, reserve)) {
        int row = WeakestRow(f, 1, backColumnsToo);
        if (row < 0 && !wantProducers) row = WeakestRow(f, f.cover, backColumnsToo);
        if (row >= 0)
            return Move{s->slot, row, ShooterColumn(f.rows[static_cast<size_t>(row)], backColumnsToo)};
    }

    // 4. and 5. The rest of the hand.
    for (int i = 0; i < f.handSize; ++i) {
        const HandCard& c = f.hand[static_cast<size_t>(i)];
        if (!c.ready || f.money - c.price < reserve) continue;
        Move m;
        if (c.role == CardRole::Upgrade) m = UpgradeMove(f, c);
        if (c.role == CardRole::Other) m = OtherMove(f, c);
        if (m.valid()) return m;
    }
    return {};
}

}  // namespace autoplay
