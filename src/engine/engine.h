#pragma once
// The handicapping engine: rates the field on a race card it only reads.

#include "engine/factor_table.h"
#include "engine/field_ratings.h"
#include "engine/merit_points.h"
#include "engine/running_time.h"
