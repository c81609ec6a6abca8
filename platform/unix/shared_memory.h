// shared_memory.h: whether the X server sees the memory the X11 port shares with it.
#pragma once

// Before the window's mode is set: whether the X server sees the memory the
// game shares with it. In an IPC namespace of its own (containers,
// sandboxes) it refuses the segment, or takes another of the same number,
// and the library would draw into memory nobody shows. True where nothing
// is shared at all, as on a display that is not local.
int shared_memory_works();
// Once the mode is set: the library's shared segment is removed once the
// game and the server let go of it, even when the game is killed.
void shared_memory_release();
