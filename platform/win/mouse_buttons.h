// mouse_buttons.h: the Windows mouse driver's button events handed on from the frame loop.
#pragma once

// As the reads begin: the driver keeps button events waiting from now on.
void mouse_buttons_start();
// The game has looked at the buttons since the last read.
void mouse_buttons_seen();
// Hands the driver's waiting button events on as the button gate allows,
// and has the driver look where the cursor is now.
void mouse_buttons_read();
// The driver handles button events as they come again.
void mouse_buttons_stop();
