#include "game/battle/sim/DKmountable.h"
