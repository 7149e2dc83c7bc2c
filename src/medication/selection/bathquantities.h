#pragma once
// The quantities typed on drug selection's bath tab, by Gyogyfurdo.ID. Drug selection keeps them
// in step with its tab; they stay after it closes, for the bath prescription, and are never
// written into the shared master table.
#include <QMap>

namespace bathquantities {

const QMap<int, int>& Current();
// The quantity of one bath; 0 when none was typed.
int Of(int bathId);
void Set(const QMap<int, int>& quantities);

}  // namespace bathquantities
