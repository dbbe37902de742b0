#include "controls/widgets/QtColour.h"
