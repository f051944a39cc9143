// Reminders: the record, the recurrence rule, the list, the descriptions and the clock-jump check.
#pragma once

#include "reminders/clockjump.h"
#include "reminders/description.h"
#include "reminders/duetick.h"
#include "reminders/record.h"
#include "reminders/recurrence.h"
#include "reminders/reminderlist.h"
#include "reminders/snooze.h"
