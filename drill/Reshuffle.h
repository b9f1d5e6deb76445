// The reshuffle of the practice set from its start item: each item from startPos to itemCount changes
// places with the item at startPos + int(r × (itemCount − startPos)), r the next random value in [0, 1),
// in all the per-item arrays (the asked flag travels with its item).
#pragma once

#include "study/state/DrillItems.h"

#include <functional>

// Exchanges two items in every per-item array.
void swapDrillItems(DrillItems& items, size_t a, size_t b);

void reshuffleItems(DrillItems& items, int startPos, const std::function<double()>& nextRandom);
