/*
 * Keeps the bath-tab quantities in one file-local map that Set replaces whole and Of reads,
 * defaulting to 0.
 */
#include "medication/selection/bathquantities.h"

namespace bathquantities {

namespace {
QMap<int, int> quantities_;
}  // namespace

const QMap<int, int>& Current() { return quantities_; }

int Of(int bathId) { return quantities_.value(bathId, 0); }

void Set(const QMap<int, int>& quantities) { quantities_ = quantities; }

}  // namespace bathquantities
