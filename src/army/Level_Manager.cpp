#include "army/Level_Manager.h"
