// background.h: the Windows game behind another window keeps running, and rests.
#pragma once

// As the reads begin: the game goes on in the background, and follows
// whether its window is behind another and is asked to close.
void background_start();
// Between frames: while the window is behind another, waits until it comes
// to the front or is asked to close, at most a quarter of a second.
void background_rest();
// Before the library shuts down.
void background_stop();
