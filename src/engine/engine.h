#pragma once
// The handicapping engine: reads the race card, never writes it.

#include "engine/activity_rating.h"
#include "engine/break_rating.h"
#include "engine/class_ratings.h"
#include "engine/experience_rating.h"
#include "engine/merit_points.h"
#include "engine/on_board_rating.h"
#include "engine/overall_rating.h"
#include "engine/proven_class_ratings.h"
#include "engine/running_time.h"
#include "engine/speed_rating.h"
#include "engine/stretch_rating.h"
