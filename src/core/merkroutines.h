#pragma once
// The common routines every dialog calls, by topic. Include the topic's own header where one
// topic is enough; this one brings them all.
#include "core/routines/dates.h"
#include "core/routines/forms.h"
#include "core/routines/identifiers.h"
#include "core/routines/lookups.h"
#include "core/routines/numbers.h"
#include "core/routines/rowcopy.h"
#include "core/routines/system.h"
