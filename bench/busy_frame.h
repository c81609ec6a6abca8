// busy_frame.h: one busy play frame for the frame-cost benchmarks: all 52
// cards, two cards and ten score labels in flight, the status line.
#pragma once
#include "shell/game_state.h"
#include <allegro.h>

enum { BUSY_LABELS = 10 };

struct BUSY_FRAME {
   GAME_STATE state;
   GAME_STATE saved;                      // the state every frame starts from
   SCORE_LABEL *labels[BUSY_LABELS];      // the labels the state points to
   SCORE_LABEL saved_labels[BUSY_LABELS]; // and their contents at the start
   BITMAP *buffer;
   DATAFILE *datafile;
};

// Starts the library headless, loads data.dat and builds the busy state.
// Returns 0 when data.dat cannot be loaded.
int busy_frame_start(BUSY_FRAME *busy);

// Puts the state back as it was saved, labels included, without allocating.
void busy_frame_reset(BUSY_FRAME *busy);

// The reset, then frame_update and frame_draw into the memory buffer.
void busy_frame_run(BUSY_FRAME *busy);

void busy_frame_stop(BUSY_FRAME *busy);
